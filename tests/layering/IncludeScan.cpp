/*
 * Scans a source tree for includes, quoted or in angle brackets, and compares them with a
 * LayerTable built beforehand. ScanIncludes places a file in a folder of the table, resolves the
 * included name to a file of the tree, then asks the table whether the one folder may use the
 * other. Names that resolve to nothing are faults when quoted; in angle brackets they are tested
 * by IsPlatformOnlyHeader. Faults and the folder pairs met are gathered in one IncludeScan for the
 * caller.
 */
#include "IncludeScan.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <tuple>

namespace fs = std::filesystem;

namespace {

bool IsSourceFile(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".cpp" || extension == ".inl";
}

// The tests and benchmarks may include any layer; build trees hold generated files.
bool IsOutsideTheLayers(const fs::path& relative) {
  // Looks at the first path component alone: build-debug is left out by its prefix, while a folder
  // named tests deeper in the tree is still scanned.
  const std::string first = relative.begin()->string();
  return first == "tests" || first == "bench" || first.starts_with("build") || first.starts_with(".");
}

std::string Slashed(const fs::path& path) { return path.lexically_normal().generic_string(); }

}  // namespace

// Matches by prefix, so SDL also covers SDL_image.h, and sys/ whatever lies below it.
bool IsPlatformOnlyHeader(std::string_view header) {
  static constexpr std::array<std::string_view, 26> kPrefixes = {
      // libraries platform/ wraps
      "SDL", "ft2build.h", "freetype/", "fontconfig/", "vorbis/",
      // POSIX beyond the C and C++ standard libraries
      "unistd.h", "sys/", "fcntl.h", "dlfcn.h", "pthread.h", "strings.h", "dirent.h", "poll.h", "spawn.h",
      "netinet/", "arpa/", "netdb.h", "execinfo.h", "termios.h", "pwd.h", "ucontext.h", "semaphore.h", "libgen.h",
      // Linux and its desktop
      "linux/", "asm/", "X11/"};
  for (std::string_view prefix : kPrefixes) {
    if (header.starts_with(prefix)) return true;
  }
  return false;
}

IncludeScan ScanIncludes(const fs::path& sourceRoot, const LayerTable& table) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  IncludeScan scan;
  std::vector<LayeringFault>& faults = scan.faults;
  for (auto entry = fs::recursive_directory_iterator(sourceRoot); entry != fs::recursive_directory_iterator();
       ++entry) {
    const fs::path relative = entry->path().lexically_relative(sourceRoot);
    if (entry->is_directory() && IsOutsideTheLayers(relative)) {
      entry.disable_recursion_pending();
      continue;
    }
    if (!entry->is_regular_file() || !IsSourceFile(relative)) continue;
    const std::string file = Slashed(relative);
    const std::string fromFolder(table.FolderOf(file));
    if (fromFolder.empty()) {
      faults.push_back({file, 0, "lies in no layer"});
      continue;
    }
    std::ifstream in(entry->path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch match;
      // The plain text search spares lines without the word the slower regex.
      if (text.find("include") == std::string::npos || !std::regex_search(text, match, kInclude)) continue;
      const bool quoted = match[1] == "\"";
      const std::string named = match[2];
      std::string included = Slashed(named);
      // Only a quoted name is tried beside the including file.
      if (!fs::exists(sourceRoot / included) && quoted) included = Slashed(relative.parent_path() / named);
      if (!fs::exists(sourceRoot / included)) {
        if (quoted) {
          faults.push_back({file, line, "includes \"" + named + "\", which is no file of the tree"});
        } else if (IsPlatformOnlyHeader(named) && fromFolder != "platform" && fromFolder != "tools") {
          faults.push_back({file, line, "includes <" + named + ">, which only platform may include"});
        }
        continue;
      }
      const std::string_view toFolder = table.FolderOf(included);
      // Recorded before the permission check, so a forbidden use appears here too; uses within one
      // folder are left out.
      if (!toFolder.empty() && toFolder != fromFolder) scan.uses.emplace(fromFolder, toFolder);
      if (!table.MayUse(fromFolder, toFolder)) {
        faults.push_back({file, line,
                          "includes " + std::string(quoted ? "\"" : "<") + named + (quoted ? "\"" : ">") + " of " +
                              (toFolder.empty() ? "no layer" : std::string(toFolder)) + ", which " + fromFolder +
                              " does not build on"});
      }
    }
  }
  // Directory iteration has no fixed order, so sorting by file and line makes the report
  // repeatable.
  std::sort(faults.begin(), faults.end(),
            [](const LayeringFault& a, const LayeringFault& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
  return scan;
}
