#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/files/ArchiveFiles.h"
#include "platform/MappedFile.h"

namespace Lumo {

// One name of a mounted archive: where its bytes lie in the archive's mapped view.
// Invariant: start + size never passes the end of the view.
struct PakEntry {
  const std::uint8_t* archiveBase = nullptr;  // the mapped view of the archive holding it
  std::string storedName;                     // as the directory spells it
  std::uint64_t fileTime = 0;                 // a Windows file time
  int start = 0;                              // offset of the data from the archive's start
  int size = 0;
};

// The archive layer: archives mapped into memory whose entries are found by name before the
// folder is asked. Names are looked up in an upper-cased form with backslash separators, so
// "images/Tile.png", "IMAGES\\TILE.PNG" and "images//tile.png" name the same entry. Entries
// open only for reading ("r", "rb", "rt"); anything else, and any name the archives do not
// hold, goes to the folder. Reads hand out the bytes unscrambled; ReadChar and ReadLine drop
// carriage returns in every mode, Read does not.
//
// Mounting happens at start-up before other threads run; afterwards everything here is only
// read, so threads may read different handles at once.
class PakInterface final : public PakInterfaceBase {
 public:
  PakInterface();
  PakInterface(const PakInterface&) = delete;
  PakInterface& operator=(const PakInterface&) = delete;
  ~PakInterface();

  // The process's interface, made and published for every file wrapper on first use; it
  // lives until the process ends.
  static PakInterface& Instance();

  // Adds an archive; later archives win over earlier ones for a name both hold. False when
  // the file cannot be mapped, or its magic or version is wrong (its own name stays
  // entered). Directory records past the file's end are refused one by one.
  bool MountArchive(const std::string& path);

  // The lookup form of a name; false when that form would be longer than an archive name
  // can be (255 characters), so that no entry can match it.
  static bool NormalizeName(std::string_view name, std::string& normalized);
  // Reports the next archive entry (in lookup order, after the one reported last) that the
  // search's pattern matches: the key must start with the text before the pattern's '*'
  // and end with the text after it (any ending for "" or ".*"); no '*', no match.
  bool MatchPattern(PakSearch& search, PakFindData& data) const;

  PakFileHandle* Open(const char* name, const char* mode) override;
  int Close(PakFileHandle* handle) override;
  int Seek(PakFileHandle* handle, long offset, int origin) override;
  long Tell(PakFileHandle* handle) override;
  size_t Read(void* buffer, size_t elementSize, size_t count, PakFileHandle* handle) override;
  int ReadChar(PakFileHandle* handle) override;
  int UnreadChar(int character, PakFileHandle* handle) override;
  char* ReadLine(char* buffer, int length, PakFileHandle* handle) override;
  int IsAtEnd(PakFileHandle* handle) override;
  PakSearch* FindFirst(const char* pattern, PakFindData* data) override;
  int FindNext(PakSearch* search, PakFindData* data) override;
  int FindEnd(PakSearch* search) override;

  std::size_t EntryCount() const { return entries_.size(); }

 private:
  std::vector<std::unique_ptr<Platform::MappedFile>> archives_;
  std::map<std::string, PakEntry> entries_;  // by lookup form
};

}  // namespace Lumo
