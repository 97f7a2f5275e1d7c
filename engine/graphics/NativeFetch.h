#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/graphics/MemoryImage.h"

namespace Lumo {

class NativeDisplay;

// Reading a source image's native copy (premultiplied, in the display's layout, alpha in bits
// 24-31), whichever form holds it: a palettized source through its 256-entry native table.
struct NativeDirectFetch {
  const uint32_t* native;
  uint32_t operator()(size_t index) const { return native[index]; }
};

struct NativePaletteFetch {
  const uint32_t* table;
  const uint8_t* indices;
  uint32_t operator()(size_t index) const { return table[indices[index]]; }
};

// Builds the native copy and runs draw(fetch); nothing when the source has no pixels.
template <class Draw>
void WithNativePixels(MemoryImage& source, const NativeDisplay& display, Draw&& draw) {
  const uint32_t* native = source.BuildNativePixels(display);
  if (!native) return;
  if (source.IsPalettized()) {
    draw(NativePaletteFetch{native, source.ColourIndices()});
  } else {
    draw(NativeDirectFetch{native});
  }
}

}  // namespace Lumo
