#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/SettingsText.h"
#include "platform/UniqueFd.h"

struct stat;

namespace Platform {

// The registry under the current user's key, kept as typed values in one text file.
// Keys are paths with "\" between their parts and, like value names, are compared
// without regard to ASCII case. Lines that make no sense count as absent values, and so
// does a file that cannot be read, which a change then leaves as it is.
//
// Like the registry, the file is one for every copy of the program, and each sees the
// others' changes at once: a read finds the file as it is now (it is read again whenever it
// changed), and each write or deletion changes only its own value or key in the file as it
// is at that moment, under an exclusive lock on the companion file "<file>.lock" that every
// change takes in turn, and puts the whole file back atomically.
class SettingsStore {
 public:
  explicit SettingsStore(std::string filePath);

  // False when the file could not be read or replaced; it then stays as it was.
  bool Write(const std::string& key, const std::string& valueName, SettingType type, const void* data, size_t size);
  bool Read(const std::string& key, const std::string& valueName, SettingType& type, std::vector<uint8_t>& data) const;
  // Fails when the key does not exist or still has subkeys.
  bool DeleteKey(const std::string& key);
  bool DeleteValue(const std::string& key, const std::string& valueName);

  const std::string& FilePath() const { return filePath_; }

  // The file of a registry key: one file named after the key in the config folder.
  static std::string FileFor(const std::string& registryKey);

 private:
  // What tells one state of the file from another. A change puts a new file in the old one's
  // place, so a new state is another file, whose number differs from that of the one read
  // while that is kept open; the size and the times tell a file edited in place.
  struct FileState {
    uint64_t device = 0;
    uint64_t number = 0;
    int64_t size = 0;
    int64_t modified[2] = {};  // seconds, nanoseconds
    int64_t changed[2] = {};
    bool operator==(const FileState&) const = default;
  };
  static FileState StateOf(const struct stat& info);

  // Takes the file again when it is not the one read last.
  void Refresh() const;
  // Reads the file at the path; false when it is there but cannot be read (no values then).
  bool Reload(const std::string& path) const;
  bool AnyFile() const;
  // Applies the change to the file as it is now, under the lock, and puts the file back when
  // the change says it changed something; false when it did not or the file stayed.
  bool Change(const std::function<bool(SettingsKeys&)>& change);

  std::string filePath_;
  // The file's values as last read, and that file, kept open, with its state then.
  mutable SettingsKeys keys_;
  mutable UniqueFd read_;
  mutable FileState readState_;
};

}  // namespace Platform
