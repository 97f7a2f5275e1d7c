/*
 * Keeps pictures in memory and copies rectangles between them without colour conversion, which is
 * why both surfaces must share a layout. Create admits only layouts and sizes that the later
 * arithmetic can handle. Blt checks everything first, then walks the destination rows while a
 * 16.16 position steps through the source, and picks a plain memory copy or CopyRow for the row.
 * Lock and Blt share locked_: a locked surface can be neither source nor destination.
 */
#include "platform/NativeSurface.h"

#include <bit>
#include <climits>
#include <cstring>
#include <vector>

namespace Platform {

namespace {

bool ChannelIsUsable(uint32_t mask, int bitsPerPixel) {
  if (mask == 0 || mask > 0xFFFFFF) return false;
  const int bits = std::popcount(mask);
  // Shifted down, one unbroken run of ones plus 1 is a power of two: 0x07E0 gives 0x3F, then 0x40,
  // with one bit set. A mask with a hole, such as 5, gives 6, with two.
  const bool contiguous = std::popcount((mask >> std::countr_zero(mask)) + 1) == 1;
  return contiguous && (bitsPerPixel == 32 ? bits == 8 : bits <= 8 && mask <= 0xFFFF);
}

bool InsideSurface(const SurfaceRect& rect, const NativeSurface& surface) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         rect.right <= surface.Width() && rect.bottom <= surface.Height();
}

// Copies one row of pixels of type P, stepping the source in 16.16.
template <class P>
void CopyRow(P* out, const P* in, int count, int64_t u, int64_t du, bool keyed, uint32_t colourBits, uint32_t key) {
  for (int i = 0; i < count; ++i, u += du) {
    const P pixel = in[u >> 16];
    // Only colour bits are compared, so unused bits in the pixel or the key cannot spoil a match;
    // the destination pixel stays as it was.
    if (keyed && (pixel & colourBits) == (key & colourBits)) continue;
    out[i] = pixel;
  }
}

}  // namespace

bool SurfaceLayout::IsUsable() const {
  if (bitsPerPixel != 16 && bitsPerPixel != 32) return false;
  if (!ChannelIsUsable(redMask, bitsPerPixel) || !ChannelIsUsable(greenMask, bitsPerPixel) ||
      !ChannelIsUsable(blueMask, bitsPerPixel)) {
    return false;
  }
  return (redMask & greenMask) == 0 && (redMask & blueMask) == 0 && (greenMask & blueMask) == 0;
}

std::shared_ptr<NativeSurface> NativeSurface::Create(int width, int height, const SurfaceLayout& layout) {
  if (!layout.IsUsable() || width <= 0 || height <= 0) return nullptr;
  // Rounds the row up to a multiple of 4: 3 pixels of 16 bits take 6 bytes, and the pitch becomes
  // 8.
  const int64_t pitch = (int64_t{width} * (layout.bitsPerPixel / 8) + 3) & ~int64_t{3};
  // The pitch is tested first, so the 64-bit product cannot overflow.
  if (pitch > INT_MAX || pitch * height > INT_MAX) return nullptr;
  return std::shared_ptr<NativeSurface>(new NativeSurface(width, height, static_cast<int>(pitch), layout));
}

NativeSurface::NativeSurface(int width, int height, int pitch, const SurfaceLayout& layout)
    : width_(width),
      height_(height),
      pitch_(pitch),
      layout_(layout),
      pixels_(std::make_unique<uint8_t[]>(static_cast<size_t>(pitch) * static_cast<size_t>(height))) {}

uint8_t* NativeSurface::Lock() {
  if (locked_) return nullptr;
  locked_ = true;
  return pixels_.get();
}

bool NativeSurface::Blt(const SurfaceRect& destination, const NativeSurface& source, const SurfaceRect& sourceRect,
                        bool useSourceKey) {
  if (locked_ || source.locked_ || !(layout_ == source.layout_) || !InsideSurface(destination, *this) ||
      !InsideSurface(sourceRect, source)) {
    return false;
  }
  const int width = destination.Width();
  const int height = destination.Height();
  // Rounded down, so the last step stays inside the source: 2 columns onto 4 give a step of
  // 0x8000, which reads columns 0, 0, 1, 1.
  const int64_t du = (int64_t{sourceRect.Width()} << 16) / width;
  const int64_t dv = (int64_t{sourceRect.Height()} << 16) / height;
  const bool keyed = useSourceKey && source.colourKey_.has_value();
  const uint32_t key = source.colourKey_.value_or(0);
  const size_t bytesPerPixel = layout_.bitsPerPixel / 8;

  // A copy within one surface reads from a snapshot of the source rows, so that rows written
  // first are not read again.
  std::vector<uint8_t> snapshot;
  const uint8_t* sourcePixels = source.pixels_.get();
  if (&source == this) {
    // The whole buffer is copied, so the row offsets below hold for the snapshot too.
    snapshot.assign(pixels_.get(), pixels_.get() + static_cast<size_t>(pitch_) * height_);
    sourcePixels = snapshot.data();
  }
  int64_t v = int64_t{sourceRect.top} << 16;
  for (int row = 0; row < height; ++row, v += dv) {
    uint8_t* out =
        pixels_.get() + static_cast<size_t>(destination.top + row) * pitch_ + destination.left * bytesPerPixel;
    const uint8_t* in = sourcePixels + static_cast<size_t>(v >> 16) * source.pitch_;
    if (!keyed && sourceRect.Width() == width) {
      // Unstretched and without a key, a row is copied as it is: the common case of painting.
      std::memcpy(out, in + static_cast<size_t>(sourceRect.left) * bytesPerPixel, width * bytesPerPixel);
      continue;
    }
    // The starting position carries the left edge, because the row pointer passed to CopyRow
    // begins at column 0.
    const int64_t u = int64_t{sourceRect.left} << 16;
    if (layout_.bitsPerPixel == 16) {
      CopyRow(reinterpret_cast<uint16_t*>(out), reinterpret_cast<const uint16_t*>(in), width, u, du, keyed,
              layout_.ColourBits(), key);
    } else {
      CopyRow(reinterpret_cast<uint32_t*>(out), reinterpret_cast<const uint32_t*>(in), width, u, du, keyed,
              layout_.ColourBits(), key);
    }
  }
  return true;
}

}  // namespace Platform
