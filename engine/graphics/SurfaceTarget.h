#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/graphics/RgbaColor.h"

namespace Lumo {

class DDImage;

// The packed 16-bit forms the surface routines blend with: the pixel in both halves of a word
// so that green lies apart from red and blue, with gaps that absorb carries.
inline uint32_t Spread565(uint32_t v) { return (v * 0x10001u) & 0x07E0F81Fu; }
inline uint32_t Spread555(uint32_t v) { return (v * 0x10001u) & 0x03E07C1Fu; }
inline uint32_t Fold(uint32_t t) { return (t & 0xFFFFu) | (t >> 16); }

// One colour channel of a surface: its mask, bit count, shift and the display's clamp table.
struct SurfaceChannel {
  uint32_t mask;
  int bits;
  int shift;
  const uint32_t* clamp;
};

// 0 red, 1 green, 2 blue.
inline uint32_t ColourChannel(const RgbaColor& colour, int index) {
  return static_cast<uint32_t>(index == 0 ? colour.red : index == 1 ? colour.green : colour.blue);
}

// A surface image's surface held locked for one drawing routine, as the routine reads it.
// It is usable only when the lock succeeded and the surface has the display's layout (the
// clamp tables and the native copies are made for that layout); the lock is let go at the
// end of the scope.
class SurfaceTarget {
 public:
  explicit SurfaceTarget(DDImage& image);
  ~SurfaceTarget();
  SurfaceTarget(const SurfaceTarget&) = delete;
  SurfaceTarget& operator=(const SurfaceTarget&) = delete;

  explicit operator bool() const { return usable_; }

  int BitsPerPixel() const { return bitsPerPixel_; }
  int Pitch() const { return pitch_; }
  uint8_t* Pixels() const { return pixels_; }
  template <class P>
  P* Row(int y) const {
    return reinterpret_cast<P*>(pixels_ + static_cast<ptrdiff_t>(y) * pitch_);
  }
  const SurfaceChannel& Channel(int index) const { return channels_[index]; }
  uint32_t GreenMask() const { return channels_[1].mask; }
  // The masks run blue < green < red.
  bool RgbOrder() const { return rgbOrder_; }

  // f(channel, index) for red, green and blue, the three results added.
  template <class F>
  uint32_t EachChannel(F f) const {
    return f(channels_[0], 0) + f(channels_[1], 1) + f(channels_[2], 2);
  }

  // Runs draw(P{}) with P the pixel type: uint16_t or uint32_t.
  template <class Draw>
  void ByDepth(Draw draw) const {
    if (bitsPerPixel_ == 16) {
      draw(uint16_t{});
    } else if (bitsPerPixel_ == 32) {
      draw(uint32_t{});
    }
  }

 private:
  DDImage& image_;
  bool locked_ = false;
  bool usable_ = false;
  uint8_t* pixels_ = nullptr;
  int pitch_ = 0;
  int bitsPerPixel_ = 0;
  bool rgbOrder_ = false;
  SurfaceChannel channels_[3] = {};
};

}  // namespace Lumo
