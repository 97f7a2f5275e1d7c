/*
 * Splits and joins paths purely as text, without asking the file system. Resolving sets the base's
 * drive aside, closes the base folder with a separator and then consumes leading parts of the
 * relative path against it, until an ordinary name, an empty part or the lack of a further
 * separator ends the loop. The remaining functions cut or extend a path at its last separator and
 * return a new string.
 */
#include "engine/base/PathText.h"

namespace Lumo {
namespace {

constexpr std::string_view kSeparators = "\\/";

bool HasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// Where the last folder name of a folder that ends with a separator begins.
std::size_t LastFolderStart(const std::string& folder) {
  if (folder.size() < 2) return 0;
  // Starting at size - 2 skips the closing separator: in "a/b/" the search finds index 1, so the
  // last name starts at 2.
  const std::size_t previous = folder.find_last_of(kSeparators, folder.size() - 2);
  return previous == std::string::npos ? 0 : previous + 1;
}

}  // namespace

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::string ResolveRelativePath(std::string_view relative, std::string_view base) {
  if (HasDrive(relative)) return std::string(relative);
  const bool backslash = relative.find('\\') != std::string_view::npos || base.find('\\') != std::string_view::npos;
  const char separator = backslash ? '\\' : '/';

  std::string_view drive;
  if (HasDrive(base)) {
    drive = base.substr(0, 2);
    // With the drive out of the way, neither ".." nor a leading separator can remove it: base
    // "C:\a" and relative "\b\c" give "C:\b\c".
    base.remove_prefix(2);
  }
  std::string folder(base);
  if (!folder.empty() && !IsPathSeparator(folder.back())) folder += separator;

  std::string_view rest = relative;
  // Also ends once ".." has used up the base, which leaves further ".." parts in place: base "a"
  // with "../../b" gives "../b".
  while (!folder.empty()) {
    const std::size_t cut = rest.find_first_of(kSeparators);
    if (cut == std::string_view::npos) break;
    const std::string_view part = rest.substr(0, cut);
    rest.remove_prefix(cut + 1);
    if (part.empty()) {
      folder = separator;  // a leading separator starts from the root
      break;
    }
    if (part == "..") {
      const std::size_t last = LastFolderStart(folder);
      // A base that itself ends in ".." has no name to remove, so it grows instead: "../" with
      // "../x" gives "../../x".
      if (folder.compare(last, folder.size() - 1 - last, "..") == 0) {
        folder += "..";
        folder += separator;
      } else {
        folder.erase(last);  // a base of one name becomes empty
      }
    } else if (part != ".") {
      folder += part;
      folder += separator;
      break;
    }
  }

  std::string result(drive);
  result += folder;
  result += rest;
  for (char& c : result) {
    if (IsPathSeparator(c)) c = separator;
  }
  return result;
}

std::string FileNamePart(std::string_view path, bool withoutExtension) {
  const std::size_t separator = path.find_last_of(kSeparators);
  const std::size_t start = separator == std::string_view::npos ? 0 : separator + 1;
  if (withoutExtension) {
    const std::size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder name, so "a.b/c" yields "c".
    if (dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator)) {
      return std::string(path.substr(start, dot - start));
    }
  }
  return std::string(path.substr(start));
}

std::string DirectoryPart(std::string_view path, bool keepSeparator) {
  const std::size_t separator = path.find_last_of(kSeparators);
  if (separator == std::string_view::npos) return std::string();
  return std::string(path.substr(0, keepSeparator ? separator + 1 : separator));
}

std::string StripTrailingSeparator(std::string_view path) {
  // Removes one separator at most: "a//" becomes "a/".
  if (!path.empty() && IsPathSeparator(path.back())) path.remove_suffix(1);
  return std::string(path);
}

std::string EnsureTrailingSeparator(std::string_view path, bool backslash) {
  std::string result(path);
  if (!result.empty() && !IsPathSeparator(result.back())) result += backslash ? '\\' : '/';
  return result;
}

}  // namespace Lumo
