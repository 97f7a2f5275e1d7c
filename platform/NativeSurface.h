#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace Platform {

// How a surface stores a pixel: 16 or 32 bits, with the masks of the three colour channels.
// Surfaces hold no alpha.
struct SurfaceLayout {
  int bitsPerPixel = 0;
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;

  uint32_t ColourBits() const { return redMask | greenMask | blueMask; }
  // 16 or 32 bits; each channel one run of 1 to 8 bits (exactly 8 on 32 bits) inside the low
  // 24 bits, none overlapping another.
  bool IsUsable() const;
  constexpr bool operator==(const SurfaceLayout&) const = default;
};

// A rectangle by its edges: right and bottom are one past the last column and row.
struct SurfaceRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// A picture in the display's pixel layout, held in memory: the stand-in for a display
// surface. Rows are Pitch() bytes apart (a multiple of 4). The pixels are reached between
// Lock and Unlock; Blt copies between two unlocked surfaces of one layout.
class NativeSurface {
 public:
  // Null for an unusable layout, a size of 0 or less, or one whose bytes an int cannot count.
  static std::shared_ptr<NativeSurface> Create(int width, int height, const SurfaceLayout& layout);

  NativeSurface(const NativeSurface&) = delete;
  NativeSurface& operator=(const NativeSurface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return pitch_; }
  const SurfaceLayout& Layout() const { return layout_; }

  // Source pixels whose colour bits equal the key's are left out of keyed copies.
  void SetColourKey(uint32_t key) { colourKey_ = key; }
  void ClearColourKey() { colourKey_.reset(); }
  const std::optional<uint32_t>& ColourKey() const { return colourKey_; }

  // The first pixel, valid until Unlock; null while the surface is locked already.
  uint8_t* Lock();
  void Unlock() { locked_ = false; }
  bool IsLocked() const { return locked_; }

  // Copies the source rectangle onto the destination rectangle of this surface, stretched to
  // the nearest source pixel when the sizes differ (16.16 steps); with the key flag, source
  // pixels in the source's colour key are skipped. False, with nothing copied, when either
  // surface is locked, the layouts differ, or a rectangle is empty or reaches outside its
  // surface.
  bool Blt(const SurfaceRect& destination, const NativeSurface& source, const SurfaceRect& sourceRect,
           bool useSourceKey);

 private:
  NativeSurface(int width, int height, int pitch, const SurfaceLayout& layout);

  int width_;
  int height_;
  int pitch_;
  SurfaceLayout layout_;
  std::unique_ptr<uint8_t[]> pixels_;
  std::optional<uint32_t> colourKey_;
  bool locked_ = false;
};

}  // namespace Platform
