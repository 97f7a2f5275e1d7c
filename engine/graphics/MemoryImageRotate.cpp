// Rotated drawing onto a memory image with bilinear sampling in 16.16 fixed point; sub-pixel
// placement is the same draw at angle 0.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/graphics/RotatedSampling.h"
#include "engine/graphics/SourcePixels.h"

namespace Lumo {

namespace {

// The coverage a (0..255) and the three colour values a sample contributes.
struct Sample {
  uint32_t coverage;
  // WriteOver expects these already multiplied by the coverage. Each must fit in a byte, since
  // Pack shifts the channels together without masking them.
  uint32_t value[3];  // red, green, blue
};

// Over-compositing of a premultiplied sample onto a non-premultiplied destination with its
// own alpha, returning non-premultiplied colour.
uint32_t WriteOver(const Sample& sample, uint32_t d) {
  const uint32_t a = sample.coverage;
  // Zero coverage has to leave here: over a clear destination it would make q zero and the
  // division below would fail.
  if (a == 0) return d;
  // Coverages of 251 to 255 count as opaque, so the destination drops out and the result has alpha
  // 255.
  if (a > 250) return PixelBlend::Pack(255, sample.value[0], sample.value[1], sample.value[2]);
  const uint32_t dA = d >> 24;
  // q is the resulting alpha plus one, and dividing by it turns the premultiplied sum back into
  // plain colour. Over a clear destination a coverage of 128 gives q = 128, so a premultiplied 64
  // comes out as 64 * 256 / 128 = 128.
  const uint32_t q = 256 - (((256 - dA) * (256 - a)) >> 8);
  const auto channel = [&](int i) {
    return ((((PixelBlend::Channel(d, i) * dA) >> 8) * (256 - a) + sample.value[i] * 256) / q) & 0xFF;
  };
  return PixelBlend::Pack(q - 1, channel(0), channel(1), channel(2));
}

// The coverage serves only to skip empty samples; its amount does not scale the values, which are
// added as they stand.
uint32_t WriteAdd(const Sample& sample, uint32_t d) {
  if (sample.coverage == 0) return d;
  return PixelBlend::AddChannels(d, [&](int i) { return sample.value[i]; });
}

}  // namespace

// Turns the corners of the drawn rectangle about (x + centreX, y + centreY) and cuts their
// bounding box to the clip. A small positive angle moves a point right of the centre towards
// smaller y. At a quarter turn, a 10 by 4 rectangle with centre (5, 2) covers x + 3 to x + 7 and y
// - 3 to y + 7. If nothing is left, bounds is not written.
bool MemoryImage::RotatedBounds(float x, float y, const IntRect& sourceRect, const IntRect& clip, double angle,
                                RealRect& bounds, float centreX, float centreY) {
  const auto c = static_cast<float>(std::cos(angle));
  const auto s = static_cast<float>(std::sin(angle));
  const auto w = static_cast<float>(sourceRect.width);
  const auto h = static_cast<float>(sourceRect.height);
  const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  float minX = 10000000.0f, minY = 10000000.0f, maxX = -10000000.0f, maxY = -10000000.0f;
  for (const auto& corner : corners) {
    const float dx = corner[0] - centreX;
    const float dy = corner[1] - centreY;
    const float px = x + centreX + c * dx + s * dy;
    const float py = y + centreY - s * dx + c * dy;
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
  const RealRect box =
      RealRect(minX, minY, maxX - minX, maxY - minY).Overlap(RealRect(clip.x, clip.y, clip.width, clip.height));
  if (box.width <= 0 || box.height <= 0) return false;
  bounds = box;
  return true;
}

// Goes from destination to source: each pixel of a span is traced back to a source position,
// sampled and blended. A source that is not a memory image is marked as drawn but draws nothing.
void MemoryImage::BlitImageRotated(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                                   const RgbaColor& colour, int mode, double angle, float centreX, float centreY) {
  source.MarkDrawn();
  RealRect bounds;
  if (!RotatedBounds(x, y, sourceRect, clip, angle, bounds, centreX, centreY)) return;
  auto* memorySource = dynamic_cast<MemoryImage*>(&source);
  if (!memorySource) return;

  const RotatedSampling::Steps steps = RotatedSampling::StepsOf(angle);
  uint32_t* pixels = AccessPixels();
  if (!pixels) return;
  const size_t width = PixelWidth();
  const size_t sourcePitch = memorySource->PixelWidth();
  const size_t sourceOrigin = static_cast<size_t>(sourceRect.y) * sourcePitch + sourceRect.x;
  const bool white = colour == kOpaqueWhite;
  const bool additive = mode != kBlendNormal;

  WithSourcePixels(*memorySource, [&](const auto& fetch) {
    const auto sample = [&](int64_t u, int64_t v) {
      // The upper bits of u and v pick the texel and the low 16 bits are the position inside it: u
      // = 0x28000 is column 2, halfway across.
      const size_t topLeft = sourceOrigin + static_cast<size_t>(v >> 16) * sourcePitch + static_cast<size_t>(u >> 16);
      // Only a tinted normal draw weighs the texels by the colour's alpha as well.
      const RotatedSampling::Weights weights = RotatedSampling::WeighBlock(
          fetch, topLeft, sourcePitch, u, v, !additive && !white, static_cast<uint32_t>(colour.alpha));
      Sample result{weights.Coverage(), {}};
      for (int ch = 0; ch < 3; ++ch) {
        const uint32_t sum = weights.c[ch];
        const auto tint = static_cast<uint32_t>(ch == 0 ? colour.red : ch == 1 ? colour.green : colour.blue);
        if (white) {
          result.value[ch] = sum >> 8;
        } else if (!additive) {
          // Adding 1 lets a tint of 255 multiply by a full 256. Red is rounded once, green and
          // blue twice: a sum of 51455 with tint 128 gives 101 in red but 100 in green.
          result.value[ch] = ch == 0 ? (sum * (tint + 1)) >> 16 : ((sum >> 8) * (tint + 1)) >> 8;
        } else {
          // The colour's alpha enters through this factor, as the weights leave it out for
          // additive draws. Here red is the channel rounded twice, the reverse of the normal
          // branch.
          const uint32_t factor = tint * static_cast<uint32_t>(colour.alpha) / 255;
          result.value[ch] = ch == 0 ? ((sum >> 8) * factor) >> 8 : (sum * factor) >> 16;
        }
      }
      return result;
    };
    RotatedSampling::ForEachSpan(bounds, x, y, sourceRect, angle, centreX, centreY,
                                 [&](const RotatedSampling::Span& span) {
                                   uint32_t* out = pixels + span.y * width + span.x0;
                                   // The span's last index is inclusive, and u0 and v0 belong to
                                   // index 0, not to span.first.
                                   for (int64_t i = span.first; i <= span.last; ++i) {
                                     const Sample result = sample(span.u0 + i * steps.du, span.v0 + i * steps.dv);
                                     out[i] = additive ? WriteAdd(result, out[i]) : WriteOver(result, out[i]);
                                   }
                                 });
  });
  MarkPixelsChanged();
}

}  // namespace Lumo
