/*
 * Answers questions about files through the platform layer; an empty path is settled here, as not
 * existing or as time 0.
 */
#include "engine/base/FileFacts.h"

#include "platform/FileSystem.h"

namespace Lumo {

bool PathExists(std::string_view path) { return !path.empty() && Platform::EntryExists(path); }

std::int32_t GetFileModifiedTime(std::string_view path) {
  if (path.empty()) return 0;
  return static_cast<std::int32_t>(Platform::ModifiedTime(path).value_or(0));
}

bool GrantEveryoneFileAccess(std::string_view) { return true; }

}  // namespace Lumo
