#pragma once

#include <cstddef>
#include <cstdint>

namespace Lumo {

// Cuts a picture of at most 256 colours into a colour table, in order of first appearance,
// and one table index per pixel. Returns the number of colours, or -1 on the 257th colour
// (the outputs are then partial).
int PaletteFromPixels(const uint32_t* pixels, size_t count, uint8_t* indices, uint32_t* table);

}  // namespace Lumo
