#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The one path function behind every file access. The data and the code spell paths
// the Windows way; here '\' becomes '/', a leading '/' stays absolute, and when the path
// does not exist as spelled, each component is looked up without regard to case, as the
// original file system would. Components that exist in no spelling are kept as given,
// so the result also names files that are about to be created.
std::string ResolvePath(std::string_view path);

}  // namespace Platform
