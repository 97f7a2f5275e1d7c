#pragma once

// Frames of random drawing painted two ways and compared pixel for pixel: by damage, as the
// frame loop paints (each frame's drawing record compared with the last one's, only the
// difference painted again, over the pixels the underlay kept), and whole, every drawing
// request made straight on the frame. The input's bytes choose the display layout, the frame
// (the display's surface or pixels in memory), the pictures (opaque, keyed or translucent; in
// memory, on a surface or on a surface only), the first frame's drawing and how each later
// frame differs from the one before it: moved, recoloured, removed or added drawing, and
// pictures drawn on or written into between frames.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Lumo::Testing {

struct DamageMismatch {
  int frame;
  int x;
  int y;
  // The surface values or pixels, colour bits only.
  uint32_t damaged;
  uint32_t whole;
  // The layout, the pictures and each frame's drawing, to show the case.
  std::string scene;
};

// The first pixel where the two paintings of a frame differ; nothing when every frame agrees.
std::optional<DamageMismatch> PaintDamagedAndWhole(const uint8_t* data, size_t size);

}  // namespace Lumo::Testing
