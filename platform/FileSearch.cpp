/*
 * Lists the entries of one folder that match a wildcard pattern. FindFiles splits the pattern at
 * its last separator, resolves the folder part through ResolvePath and keeps the names
 * WildcardMatches accepts. Details from stat are added to each match, and the result is sorted by
 * name. Wildcards work only in the last component; in the folder part '*' and '?' are ordinary
 * characters.
 */
#include "platform/FileSearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/FilePath.h"

namespace Platform {
namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kUnixEpochInWindowsSeconds = 11644473600ULL;

bool SameLetter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

std::uint64_t WindowsFileTime(const struct timespec& time) {
  // A time before 1970 gives 0 instead of wrapping in the unsigned cast. One second and 500 ns
  // after 1970 gives 116444736010000005.
  if (time.tv_sec < 0) return 0;
  return (static_cast<std::uint64_t>(time.tv_sec) + kUnixEpochInWindowsSeconds) * 10000000ULL +
         static_cast<std::uint64_t>(time.tv_nsec) / 100;
}

}  // namespace

bool WildcardMatches(std::string_view pattern, std::string_view name) {
  // Greedy match with one back-track point: the last '*' seen.
  std::size_t p = 0, n = 0, starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::string_view::npos) {
      // On a mismatch the last '*' swallows one more character and matching restarts behind it.
      // With "*ab" against "aab", 'b' fails on the second 'a', resumeAt goes from 0 to 1, and "ab"
      // then matches.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<FoundFile> FindFiles(std::string_view pattern) {
  std::string spelled(pattern);
  std::replace(spelled.begin(), spelled.end(), '\\', '/');
  const std::size_t slash = spelled.rfind('/');
  const std::string namePattern = slash == std::string::npos ? spelled : spelled.substr(slash + 1);
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : ResolvePath(spelled.substr(0, slash)));

  std::vector<FoundFile> found;
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing || namePattern.empty()) return found;
  if (folder.back() != '/') folder += '/';
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !WildcardMatches(namePattern, name)) continue;
    FoundFile file;
    file.name = name;
    struct stat info;
    // An entry whose stat fails, such as a link to nothing, is still listed, with size and time 0.
    if (::stat((folder + file.name).c_str(), &info) == 0) {
      file.size = static_cast<std::uint64_t>(info.st_size);
      file.writeTime = WindowsFileTime(info.st_mtim);
      file.isDirectory = S_ISDIR(info.st_mode);
    }
    found.push_back(std::move(file));
  }
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

}  // namespace Platform
