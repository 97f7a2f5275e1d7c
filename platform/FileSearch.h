#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// One file a folder search found, with what the original find-data record carried.
struct FoundFile {
  std::string name;             // the name within its folder, as the folder spells it
  std::uint64_t size = 0;       // in bytes
  std::uint64_t writeTime = 0;  // a Windows file time: 100 ns steps since 1601-01-01 UTC
  bool isDirectory = false;
};

// The entries of one folder whose names match the pattern's last component, the way the
// original file search matched: '*' stands for any run of characters, '?' for any one, and
// letter case does not count. The folder part may use either separator and any letter case
// (ResolvePath). "." and ".." are never listed; the answer is in name order, empty when the
// folder cannot be read.
std::vector<FoundFile> FindFiles(std::string_view pattern);

// Whether the name matches the wildcard pattern as FindFiles matches it.
bool WildcardMatches(std::string_view pattern, std::string_view name);

}  // namespace Platform
