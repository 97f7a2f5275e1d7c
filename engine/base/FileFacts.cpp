#include "engine/base/FileFacts.h"

#include <sys/stat.h>

#include <string>

#include "platform/FilePath.h"

namespace Lumo {

bool PathExists(std::string_view path) {
  if (path.empty()) return false;
  struct stat info;
  return ::lstat(Platform::ResolvePath(path).c_str(), &info) == 0;
}

std::int32_t GetFileModifiedTime(std::string_view path) {
  if (path.empty()) return 0;
  struct stat info;
  if (::stat(Platform::ResolvePath(path).c_str(), &info) != 0) return 0;
  return static_cast<std::int32_t>(info.st_mtime);
}

bool GrantEveryoneFileAccess(std::string_view) { return true; }

}  // namespace Lumo
