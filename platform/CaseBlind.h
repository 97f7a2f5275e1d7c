#pragma once

#include <string_view>

namespace Platform {

// The one case-blind comparison of the program, as the original platform's file names,
// registry keys and resource names compared: A-Z folded to a-z, every other byte (UTF-8
// included) compared as an unsigned value. It never depends on a locale.
int CompareNoCase(std::string_view left, std::string_view right);
bool SameNoCase(std::string_view left, std::string_view right);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The ordering of case-blind maps: a text sorts before its own extensions.
struct LessNoCase {
  using is_transparent = void;  // maps keyed on std::string may be searched with a view
  bool operator()(std::string_view left, std::string_view right) const { return CompareNoCase(left, right) < 0; }
};

}  // namespace Platform
