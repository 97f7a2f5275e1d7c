#include "engine/graphics/PaletteBuilder.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Lumo {

int PaletteFromPixels(const uint32_t* pixels, size_t count, uint8_t* indices, uint32_t* table) {
  if (count == 0) return 0;
  // The colours seen so far, sorted by value, each with its table index.
  std::vector<std::pair<uint32_t, uint8_t>> known;
  known.reserve(256);
  // Pixels mostly repeat their left neighbour's colour: that one is answered without a search.
  uint32_t lastColour = 0;
  uint8_t lastIndex = 0;
  bool lastKnown = false;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t colour = pixels[i];
    if (lastKnown && colour == lastColour) {
      indices[i] = lastIndex;
      continue;
    }
    auto place = std::lower_bound(known.begin(), known.end(), colour,
                                  [](const auto& entry, uint32_t value) { return entry.first < value; });
    if (place == known.end() || place->first != colour) {
      if (known.size() == 256) return -1;
      const auto index = static_cast<uint8_t>(known.size());
      table[index] = colour;
      place = known.insert(place, {colour, index});
    }
    indices[i] = place->second;
    lastColour = colour;
    lastIndex = place->second;
    lastKnown = true;
  }
  return static_cast<int>(known.size());
}

}  // namespace Lumo
