/*
 * Keeps one process-wide data folder text, set through EnsureTrailingSeparator and handed out as a
 * copy, and works out the user's common data folder from the environment.
 */
#include "engine/app/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/app/PathText.h"

namespace Lumo {
namespace {

std::string& DataFolderText() {
  static std::string folder;
  return folder;
}

std::string HomeFolder() {
  // An unset or empty HOME falls back to the password database, with 16384 bytes of buffer when
  // sysconf gives no size.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry;
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return std::string();
}

}  // namespace

void SetDataFolder(std::string_view path) { DataFolderText() = EnsureTrailingSeparator(path, true); }

std::string GetDataFolder() { return DataFolderText(); }

std::string CommonDataFolder() {
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data;
  const std::string home = HomeFolder();
  if (home.empty()) return std::string();
  return StripTrailingSeparator(home) + "/.local/share";
}

}  // namespace Lumo
