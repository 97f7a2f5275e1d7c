// Rotated drawing onto a surface image: bilinear samples of the source blended straight into
// the locked surface, with packed routines for the common layouts.
#include "engine/graphics/DDImage.h"
#include "engine/graphics/FrameRenderer.h"
#include "engine/graphics/RotatedSampling.h"
#include "engine/graphics/SourcePixels.h"
#include "engine/graphics/SurfaceTarget.h"

namespace Lumo {

// The renderer and the software road leave early. On the surface road, RotatedBounds limits the
// work, ForEachSpan yields the row pieces to paint, WeighBlock samples the source for each pixel,
// and write blends that sample with the pixel already there.
void DDImage::BlitImageRotated(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                               const RgbaColor& colour, int mode, double angle, float centreX, float centreY) {
  source.MarkDrawn();
  RescanAlpha();
  if (IsDrawSurface3D()) {
    if (FrameRenderer* renderer = Renderer3D()) {
      renderer->BltRotated(source, x, y, clip, colour, mode, angle, centreX, centreY, sourceRect);
    }
    return;
  }
  if (NeedsSoftware()) {
    MemoryImage::BlitImageRotated(source, x, y, sourceRect, clip, colour, mode, angle, centreX, centreY);
    return;
  }
  RealRect bounds;
  if (!RotatedBounds(x, y, sourceRect, clip, angle, bounds, centreX, centreY)) return;
  auto* memorySource = dynamic_cast<MemoryImage*>(&source);
  if (!memorySource) {
    DropSoftwareCopies();
    return;
  }
  memorySource->RescanAlpha();
  SurfaceTarget target(*this);
  if (!target) return;

  const RotatedSampling::Steps steps = RotatedSampling::StepsOf(angle);
  const size_t sourcePitch = memorySource->PixelWidth();
  // Index of the rectangle's first pixel in the source's row-after-row pixels: a rectangle at (4,
  // 2) in a source 64 wide starts at 2 * 64 + 4 = 132.
  const size_t sourceOrigin = static_cast<size_t>(sourceRect.y) * sourcePitch + sourceRect.x;
  const bool white = colour == kOpaqueWhite;
  const bool additive = mode != kBlendNormal;
  const auto alpha = static_cast<uint32_t>(colour.alpha);
  const uint32_t greenMask = target.GreenMask();
  const bool rgbOrder = target.RgbOrder();

  // The two nested generic lambdas give the inner loop the kind of source and the pixel size as
  // types, so neither is looked up again per pixel.
  WithSourcePixels(*memorySource, [&](const auto& fetch) {
    target.ByDepth([&](auto pixel) {
      using P = decltype(pixel);
      constexpr bool k16 = sizeof(P) == 2;
      // The new pixel from the coverage a, the premultiplied sums c and the pixel d.
      const auto write = [&](uint32_t a, const uint32_t* c, uint32_t d) -> uint32_t {
        // Adding ignores the coverage a, because the sums are premultiplied. Red is cut to the
        // channel's width before the tint, the others after it, so rounding can differ. The sum
        // can pass the channel's range (20 + 15 = 35 in five bits) and goes through the clamp
        // table before the shift, or it would carry into the next channel.
        if (additive) {
          return target.EachChannel([&](const SurfaceChannel& ch, int i) {
            const uint32_t f = ColourChannel(colour, i) * alpha / 255;
            const uint32_t share = i == 0 ? ((c[i] >> (16 - ch.bits)) * f) >> 8 : (c[i] * f) >> (24 - ch.bits);
            return ch.clamp[share + ((d & ch.mask) >> ch.shift)] << ch.shift;
          });
        }
        const auto behind = [&](const SurfaceChannel& ch) { return (((d & ch.mask) * (256 - a)) >> 8) & ch.mask; };
        if (!white) {
          return target.EachChannel([&](const SurfaceChannel& ch, int i) {
            // The tint runs from 1 to 256, so a full channel loses nothing. Alpha is missing here
            // on purpose: WeighBlock has been given it for this case.
            const uint32_t t = ColourChannel(colour, i) + 1;
            const uint32_t share = i < 2 ? (c[i] * t) >> (24 - ch.bits) : ((c[i] >> 8) * t) >> (16 - ch.bits);
            return (share << ch.shift) + behind(ch);
          });
        }
        if (k16 && rgbOrder && (greenMask == 0x07E0 || greenMask == 0x03E0)) {
          const bool is565 = greenMask == 0x07E0;
          const uint32_t front = is565 ? ((c[0] >> 11) << 11) | ((c[1] >> 10) << 5) | (c[2] >> 11)
                                       : ((c[0] >> 11) << 10) | ((c[1] >> 11) << 5) | (c[2] >> 11);
          // Green sits in the upper half and red and blue in the lower, with gaps between them, so
          // one multiplication scales all three. The weight has 32 steps: a = 128 gives 128 >> 3 =
          // 16, half of the old pixel, and a = 0 gives 32, which keeps it exactly.
          const uint32_t spread = is565 ? Spread565(d) : Spread555(d);
          const uint32_t mask = is565 ? 0x07E0F81Fu : 0x03E07C1Fu;
          return front + Fold(((spread * ((256 - a) >> 3)) >> 5) & mask);
        }
        if (!k16 && rgbOrder) {
          uint32_t result = 0;
          for (int i = 0; i < 3; ++i) {
            // Red, green and blue sit at shifts 16, 8 and 0. With a sum of 0x4000, a = 64 and an
            // old value of 200, the channel becomes 64 + (200 * 192 >> 8) = 214.
            const int shift = 16 - 8 * i;
            result |= ((c[i] >> 8) + ((((d >> shift) & 0xFF) * (256 - a)) >> 8)) << shift;
          }
          return result;
        }
        return target.EachChannel(
            [&](const SurfaceChannel& ch, int i) { return ((c[i] >> (16 - ch.bits)) << ch.shift) + behind(ch); });
      };
      RotatedSampling::ForEachSpan(
          bounds, x, y, sourceRect, angle, centreX, centreY, [&](const RotatedSampling::Span& span) {
            P* out = target.Row<P>(span.y) + span.x0;
            for (int64_t i = span.first; i <= span.last; ++i) {
              // Positions have 16 fraction bits, so u = 0x28000 is column 2 and a half. They are
              // computed afresh from the span's start for each i, not summed up, and i counts from
              // x0 even when first is greater than 0.
              const int64_t u = span.u0 + i * steps.du;
              const int64_t v = span.v0 + i * steps.dv;
              const size_t topLeft =
                  sourceOrigin + static_cast<size_t>(v >> 16) * sourcePitch + static_cast<size_t>(u >> 16);
              const RotatedSampling::Weights weights =
                  RotatedSampling::WeighBlock(fetch, topLeft, sourcePitch, u, v, !additive && !white, alpha);
              out[i] = static_cast<P>(write(weights.Coverage(), weights.c, out[i]));
            }
          });
    });
  });
  DropSoftwareCopies();
}

}  // namespace Lumo
