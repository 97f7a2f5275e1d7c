/*
 * Finds the program's own file and the user's folders from /proc, the environment and the password
 * database, and turns outside names into path components. DataHome and ConfigHome share XdgFolder,
 * which falls back to a folder below HomeFolder.
 */
#include "platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace Platform {
namespace {

std::string HomeFolder() {
  // An empty HOME counts as unset, and the password entry is asked next.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/tmp";
}

// An XDG variable counts only when it holds an absolute path.
std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
  if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
  return HomeFolder() + "/" + fallbackBelowHome;
}

}  // namespace

std::string ExecutablePath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return "";
    // readlink cuts a long path without an error, so a completely filled buffer may hold only part
    // of it; the read is repeated with twice the room.
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string ExecutableFolder() {
  const std::string path = ExecutablePath();
  const size_t slash = path.rfind('/');
  // For a program directly in the root the slash itself is kept, giving "/" and not an empty
  // string.
  return slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
}

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  while (!::getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string DataHome() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string ConfigHome() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string RuntimeFolder() {
  if (const char* value = std::getenv("XDG_RUNTIME_DIR"); value && value[0] == '/') return value;
  return ConfigHome();
}

std::string SafePathComponent(const std::string& name) {
  std::string safe;
  for (unsigned char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '-' || c == '_' || c == ' ';
    // Dots are dropped only while nothing has been kept: "../a.b" becomes "_a.b".
    if (safe.empty() && c == '.') continue;
    safe += plain ? static_cast<char>(c) : '_';
  }
  if (safe.size() > 120) safe.resize(120);
  return safe.empty() ? "_" : safe;
}

}  // namespace Platform
