#pragma once

#include <string>

namespace Lumo {

// The numbered demo files base name + N + ".dmo" in a folder: returns the highest N found
// (0 when there is none). With `deleteOldest`, when at least `keep` numbered files exist,
// the one with the lowest number is deleted first (one per call).
int NextDemoFileNumber(const std::string& folder, const std::string& baseName, int keep, bool deleteOldest);

// A demo file name that names its own place: a leading separator or a drive letter.
bool IsAbsoluteDemoPath(const std::string& path);

}  // namespace Lumo
