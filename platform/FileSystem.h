#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UniqueFd.h"

namespace Platform {

// The one file-system module: facts about paths, folders and their listings, and open files.
// Every path is spelled as the data spells it and goes through ResolvePath first. A path
// holding a NUL byte names nothing here: the system would read it only up to the NUL and
// reach another file.

// True when a file, folder or link of that name exists (a link that points nowhere too).
bool EntryExists(std::string_view path);
// True when the path names a regular file, or a folder; links are followed.
bool IsFile(std::string_view path);
bool IsFolder(std::string_view path);
// Last modification in seconds since 1970-01-01 00:00 UTC; nothing when the path names nothing.
std::optional<std::int64_t> ModifiedTime(std::string_view path);
// Last modification of a regular file as a Windows file time: 100 ns steps since
// 1601-01-01 00:00 UTC; nothing when the path names no regular file.
std::optional<std::uint64_t> ModifiedFileTime(std::string_view path);

// Creates one folder (its parent must exist); true when a folder is there afterwards, else
// errno says why (ENOTDIR when something that is no folder stands in its place).
bool MakeFolder(std::string_view path);
// Creates every level of the path (either separator); levels that exist are passed over, and
// so are levels that cannot be made, the next being tried all the same. True when every
// level is a folder afterwards; else errno is the reason of the first level that is not, the
// failure the others follow from.
bool MakeDirectories(std::string_view path);
// Removes an empty folder; removes a file (or a link, never what it points to).
bool RemoveFolder(std::string_view path);
bool RemoveFile(std::string_view path);
// Deletes the folder with everything in it; true when every deletion succeeded. Symbolic
// links are removed, never followed: a link inside the tree goes, what it points to stays,
// and a path that is itself a link is not a folder to delete (false). Paths shorter than two
// characters are refused.
bool DeleteTree(std::string_view path);

struct FolderEntry {
  std::string name;
  bool isFolder;  // following links
};
// The folder's entries but "." and "..", in the file system's order; nothing when the folder
// cannot be listed.
std::optional<std::vector<FolderEntry>> ListFolder(std::string_view path);

// An open file. One opened for reading reads the file as it is. One opened for replacing
// writes a new file beside the target (same folder, so that a rename can replace it), and
// only Close puts it in the target's place, flushed to the disk first: whatever happens
// before, a crash included, the target holds either its old bytes or all the new ones.
class File {
 public:
  enum class Origin { kStart, kCurrent, kEnd };

  // Null when the path names no regular file or it cannot be opened.
  static std::unique_ptr<File> OpenForReading(std::string_view path);
  // Null when the target is a folder or the new file cannot be made beside it (errno then
  // tells why). The new file is made 0644.
  static std::unique_ptr<File> OpenForReplacing(std::string_view path);

  // A replacing file that was not closed successfully leaves the target as it was.
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Up to `length` bytes at the position: the count (0 at the end), or -1 on failure. A
  // replacing file cannot be read.
  std::int64_t Read(void* buffer, std::size_t length);
  // All `length` bytes, or false (a file that ends before included).
  bool ReadExactly(void* buffer, std::size_t length);
  // All the bytes at the position, or false; after a failed write a replacing file never
  // replaces its target.
  bool Write(const void* bytes, std::size_t length);
  // The new position from the start; nothing on failure (a position before the start).
  std::optional<std::uint64_t> Seek(std::int64_t offset, Origin origin);
  std::optional<std::uint64_t> Size() const;
  // Closes the file; a replacing file then takes the target's place. False when anything
  // failed, the target then keeping its old bytes; errno then tells why. Later calls fail.
  bool Close();

 private:
  File(UniqueFd fd, std::string target, std::string temporary);

  UniqueFd fd_;
  std::string target_;     // set only when replacing
  std::string temporary_;  // the new bytes until Close renames them
  bool writeFailed_ = false;
};

// The target's name when `name` is one OpenForReplacing gives the new file it writes beside
// its target: the target's name, a dot and six letters or digits. Nothing for any other name.
// Such a file that is still there while nothing writes is what a process left that ended
// between the open and the Close of a replacing file (killed, or the machine stopped).
std::optional<std::string> ReplacedTargetName(std::string_view name);

}  // namespace Platform
