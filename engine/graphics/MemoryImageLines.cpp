// Rectangle fills, clearing, plain and anti-aliased lines and coverage spans on a memory
// image. The drawing context clips first, so the pixels touched lie inside the image.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/graphics/LineWalk.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/graphics/PixelRows.h"

namespace Lumo {

using LineWalk::Trunc;

void MemoryImage::FillArea(const IntRect& area, const RgbaColor& colour, int) {
  // The mode is not looked at: an additive fill on a memory image is a normal fill.
  // An empty or inverted area covers nothing; a negative size must not become a run length.
  if (area.width <= 0 || area.height <= 0) return;
  uint32_t* pixels = AccessPixels();
  if (!pixels) return;
  const size_t width = PixelWidth();
  // Whole rows are one run of pixels.
  const bool wholeRows = area.x == 0 && static_cast<size_t>(area.width) == width;
  const int runs = wholeRows ? 1 : area.height;
  const size_t runLength = wholeRows ? width * area.height : area.width;
  for (int run = 0; run < runs; ++run) {
    uint32_t* out = pixels + (area.y + run) * width + area.x;
    if (colour.alpha == 255) {
      PixelRows::Fill(out, runLength, colour.ToPacked());
    } else {
      PixelRows::CoverWithColour(out, runLength, colour);
    }
  }
  MarkPixelsChanged();
}

void MemoryImage::ZeroArea(const IntRect& area) {
  if (area.width <= 0 || area.height <= 0) return;
  uint32_t* pixels = AccessPixels();
  if (!pixels) return;
  const size_t width = PixelWidth();
  for (int row = 0; row < area.height; ++row) {
    PixelRows::Fill(pixels + (area.y + row) * width + area.x, area.width, 0u);
  }
  MarkPixelsChanged();
}

void MemoryImage::StrokeSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) {
  if (y1 == y2) {
    const int left = Trunc(std::min(x1, x2));
    FillArea({left, Trunc(y1), Trunc(std::max(x1, x2)) - left + 1, 1}, colour, mode);
    return;
  }
  if (x1 == x2) {
    const int top = Trunc(std::min(y1, y2));
    FillArea({Trunc(x1), top, 1, Trunc(std::max(y1, y2)) - top + 1}, colour, mode);
    return;
  }
  if (!AccessPixels()) return;
  if (mode == kBlendNormal) {
    DrawLineOver(x1, y1, x2, y2, colour);
  } else if (mode == kBlendAdditive) {
    DrawLineAdd(x1, y1, x2, y2, colour);
  }
  MarkPixelsChanged();
}

void MemoryImage::StrokeSmoothSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) {
  if (y1 == y2 || x1 == x2) {
    StrokeSegment(x1, y1, x2, y2, colour, mode);
    return;
  }
  if (!AccessPixels()) return;
  // There is no additive anti-aliased line: a slanted one in mode 1 draws nothing.
  if (mode == kBlendNormal) DrawSmoothLineOver(x1, y1, x2, y2, colour);
  MarkPixelsChanged();
}

void MemoryImage::DrawLineOver(double x1, double y1, double x2, double y2, const RgbaColor& colour) {
  uint32_t* pixels = AccessPixels();
  const size_t width = PixelWidth();
  const uint32_t alpha = colour.alpha;
  // Every plotted pixel ends opaque; an opaque colour replaces it, a translucent one is
  // premultiplied and laid over it.
  const auto premultiplied = [&](int channel) {
    const uint32_t c = static_cast<uint32_t>(channel);
    const uint32_t p = alpha == 255 ? c : (alpha * c + 128) >> 8;
    return (p * 255 + 127) >> 8;
  };
  const uint32_t q[3] = {premultiplied(colour.red), premultiplied(colour.green), premultiplied(colour.blue)};
  LineWalk::WalkLine(x1, y1, x2, y2, true, [&](int x, int y) {
    uint32_t& pixel = pixels[y * width + x];
    if (alpha == 255) {
      pixel = PixelBlend::Pack(255, q[0], q[1], q[2]);
      return;
    }
    const auto over = [&](int i) { return q[i] + ((PixelBlend::Channel(pixel, i) * (256 - alpha) + 127) >> 8); };
    pixel = PixelBlend::Pack(255, over(0), over(1), over(2));
  });
}

void MemoryImage::DrawLineAdd(double x1, double y1, double x2, double y2, const RgbaColor& colour) {
  uint32_t* pixels = AccessPixels();
  const size_t width = PixelWidth();
  const PixelBlend::AddFactors factors(colour);
  LineWalk::WalkLine(x1, y1, x2, y2, false, [&](int x, int y) {
    uint32_t& pixel = pixels[y * width + x];
    pixel = 0xFF000000u | PixelBlend::AddChannels(pixel, [&](int i) { return factors.k[i]; });
  });
}

void MemoryImage::DrawSmoothLineOver(double x1, double y1, double x2, double y2, const RgbaColor& colour) {
  uint32_t* pixels = AccessPixels();
  const size_t width = PixelWidth();
  LineWalk::WalkSmoothLine(x1, y1, x2, y2, PixelWidth(), PixelHeight(), [&](int x, int y, uint32_t coverage) {
    uint32_t& pixel = pixels[y * width + x];
    pixel = PixelBlend::CoverWithColour(pixel, colour, SmoothLineWeight(coverage, colour.alpha));
  });
}

void MemoryImage::FillCoverageSpans(const RowSpan* spans, int count, const RgbaColor& colour, int,
                                    const uint8_t* coverage, int originX, int originY, int pitch) {
  uint32_t* pixels = AccessPixels();
  if (!pixels) return;
  const size_t width = PixelWidth();
  const uint32_t alpha = colour.alpha;
  for (int s = 0; s < count; ++s) {
    const RowSpan& span = spans[s];
    const uint8_t* cover = coverage + static_cast<ptrdiff_t>(span.y - originY) * pitch + (span.x - originX);
    uint32_t* out = pixels + span.y * width + span.x;
    for (int i = 0; i < span.width; ++i) {
      const uint32_t a = (alpha * (cover[i] + 1u)) >> 8;
      if (a != 0) out[i] = PixelBlend::CoverWithColour(out[i], colour, a);
    }
  }
  MarkPixelsChanged();
}

}  // namespace Lumo
