#pragma once

#include <string>

namespace Lumo {

// The next screenshot's file in a folder (given with its trailing separator): "image" + N +
// ".png", one above the highest N of the folder's ".png" files that are named so; the first
// is "image1.png".
std::string NextScreenshotFileName(const std::string& folder);

}  // namespace Lumo
