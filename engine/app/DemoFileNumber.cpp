/*
 * Finds the numbered demo files of a folder by matching the start and end of each name and
 * scanning the number between. The numbers go into an ordered set, so its first is the lowest and
 * its last the highest. The scan stops at the first folder error, and a folder that cannot be
 * opened counts as empty.
 */
#include "engine/app/DemoFileNumber.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/base/PathText.h"
#include "platform/FilePath.h"

namespace Lumo {
namespace {

// The number a name base + "%d.dmo" holds, read the way the C library scans it: blanks and
// a sign may lead, and anything after the digits is not checked.
bool NumberOfDemoFile(const std::string& fileName, const std::string& baseName, int& number) {
  // The length check keeps the base name and ".dmo" from overlapping. For the base "demo",
  // "demo12.dmo" gives 12, while "demo.dmo" passes here but is refused below for having no digits.
  if (fileName.size() < baseName.size() + 4 || fileName.compare(0, baseName.size(), baseName) != 0 ||
      fileName.compare(fileName.size() - 4, 4, ".dmo") != 0) {
    return false;
  }
  const char* digits = fileName.c_str() + baseName.size();
  char* end = nullptr;
  const long value = std::strtol(digits, &end, 10);
  if (end == digits) return false;
  number = static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
  return true;
}

}  // namespace

int NextDemoFileNumber(const std::string& folder, const std::string& baseName, int keep, bool deleteOldest) {
  namespace fs = std::filesystem;
  const fs::path place = Platform::ResolvePath(folder.empty() ? "." : folder);
  std::set<int> numbers;
  std::error_code error;
  for (fs::directory_iterator entry(place, error), end; !error && entry != end; entry.increment(error)) {
    int number = 0;
    if (NumberOfDemoFile(entry->path().filename().string(), baseName, number)) numbers.insert(number);
  }
  if (numbers.empty()) return 0;
  // With files 3, 5 and 9 and a keep of 3, file 3 is removed and 9 returned. The set is not
  // changed by the deletion, so a sole file that is deleted still gives its number.
  if (deleteOldest && static_cast<std::int64_t>(keep) <= static_cast<std::int64_t>(numbers.size())) {
    fs::remove(place / (baseName + std::to_string(*numbers.begin()) + ".dmo"), error);
  }
  return *numbers.rbegin();
}

bool IsAbsoluteDemoPath(const std::string& path) {
  return (!path.empty() && IsPathSeparator(path[0])) || (path.size() > 1 && path[1] == ':');
}

}  // namespace Lumo
