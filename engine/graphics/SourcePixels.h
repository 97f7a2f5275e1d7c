#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/graphics/MemoryImage.h"

namespace Lumo {

// Reading a source image's pixels whichever form holds them: a palettized source through its
// colour table, any other through its ARGB pixels. The drawing loops are written once over a
// fetch and instantiated for both. A source without pixels (a surface that cannot be read
// back) draws nothing.
struct DirectFetch {
  const uint32_t* pixels;
  uint32_t operator()(size_t index) const { return pixels[index]; }
};

struct PaletteFetch {
  const uint32_t* table;
  const uint8_t* indices;
  uint32_t operator()(size_t index) const { return table[indices[index]]; }
};

template <class Draw>
void WithSourcePixels(MemoryImage& source, Draw&& draw) {
  if (source.IsPalettized()) {
    draw(PaletteFetch{source.ColourTable(), source.ColourIndices()});
  } else if (const uint32_t* pixels = source.AccessPixels()) {
    draw(DirectFetch{pixels});
  }
}

// The same for the source's native copy (premultiplied in the display's layout, alpha in bits
// 24-31), built when absent: a palettized source reads its 256-entry native table.
template <class Draw>
void WithNativePixels(MemoryImage& source, const NativeDisplay& display, Draw&& draw) {
  const uint32_t* native = source.BuildNativePixels(display);
  if (!native) return;
  if (source.IsPalettized()) {
    draw(PaletteFetch{native, source.ColourIndices()});
  } else {
    draw(DirectFetch{native});
  }
}

}  // namespace Lumo
