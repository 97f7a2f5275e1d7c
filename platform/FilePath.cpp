#include "platform/FilePath.h"
#include "platform/CaseBlind.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace Platform {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// Finds an entry of the folder whose name equals the component ignoring ASCII case.
bool FindEntryNoCase(const std::string& folder, const std::string& component, std::string& found) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!listing) return false;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (SameNoCase(entry->d_name, component)) {
      found = entry->d_name;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string ResolvePath(std::string_view path) {
  std::string spelled(path);
  for (char& c : spelled) {
    if (c == '\\') c = '/';
  }
  if (spelled.empty() || Exists(spelled)) return spelled;

  // Walk from the root (or the current folder) and match each component by case.
  std::string resolved = spelled[0] == '/' ? "/" : "";
  size_t start = spelled[0] == '/' ? 1 : 0;
  bool matching = true;
  while (start <= spelled.size()) {
    size_t end = spelled.find('/', start);
    if (end == std::string::npos) end = spelled.size();
    std::string component = spelled.substr(start, end - start);
    const bool last = end == spelled.size();
    if (!component.empty()) {
      if (!resolved.empty() && resolved.back() != '/') resolved += '/';
      std::string candidate = resolved + component;
      std::string found;
      if (matching && component != "." && component != ".." && !Exists(candidate) &&
          FindEntryNoCase(resolved, component, found)) {
        candidate = resolved + found;
      } else if (!Exists(candidate)) {
        matching = false;  // nothing below a missing folder can exist
      }
      resolved = candidate;
    } else if (last && !resolved.empty() && resolved.back() != '/') {
      resolved += '/';  // keep a trailing separator
    }
    if (last) break;
    start = end + 1;
  }
  return resolved;
}

}  // namespace Platform
