// Rectangle fills, clearing, plain and anti-aliased lines and coverage spans on a memory
// image. The drawing context clips first, so the pixels touched lie inside the image.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/graphics/PixelRows.h"

namespace Lumo {

namespace {

int Trunc(double value) { return static_cast<int>(value); }

// The Bresenham walk both plain lines share, in doubles. It goes toward the increasing major
// coordinate, plots both end pixels, and ends early when a minor step leaves the box of the
// two end points. The lines differ only in the initial error and in how a pixel is plotted.
template <class Plot>
void WalkLine(double x1, double y1, double x2, double y2, bool fractionalStart, Plot plot) {
  const bool xMajor = std::fabs(x2 - x1) > std::fabs(y2 - y1);
  double startMajor = xMajor ? x1 : y1;
  double startMinor = xMajor ? y1 : x1;
  double endMajor = xMajor ? x2 : y2;
  double endMinor = xMajor ? y2 : x2;
  if (endMajor - startMajor < 0) {
    std::swap(startMajor, endMajor);
    std::swap(startMinor, endMinor);
  }
  const double minorDifference = endMinor - startMinor;
  const double m = std::fabs(minorDifference);
  const double bigM = endMajor - startMajor;
  const int minorStep = minorDifference < 0 ? -1 : 1;
  const double boxMinorLow = std::min(startMinor, endMinor);
  const double boxMinorHigh = std::max(startMinor, endMinor);

  int major = Trunc(startMajor);
  int minor = Trunc(startMinor);
  const auto plotAt = [&] { xMajor ? plot(major, minor) : plot(minor, major); };
  plotAt();
  const double twoM = std::trunc(2 * m);
  double error = std::trunc(2 * m - bigM);
  if (fractionalStart) error = std::trunc((startMinor - std::trunc(startMinor)) * twoM + error);
  const double minorStepError = std::trunc(2 * (m - bigM));
  for (int next = major + 1; next <= endMajor; ++next) {
    major = next;
    if (error < 1) {
      error += twoM;
    } else {
      minor += minorStep;
      error += minorStepError;
      if (major < startMajor || major > endMajor || minor < boxMinorLow || minor > boxMinorHigh) {
        return;
      }
    }
    plotAt();
  }
}

}  // namespace

void MemoryImage::FillArea(const IntRect& area, const RgbaColor& colour, int) {
  // The mode is not looked at: an additive fill on a memory image is a normal fill.
  uint32_t* pixels = AccessPixels();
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
  uint32_t* pixels = AccessPixels();
  const size_t width = PixelWidth();
  for (int row = 0; row < area.height; ++row) {
    PixelRows::Fill(pixels + (area.y + row) * width + area.x, area.width, 0u);
  }
  MarkPixelsChanged();
}

void MemoryImage::StrokeSegment(double x1, double y1, double x2, double y2,
                                const RgbaColor& colour, int mode) {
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
  if (mode == kBlendNormal) {
    DrawLineOver(x1, y1, x2, y2, colour);
  } else if (mode == kBlendAdditive) {
    DrawLineAdd(x1, y1, x2, y2, colour);
  }
  MarkPixelsChanged();
}

void MemoryImage::StrokeSmoothSegment(double x1, double y1, double x2, double y2,
                                      const RgbaColor& colour, int mode) {
  if (y1 == y2 || x1 == x2) {
    StrokeSegment(x1, y1, x2, y2, colour, mode);
    return;
  }
  // There is no additive anti-aliased line: a slanted one in mode 1 draws nothing.
  if (mode == kBlendNormal) DrawSmoothLineOver(x1, y1, x2, y2, colour);
  MarkPixelsChanged();
}

void MemoryImage::DrawLineOver(double x1, double y1, double x2, double y2,
                               const RgbaColor& colour) {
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
  const uint32_t q[3] = {premultiplied(colour.red), premultiplied(colour.green),
                         premultiplied(colour.blue)};
  WalkLine(x1, y1, x2, y2, true, [&](int x, int y) {
    uint32_t& pixel = pixels[y * width + x];
    if (alpha == 255) {
      pixel = PixelBlend::Pack(255, q[0], q[1], q[2]);
      return;
    }
    const auto over = [&](int i) { return q[i] + ((PixelBlend::Channel(pixel, i) * (256 - alpha) + 127) >> 8); };
    pixel = PixelBlend::Pack(255, over(0), over(1), over(2));
  });
}

void MemoryImage::DrawLineAdd(double x1, double y1, double x2, double y2,
                              const RgbaColor& colour) {
  uint32_t* pixels = AccessPixels();
  const size_t width = PixelWidth();
  const PixelBlend::AddFactors factors(colour);
  WalkLine(x1, y1, x2, y2, false, [&](int x, int y) {
    uint32_t& pixel = pixels[y * width + x];
    pixel = 0xFF000000u | PixelBlend::AddChannels(pixel, [&](int i) { return factors.k[i]; });
  });
}

void MemoryImage::DrawSmoothLineOver(double x1, double y1, double x2, double y2,
                                     const RgbaColor& colour) {
  uint32_t* pixels = AccessPixels();
  const int width = PixelWidth();
  const int height = PixelHeight();
  int ix1 = Trunc(x1), iy1 = Trunc(y1), ix2 = Trunc(x2), iy2 = Trunc(y2);
  if (iy1 > iy2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    std::swap(ix1, ix2);
    std::swap(iy1, iy2);
  }
  const int integerDx = ix2 - ix1;
  const int bigX = std::abs(integerDx);
  const int r = integerDx >= 0 ? 1 : -1;
  const int bigY = iy2 - iy1;
  const double sx = integerDx >= 0 ? x2 - x1 : -(x2 - x1);
  const double sy = y2 - y1;

  // 16.16 fraction of the way to the next minor pixel; compared unsigned, so a step that
  // goes backwards wraps and moves on as a forward step.
  uint32_t f = static_cast<uint32_t>(
      static_cast<int64_t>(std::fabs(y1 - std::trunc(y1)) * std::fabs(x1 - std::trunc(x1)) * 65536));
  const auto coverage = [&](uint32_t c) {
    return colour.alpha == 255 ? c : ((static_cast<uint32_t>(colour.alpha) + 1) * c) >> 8;
  };
  const auto mainCoverage = [&] { return coverage(255 - ((f >> 8) & 255)); };
  const auto neighbourCoverage = [&] { return coverage((f >> 8) & 255); };
  // A slope in real numbers can walk further than the integer end points; pixels past the
  // image's edge are not drawn.
  const auto draw = [&](int x, int y, uint32_t c) {
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    uint32_t& pixel = pixels[static_cast<size_t>(y) * width + x];
    pixel = PixelBlend::CoverWithColour(pixel, colour, c);
  };
  const auto stepOf = [](double ratio) {
    return static_cast<uint32_t>(static_cast<int64_t>(ratio * 65536));
  };

  int x = ix1;
  int y = iy1;
  draw(x, y, mainCoverage());
  if (bigX < bigY) {
    const uint32_t step = stepOf(sx / sy);
    for (int i = 0; i < bigY - 1; ++i) {
      f += step;
      if (f >= 0x10000) {
        x += r;
        f &= 0xFFFF;
      }
      ++y;
      draw(x, y, mainCoverage());
      if (x + r >= 0 && x + r < width) draw(x + r, y, neighbourCoverage());
    }
  } else if (bigX > 1) {
    const uint32_t step = stepOf(sy / sx);
    for (int i = 0; i < bigX - 1; ++i) {
      f += step;
      if (f >= 0x10000) {
        ++y;
        f &= 0xFFFF;
      }
      x += r;
      draw(x, y, mainCoverage());
      if (y < height - 1) draw(x, y + 1, neighbourCoverage());
    }
  }
  draw(ix2, iy2, mainCoverage());
}

void MemoryImage::FillCoverageSpans(const RowSpan* spans, int count, const RgbaColor& colour,
                                    int, const uint8_t* coverage, int originX, int originY,
                                    int pitch) {
  uint32_t* pixels = AccessPixels();
  const size_t width = PixelWidth();
  const uint32_t alpha = colour.alpha;
  for (int s = 0; s < count; ++s) {
    const RowSpan& span = spans[s];
    const uint8_t* cover =
        coverage + static_cast<ptrdiff_t>(span.y - originY) * pitch + (span.x - originX);
    uint32_t* out = pixels + span.y * width + span.x;
    for (int i = 0; i < span.width; ++i) {
      const uint32_t a = (alpha * (cover[i] + 1u)) >> 8;
      if (a != 0) out[i] = PixelBlend::CoverWithColour(out[i], colour, a);
    }
  }
  MarkPixelsChanged();
}

}  // namespace Lumo
