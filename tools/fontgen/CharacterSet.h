#pragma once

#include <vector>

namespace Fontgen {

// The characters an image font is made for: printable Latin-1, Cyrillic (with the
// Ukrainian ghe), and the punctuation, currency and number signs of the Windows Western
// and Cyrillic code pages, in code order.
std::vector<char32_t> LatinAndCyrillicCharacters();

}  // namespace Fontgen
