// Rectangle fills and lines straight into a surface image's locked surface: opaque and
// translucent colour, additive light through the clamp tables, and the anti-aliased line.
#include "engine/graphics/DDImage.h"
#include "engine/graphics/LineWalk.h"
#include "engine/graphics/SurfaceTarget.h"

namespace Lumo {

namespace {

// Applies paint(destination pixel) to every pixel of the area.
template <class Paint>
void PaintArea(const SurfaceTarget& target, const IntRect& area, Paint paint) {
  // ByDepth passes a value only for its type: P becomes the surface's pixel type, so paint works
  // on 32-bit values and the cast cuts the result back to the pixel's size.
  target.ByDepth([&](auto pixel) {
    using P = decltype(pixel);
    // The area is not clipped here, so it has to lie inside the surface; a width or height of zero
    // or less paints nothing.
    for (int row = 0; row < area.height; ++row) {
      P* out = target.Row<P>(area.y + row) + area.x;
      for (int i = 0; i < area.width; ++i) out[i] = static_cast<P>(paint(static_cast<uint32_t>(out[i])));
    }
  });
}

// Additive light: each channel of the colour, weighed by its alpha and cut to the channel's
// bits, added to the destination's and saturated.
uint32_t AddLight(const SurfaceTarget& target, const RgbaColor& colour, uint32_t d) {
  const auto alpha = static_cast<uint32_t>(colour.alpha);
  return target.EachChannel([&](const SurfaceChannel& c, int i) {
    // With 5 bits, alpha 128 and a channel of 200: 128 * 200 / 255 = 100, shifted by 3 gives 12,
    // and a destination of 25 makes the index 37. Two full 5-bit channels reach 62, so the clamp
    // table has to cover twice the channel's maximum.
    return c.clamp[((alpha * ColourChannel(colour, i)) / 255 >> (8 - c.bits)) + ((d & c.mask) >> c.shift)] << c.shift;
  });
}

// The walk is given no surface size, unlike the one in SurfaceSmoothLineOver, so the caller passes
// ends that already lie inside the surface.
template <class P>
void PlotLine(const SurfaceTarget& target, double x1, double y1, double x2, double y2, auto paint) {
  LineWalk::WalkLine(x1, y1, x2, y2, true, [&](int x, int y) {
    P& pixel = target.Row<P>(y)[x];
    pixel = static_cast<P>(paint(static_cast<uint32_t>(pixel)));
  });
}

}  // namespace

void DDImage::SurfaceFillOver(const IntRect& area, const RgbaColor& colour) {
  SurfaceTarget target(*this);
  if (!target) return;
  const bool k16 = target.BitsPerPixel() == 16;
  const auto alpha = static_cast<uint32_t>(colour.alpha);
  if (alpha == 255) {
    const uint32_t value = target.EachChannel([&](const SurfaceChannel& c, int i) {
      // On 16 bits the extra 1 turns 255 into 256, so a full channel yields the whole mask.
      // Without it red would give 0xF800 * 255 >> 8 = 0xF708, which the mask cuts to 0xF000, one
      // step short.
      const uint32_t channel = ColourChannel(colour, i) + (k16 ? 1 : 0);
      return ((c.mask * channel) >> 8) & c.mask;
    });
    PaintArea(target, area, [value](uint32_t) { return value; });
    return;
  }
  const uint32_t rounding = k16 ? 128 : 127;
  // The colour's part is the same for the whole area, so it is worked out once. On 32 bits, alpha
  // 128 and a channel of 200 give (25600 + 127 >> 8) + 1 = 101, then 255 * 101 >> 8 = 100.
  const uint32_t share = target.EachChannel([&](const SurfaceChannel& c, int i) {
    return ((c.mask * (((alpha * ColourChannel(colour, i) + rounding) >> 8) + 1)) >> 8) & c.mask;
  });
  PaintArea(target, area, [&](uint32_t d) {
    return share + target.EachChannel([&](const SurfaceChannel& c, int) {
      // The destination keeps 256 - alpha parts of 256: 200 under alpha 128 leaves 100. Both parts
      // are rounded down so that their sum stays within the channel and the plain addition carries
      // nothing into its neighbour.
      return ((((d & c.mask) * (256 - alpha)) + (k16 ? c.mask : 0)) >> 8) & c.mask;
    });
  });
}

void DDImage::SurfaceFillAdd(const IntRect& area, const RgbaColor& colour) {
  SurfaceTarget target(*this);
  if (!target) return;
  PaintArea(target, area, [&](uint32_t d) { return AddLight(target, colour, d); });
}

void DDImage::SurfaceLineOver(double x1, double y1, double x2, double y2, const RgbaColor& colour) {
  SurfaceTarget target(*this);
  if (!target) return;
  const auto alpha = static_cast<uint32_t>(colour.alpha);
  target.ByDepth([&](auto pixel) {
    using P = decltype(pixel);
    if (alpha == 255) {
      const uint32_t value = target.EachChannel([&](const SurfaceChannel& c, int i) {
        // Rounds by half the mask instead of SurfaceFillOver's extra 1, so the same colour can
        // differ by a step between a line and a fill: a 5-bit channel at 255 is 30 here and 31
        // there.
        return (((c.mask >> 1) + c.mask * ColourChannel(colour, i)) >> 8) & c.mask;
      });
      PlotLine<P>(target, x1, y1, x2, y2, [value](uint32_t) { return value; });
      return;
    }
    const uint32_t share = target.EachChannel([&](const SurfaceChannel& c, int i) {
      return (((c.mask >> 1) + c.mask * ((alpha * ColourChannel(colour, i) + 128) >> 8)) >> 8) & c.mask;
    });
    PlotLine<P>(target, x1, y1, x2, y2, [&](uint32_t d) {
      return share + target.EachChannel([&](const SurfaceChannel& c, int) {
        // Alpha 0 leaves the pixel as it was: (127 + 200 * 256) >> 8 is 200 again.
        return (((c.mask >> 1) + (d & c.mask) * (256 - alpha)) >> 8) & c.mask;
      });
    });
  });
}

void DDImage::SurfaceLineAdd(double x1, double y1, double x2, double y2, const RgbaColor& colour) {
  SurfaceTarget target(*this);
  if (!target) return;
  target.ByDepth([&](auto pixel) {
    PlotLine<decltype(pixel)>(target, x1, y1, x2, y2, [&](uint32_t d) { return AddLight(target, colour, d); });
  });
}

void DDImage::SurfaceSmoothLineOver(double x1, double y1, double x2, double y2, const RgbaColor& colour) {
  SurfaceTarget target(*this);
  if (!target) return;
  // The colour at full strength; its alpha enters later, through SmoothLineWeight, together with
  // each pixel's coverage.
  const uint32_t value = target.EachChannel(
      [&](const SurfaceChannel& c, int i) { return ((c.mask * ColourChannel(colour, i)) >> 8) & c.mask; });
  const uint32_t greenMask = target.GreenMask();
  target.ByDepth([&](auto pixel) {
    using P = decltype(pixel);
    const auto blend = [&](uint32_t d, uint32_t w) -> uint32_t {
      if constexpr (sizeof(P) == 4) {
        // Red and blue share one multiplication. The weights add up to 256, so each byte's product
        // stays within 16 bits; w must not exceed 256. A byte of 200 over 100 with w = 64 gives
        // 12800 + 19200 = 32000, and 125 after the shift.
        const uint32_t rb = (value & 0xFF00FF) * w + (d & 0xFF00FF) * (256 - w);
        const uint32_t g = (value & 0xFF00) * w + (d & 0xFF00) * (256 - w);
        return ((rb & 0xFF00FF00u) | (g & 0x00FF0000u)) >> 8;
      } else {
        if (greenMask == 0x07E0 || greenMask == 0x03E0) {
          const bool is565 = greenMask == 0x07E0;
          const auto spread = [is565](uint32_t v) { return is565 ? Spread565(v) : Spread555(v); };
          const uint32_t mask = is565 ? 0x07E0F81Fu : 0x03E07C1Fu;
          // The weights drop to 32nds and may add up to less than 32: w = 100 gives 12 and 19.
          // They never exceed 32, so adding the two folded halves cannot carry between channels.
          return Fold(((spread(value) * (w >> 3)) >> 5) & mask) + Fold(((spread(d) * ((256 - w) >> 3)) >> 5) & mask);
        }
        return target.EachChannel([&](const SurfaceChannel& c, int) {
          return ((((d & c.mask) * (256 - w)) + (value & c.mask) * w) >> 8) & c.mask;
        });
      }
    };
    LineWalk::WalkSmoothLine(x1, y1, x2, y2, PixelWidth(), PixelHeight(), [&](int x, int y, uint32_t coverage) {
      P& out = target.Row<P>(y)[x];
      out = static_cast<P>(blend(out, SmoothLineWeight(coverage, colour.alpha)));
    });
  });
}

void DDImage::SurfaceSmoothLineAdd(double, double, double, double, const RgbaColor&) {}

}  // namespace Lumo
