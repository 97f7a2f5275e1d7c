#pragma once

#include <string>

namespace Lumo {

class Buffer;

// What the game's data asks of the application: the player files read and written through
// the archive layer and the demo (while a demo plays the answers come from it, while one
// records they are stored in it), the player's settings keys, and the engine's string
// table. The application implements it; this base answers as no application would: no file
// reads, nothing is written or deleted, and the string table is empty.
class DataFileHost {
 public:
  virtual ~DataFileHost() = default;

  virtual bool LoadFileIntoBuffer(const std::string& /*path*/, Buffer& /*buffer*/) { return false; }
  // Makes the folders and replaces the file; false when nothing could be written.
  virtual bool SaveBufferToFile(const std::string& /*path*/, const Buffer& /*buffer*/) { return false; }
  // Deletes the player's settings key of that name.
  virtual bool DeleteRegistryKey(const std::wstring& /*name*/) { return false; }
  // The engine's string table: reads a properties file into it, and looks a text up (empty
  // when missing).
  virtual bool LoadPropertiesFile(const std::string& /*path*/, bool /*required*/, bool /*checkSignature*/) {
    return false;
  }
  virtual std::wstring LookupText(const std::string& /*key*/) const { return {}; }
};

}  // namespace Lumo
