#pragma once

#include <cstdint>

namespace Lumo {

// A colour as four ints 0..255; nothing clamps them, the ranges are what callers put in.
// The packed form is 0xAARRGGBB, the layout of every image pixel.
struct RgbaColor {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 255;

  constexpr RgbaColor() = default;
  constexpr RgbaColor(int r, int g, int b, int a = 255) : red(r), green(g), blue(b), alpha(a) {}
  // A word whose top byte is 0 gives an opaque colour: callers write 0xRRGGBB for opaque.
  explicit constexpr RgbaColor(uint32_t packed)
      : red(static_cast<int>((packed >> 16) & 0xFF)),
        green(static_cast<int>((packed >> 8) & 0xFF)),
        blue(static_cast<int>(packed & 0xFF)),
        alpha(packed < 0x01000000u ? 255 : static_cast<int>(packed >> 24)) {}
  // Red, green and blue from the low three bytes; the top byte is ignored.
  constexpr RgbaColor(uint32_t packedRgb, int a)
      : red(static_cast<int>((packedRgb >> 16) & 0xFF)),
        green(static_cast<int>((packedRgb >> 8) & 0xFF)),
        blue(static_cast<int>(packedRgb & 0xFF)),
        alpha(a) {}

  static constexpr RgbaColor WithFullAlpha(const RgbaColor& other) {
    return RgbaColor(other.red, other.green, other.blue, 255);
  }

  constexpr int Red() const { return red; }
  constexpr int Green() const { return green; }
  constexpr int Blue() const { return blue; }
  constexpr int Alpha() const { return alpha; }

  // 0 red, 1 green, 2 blue, 3 alpha. Any other index reaches a spare int that belongs to
  // no colour, so a stray index never changes a colour.
  int& Channel(int index);

  constexpr uint32_t ToPacked() const {
    return (static_cast<uint32_t>(alpha) << 24) | (static_cast<uint32_t>(red) << 16) |
           (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
  }

  constexpr bool operator==(const RgbaColor&) const = default;
};

inline constexpr RgbaColor kOpaqueWhite{255, 255, 255, 255};
inline constexpr RgbaColor kOpaqueBlack{0, 0, 0, 255};

}  // namespace Lumo
