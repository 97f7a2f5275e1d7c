#pragma once

#include <cstdint>
#include <string_view>

namespace Lumo {

// True when an entry (file, folder or link) of that name exists.
bool PathExists(std::string_view path);

// Last modification as seconds since 1970-01-01 00:00 UTC in a signed 32-bit number;
// 0 when the file is not found.
std::int32_t GetFileModifiedTime(std::string_view path);

// Files are created readable by everyone already (mode 0644), so there is nothing to
// grant; reports success.
bool GrantEveryoneFileAccess(std::string_view path);

// The operating-system family tests: this system answers as a current one does, never
// as the old consumer family.
inline bool IsWindows9x() { return false; }
inline bool IsWindowsVistaOrLater() { return true; }

}  // namespace Lumo
