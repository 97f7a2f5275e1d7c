#pragma once

#include <array>
#include <cstdint>

namespace Lumo {

// The engine's two pointers of its own, 32 x 32: a pointing hand (over things that can be
// pressed) and a grabbing hand (while dragging).
struct BuiltInCursorPicture {
  static constexpr int kSize = 32;
  std::array<std::uint32_t, kSize * kSize> pixels{};  // 0xAARRGGBB
  int hotX = 0;
  int hotY = 0;
};

BuiltInCursorPicture PointingHandCursor();
BuiltInCursorPicture GrabbingHandCursor();

}  // namespace Lumo
