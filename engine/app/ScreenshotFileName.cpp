#include "engine/app/ScreenshotFileName.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "platform/FileSearch.h"

namespace Lumo {

namespace {

constexpr std::string_view kPrefix = "image";

// The number of a name "image" + "%d" + ..., read as the C library scans it: blanks and a
// sign may lead the digits, and what follows them is not checked.
bool ScreenshotNumber(const std::string& name, std::int64_t& number) {
  if (name.compare(0, kPrefix.size(), kPrefix) != 0) return false;
  const char* digits = name.c_str() + kPrefix.size();
  char* end = nullptr;
  const long long value = std::strtoll(digits, &end, 10);
  if (end == digits) return false;
  number = std::clamp<long long>(value, INT_MIN, INT_MAX);
  return true;
}

}  // namespace

std::string NextScreenshotFileName(const std::string& folder) {
  std::int64_t highest = 0;
  bool found = false;
  for (const Platform::FoundFile& file : Platform::FindFiles(folder + "*.png")) {
    std::int64_t number = 0;
    if (file.isDirectory || !ScreenshotNumber(file.name, number)) continue;
    highest = found ? std::max(highest, number) : number;
    found = true;
  }
  return folder + std::string(kPrefix) + std::to_string(highest + 1) + ".png";
}

}  // namespace Lumo
