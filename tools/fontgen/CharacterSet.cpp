/*
 * Lists the code points to make glyphs for, in ascending order and without duplicates, from four
 * ranges and a list of single signs.
 */
#include "tools/fontgen/CharacterSet.h"

namespace Fontgen {

std::vector<char32_t> LatinAndCyrillicCharacters() {
  std::vector<char32_t> characters;
  const auto addRange = [&characters](char32_t first, char32_t last) {
    for (char32_t character = first; character <= last; ++character) characters.push_back(character);
  };
  // The gap between the first two ranges leaves out the control codes 0x7F to 0x9F.
  addRange(0x20, 0x7E);
  addRange(0xA0, 0xFF);
  addRange(0x400, 0x45F);
  addRange(0x490, 0x491);
  for (const char32_t character : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020, 0x2021,
                                   0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2116, 0x2122}) {
    characters.push_back(character);
  }
  return characters;
}

}  // namespace Fontgen
