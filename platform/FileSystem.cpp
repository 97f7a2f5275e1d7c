/*
 * Wraps POSIX file calls behind paths spelled either way: each public path function passes its
 * path through OnDisk before the system sees it. Folder functions create, list and delete, with
 * DeleteTreeAt working from descriptor to descriptor. A File holds one descriptor, and whether
 * temporary_ is empty tells a reading file from a replacing one. A replacing file goes through
 * OpenForReplacing, Write and Close in that order; only Close renames the temporary over the
 * target, and destruction without it discards the new bytes.
 */
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/FilePath.h"

namespace Platform {
namespace {

using FolderListing = std::unique_ptr<DIR, int (*)(DIR*)>;

// The path of this file system for a spelled path; nothing for one holding a NUL byte.
std::optional<std::string> OnDisk(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  return ResolvePath(path);
}

// Follows links and gives false for a NUL path as well as for a failed stat; info is filled only
// when this returns true.
bool StatFollowing(std::string_view path, struct stat& info) {
  const auto disk = OnDisk(path);
  return disk && ::stat(disk->c_str(), &info) == 0;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Removes a replacing file's temporary, leaving errno as the failure that came before, so a
// caller can still tell why the write failed.
void RemoveKeepingError(const std::string& temporary) {
  const int error = errno;
  ::unlink(temporary.c_str());
  errno = error;
}

// Deletes the folder `name` of the folder open as `parent`, working on descriptors so that
// nothing below it is reached through a symbolic link.
bool DeleteTreeAt(int parent, const char* name) {
  // O_NOFOLLOW makes the open fail when the name is a link, so even if a folder is swapped for a
  // link after fstatat looked at it, the link's target is not entered.
  const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return false;
  FolderListing listing(::fdopendir(folder), ::closedir);
  // The listing takes over the descriptor only when fdopendir succeeds, so on failure it must be
  // closed by hand.
  if (!listing) {
    ::close(folder);
    return false;
  }
  bool deleted = true;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat info;
    if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
      deleted = false;
    } else if (S_ISDIR(info.st_mode)) {
      // The recursive call stands before `deleted` so that it runs even after an earlier failure;
      // the other way round, && would skip the remaining subfolders.
      deleted = DeleteTreeAt(folder, entry->d_name) && deleted;
    } else if (::unlinkat(folder, entry->d_name, 0) != 0) {
      deleted = false;
    }
  }
  // Closes the folder's descriptor along with the listing, so `folder` must not be used after
  // this.
  listing.reset();
  return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 && deleted;
}

}  // namespace

bool EntryExists(std::string_view path) {
  const auto disk = OnDisk(path);
  struct stat info;
  return disk && ::lstat(disk->c_str(), &info) == 0;
}

bool IsFile(std::string_view path) {
  struct stat info;
  return StatFollowing(path, info) && S_ISREG(info.st_mode);
}

bool IsFolder(std::string_view path) {
  struct stat info;
  return StatFollowing(path, info) && S_ISDIR(info.st_mode);
}

std::optional<std::int64_t> ModifiedTime(std::string_view path) {
  struct stat info;
  if (!StatFollowing(path, info)) return std::nullopt;
  return static_cast<std::int64_t>(info.st_mtime);
}

std::optional<std::uint64_t> ModifiedFileTime(std::string_view path) {
  constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
  constexpr std::int64_t kStepsPerSecond = 10000000;
  struct stat info;
  if (!StatFollowing(path, info) || !S_ISREG(info.st_mode)) return std::nullopt;
  const std::int64_t seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec) + kSecondsFrom1601To1970;
  // A time before 1601 has no unsigned file time. Times between 1601 and 1970 are still valid
  // here, because the offset is added while the value is signed.
  if (seconds < 0) return std::nullopt;
  return static_cast<std::uint64_t>(seconds) * kStepsPerSecond + static_cast<std::uint64_t>(info.st_mtim.tv_nsec / 100);
}

bool MakeFolder(std::string_view path) {
  const auto disk = OnDisk(path);
  if (!disk) {
    // OnDisk sets no errno of its own, so the reason is given here for callers that read it.
    errno = EINVAL;
    return false;
  }
  if (::mkdir(disk->c_str(), 0755) == 0) return true;
  if (errno != EEXIST) return false;
  // IsFolder follows links, so a link to an existing folder counts as the folder being there.
  if (IsFolder(*disk)) return true;
  // A file, or a link to nothing, stands where the folder should be.
  errno = ENOTDIR;
  return false;
}

bool MakeDirectories(std::string_view path) {
  int firstError = 0;
  const auto make = [&firstError](std::string_view level) {
    if (MakeFolder(level)) return;
    const int error = errno;
    // A level that is a folder already may still refuse to be made again (one in a folder
    // that cannot be written): it is no failure.
    if (firstError == 0 && !IsFolder(level)) firstError = error;
  };
  // Each separator ends one level: "a/b/c" makes "a", "a/b" and, after the loop, "a/b/c". Starting
  // at 1 skips a leading separator, which would otherwise give an empty level.
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (IsSeparator(path[i])) make(path.substr(0, i));
  }
  if (!path.empty()) make(path);
  if (firstError == 0) return true;
  errno = firstError;
  return false;
}

bool RemoveFolder(std::string_view path) {
  const auto disk = OnDisk(path);
  return disk && ::rmdir(disk->c_str()) == 0;
}

bool RemoveFile(std::string_view path) {
  const auto disk = OnDisk(path);
  return disk && ::unlink(disk->c_str()) == 0;
}

bool DeleteTree(std::string_view path) {
  if (path.size() < 2) return false;
  auto folder = OnDisk(path);
  if (!folder) return false;
  // A trailing separator would make the last component follow a link.
  while (folder->size() > 1 && folder->back() == '/') folder->pop_back();
  // Only the top folder is named by path; everything below it is reached from its descriptor.
  return DeleteTreeAt(AT_FDCWD, folder->c_str());
}

std::optional<std::vector<FolderEntry>> ListFolder(std::string_view path) {
  const auto disk = OnDisk(path);
  if (!disk) return std::nullopt;
  const int folder = ::open(disk->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return std::nullopt;
  FolderListing listing(::fdopendir(folder), ::closedir);
  if (!listing) {
    ::close(folder);
    return std::nullopt;
  }
  std::vector<FolderEntry> entries;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat info;
    // Flags of 0 follow links, so a link to a folder is reported as a folder. An entry that cannot
    // be examined is listed as not a folder.
    const bool isFolder = ::fstatat(folder, entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
    entries.push_back({entry->d_name, isFolder});
  }
  return entries;
}

File::File(UniqueFd fd, std::string target, std::string temporary)
    : fd_(std::move(fd)), target_(std::move(target)), temporary_(std::move(temporary)) {}

std::unique_ptr<File> File::OpenForReading(std::string_view path) {
  const auto disk = OnDisk(path);
  if (!disk) return nullptr;
  UniqueFd fd(::open(disk->c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info;
  // The check is made on the open descriptor, so it describes the very file that will be read. It
  // is needed because a folder can also be opened read-only.
  if (!fd || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  return std::unique_ptr<File>(new File(std::move(fd), "", ""));
}

namespace {

// What mkostemp puts in place of its six X's.
constexpr std::size_t kTemporarySuffixLength = 6;
constexpr std::string_view kTemporarySuffix = ".XXXXXX";
// ReplacedTargetName cuts by these two lengths, so the dot and the X's must stay in step with the
// suffix length.
static_assert(kTemporarySuffix.size() == kTemporarySuffixLength + 1);

bool IsTemporaryCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::optional<std::string> ReplacedTargetName(std::string_view name) {
  // At least one character must remain in front of the suffix: "save.dat.a1B2c3" gives "save.dat",
  // while ".a1B2c3" alone gives nothing.
  if (name.size() <= kTemporarySuffix.size()) return std::nullopt;
  const std::string_view suffix = name.substr(name.size() - kTemporarySuffixLength);
  if (name[name.size() - kTemporarySuffix.size()] != '.' ||
      !std::all_of(suffix.begin(), suffix.end(), IsTemporaryCharacter)) {
    return std::nullopt;
  }
  return std::string(name.substr(0, name.size() - kTemporarySuffix.size()));
}

std::unique_ptr<File> File::OpenForReplacing(std::string_view path) {
  const auto target = OnDisk(path);
  if (!target || target->empty() || target->back() == '/' || IsFolder(*target)) {
    // EISDIR covers a folder or a path ending in a separator; a NUL path or an empty one gives
    // ENOENT.
    errno = target && !target->empty() ? EISDIR : ENOENT;
    return nullptr;
  }
  std::string temporary = *target + std::string(kTemporarySuffix);
  // mkostemp overwrites the X's in place, so from here on `temporary` holds the real name of the
  // new file, the one Close renames or removes.
  UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd) return nullptr;
  // mkostemp creates the file readable by its owner alone, and the rename would carry that mode
  // over to the target.
  if (::fchmod(fd.Get(), 0644) != 0) {
    fd.Reset();
    RemoveKeepingError(temporary);
    return nullptr;
  }
  return std::unique_ptr<File>(new File(std::move(fd), *target, std::move(temporary)));
}

File::~File() {
  // Close always empties fd_, so a temporary is removed here only when Close was never called.
  if (!fd_) return;
  fd_.Reset();
  if (!temporary_.empty()) RemoveKeepingError(temporary_);
}

std::int64_t File::Read(void* buffer, std::size_t length) {
  if (!fd_ || !temporary_.empty()) return -1;
  for (;;) {
    const ssize_t got = ::read(fd_.Get(), buffer, length);
    // A read interrupted by a signal before any byte arrived is tried again; it is not an error.
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool File::ReadExactly(void* buffer, std::size_t length) {
  auto* out = static_cast<unsigned char*>(buffer);
  while (length > 0) {
    const std::int64_t got = Read(out, length);
    // Read may return fewer bytes than asked, so the loop goes on until the count is filled; 0
    // means the file ended too early.
    if (got <= 0) return false;
    out += got;
    length -= static_cast<std::size_t>(got);
  }
  return true;
}

bool File::Write(const void* bytes, std::size_t length) {
  if (!fd_) return false;
  const auto* in = static_cast<const unsigned char*>(bytes);
  while (length > 0) {
    const ssize_t put = ::write(fd_.Get(), in, length);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // The flag is never cleared, so a later successful Write cannot make Close publish a file
      // with a gap in it.
      writeFailed_ = true;
      return false;
    }
    in += put;
    length -= static_cast<std::size_t>(put);
  }
  return true;
}

std::optional<std::uint64_t> File::Seek(std::int64_t offset, Origin origin) {
  if (!fd_) return std::nullopt;
  const int whence = origin == Origin::kCurrent ? SEEK_CUR : origin == Origin::kEnd ? SEEK_END : SEEK_SET;
  const off_t position = ::lseek(fd_.Get(), offset, whence);
  if (position < 0) return std::nullopt;
  return static_cast<std::uint64_t>(position);
}

std::optional<std::uint64_t> File::Size() const {
  struct stat info;
  if (!fd_ || ::fstat(fd_.Get(), &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool File::Close() {
  if (!fd_) return false;
  if (temporary_.empty()) return fd_.Reset();
  // The order matters: the bytes must be on disk before the rename makes them the target, or a
  // crash could leave the target's name on incomplete data. Each && stops the chain at the first
  // failure, and the temporary is then removed.
  const bool written = !writeFailed_ && ::fsync(fd_.Get()) == 0;
  const bool closed = fd_.Reset();
  const bool replaced = written && closed && ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!replaced) RemoveKeepingError(temporary_);
  return replaced;
}

}  // namespace Platform
