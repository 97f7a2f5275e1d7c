/*
 * Creates and deletes folder trees with POSIX calls on paths resolved by the platform layer.
 * DeleteTree prepares the starting path for DeleteTreeAt, which recurses from one open folder to
 * the next and empties each before removing it. An entry that cannot be deleted makes the result
 * false but does not stop the rest.
 */
#include "engine/base/Folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/PathText.h"
#include "platform/FilePath.h"
#include "platform/Folders.h"

namespace Lumo {
namespace {

using FolderListing = std::unique_ptr<DIR, int (*)(DIR*)>;

// Deletes the folder `name` of the folder open as `parent`, working on descriptors so
// that nothing below it is reached through a symbolic link.
bool DeleteTreeAt(int parent, const char* name) {
  const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return false;
  FolderListing listing(::fdopendir(folder), ::closedir);
  // fdopendir takes over the descriptor only when it succeeds; a null listing closes nothing, so
  // the descriptor is closed by hand.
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
      // The call stands before && so that it runs even after an earlier failure.
      deleted = DeleteTreeAt(folder, entry->d_name) && deleted;
    } else if (::unlinkat(folder, entry->d_name, 0) != 0) {
      deleted = false;
    }
  }
  listing.reset();
  return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 && deleted;
}

}  // namespace

std::string CurrentDirectory() {
  const std::string current = Platform::CurrentDirectory();
  return current.empty() ? "." : current;
}

void MakeDirectories(std::string_view path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    // "a/b/c" makes "a", then "a/b"; i > 0 skips the empty prefix before a leading separator.
    if (IsPathSeparator(path[i]) && i > 0) ::mkdir(Platform::ResolvePath(path.substr(0, i)).c_str(), 0755);
  }
  if (!path.empty()) ::mkdir(Platform::ResolvePath(path).c_str(), 0755);
}

bool DeleteTree(std::string_view path) {
  // Turns away the empty path, "/" and ".", along with every other one-character path.
  if (path.size() < 2) return false;
  std::string folder = Platform::ResolvePath(path);
  // A trailing separator would make the last component follow a link.
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return DeleteTreeAt(AT_FDCWD, folder.c_str());
}

}  // namespace Lumo
