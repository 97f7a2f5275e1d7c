#pragma once

#include <cstdint>

namespace Lumo {

// A vertex of a triangle list: destination position in pixels, texture position as fractions
// of the texture's size, and a packed ARGB colour. When all three colours of a triangle are 0
// the triangle takes the call's colour alone; otherwise the vertex colours are used and 0 is
// transparent black.
struct TexturedVertex {
  float x = 0.0f;
  float y = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  uint32_t colour = 0;
};

}  // namespace Lumo
