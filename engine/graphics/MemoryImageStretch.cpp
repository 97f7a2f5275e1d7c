// Stretched drawing onto a memory image: a nearest-neighbour stretch and a smooth stretch
// that averages the covered source area when shrinking and interpolates between neighbours
// when enlarging.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/graphics/SourcePixels.h"

namespace Lumo {

namespace {

// One accumulator cell of the smooth stretch: blue, green, red, alpha. A channel reads back
// as its upper 16 bits.
struct Cell {
  // The horizontal weights of a cell add up to about 257 and the vertical ones to about 256, so a
  // full channel reaches 255 * 257 * 256, which fits 32 bits and reads back as 255. The spare unit
  // in 257 makes up for one lost to truncation: 255 * 256 * 256 still reads back as 255.
  uint32_t channel[4];
};

void AddWeighted(Cell& cell, uint32_t pixel, uint32_t weight) {
  cell.channel[0] += (pixel & 0xFF) * weight;
  cell.channel[1] += ((pixel >> 8) & 0xFF) * weight;
  cell.channel[2] += ((pixel >> 16) & 0xFF) * weight;
  cell.channel[3] += (pixel >> 24) * weight;
}

void AddWeighted(Cell& cell, const Cell& from, uint32_t weight) {
  for (int i = 0; i < 4; ++i) cell.channel[i] += from.channel[i] * weight;
}

// Source over with the stretch's own weights: the source weight E = Sa·255/A, each channel
// shifted down per term.
uint32_t StretchOver(uint32_t s, uint32_t d) {
  const uint32_t sA = s >> 24;
  // Leaving here also keeps Combine from dividing by zero when both pixels are clear.
  if (sA == 0) return d;
  const PixelBlend::Coverage c = PixelBlend::Combine(sA, d >> 24);
  const auto mix = [&](int i) {
    // Rounding each term down by itself can lose one: an opaque source channel of 200 has weight
    // 255 and comes out as 199 over black.
    return ((PixelBlend::Channel(d, i) * (256 - c.weight)) >> 8) + ((PixelBlend::Channel(s, i) * c.weight) >> 8);
  };
  return PixelBlend::Pack(c.alpha, mix(0), mix(1), mix(2));
}

}  // namespace

// Carries the clipping of the destination back to the source as a fractional area. With a source
// 100 wide at 0, a destination 50 wide at 10 and a clip from 20 to 40, the scale is 2, so the area
// starts at 20 and is 40 wide. An empty overlap returns before the divisions, with clipped already
// written.
bool MemoryImage::ClipScaledSource(const IntRect& sourceRect, const IntRect& clip, const IntRect& destination,
                                   RealRect& area, IntRect& clipped) {
  clipped = destination.Overlap(clip);
  if (clipped.width <= 0 || clipped.height <= 0) return false;
  const double sx = static_cast<double>(sourceRect.width) / destination.width;
  const double sy = static_cast<double>(sourceRect.height) / destination.height;
  area.x = sourceRect.x + (clipped.x - destination.x) * sx;
  area.y = sourceRect.y + (clipped.y - destination.y) * sy;
  area.width = sourceRect.width + (clipped.width - destination.width) * sx;
  area.height = sourceRect.height + (clipped.height - destination.height) * sy;
  return area.width > 0 && area.height > 0;
}

bool MemoryImage::ClipScaledSourceMirrored(const IntRect& sourceRect, const IntRect& clip, const IntRect& destination,
                                           RealRect& area, IntRect& clipped) {
  if (!ClipScaledSource(sourceRect, clip, destination, area, clipped)) return false;
  const double sx = static_cast<double>(sourceRect.width) / destination.width;
  // In a mirrored draw, what is cut off at the right of the destination is skipped at the left of
  // the source. In the example of ClipScaledSource the cut is 60 - 40 = 20, so the area starts at
  // 40 instead of 20.
  area.x = sourceRect.x + ((destination.x + destination.width) - (clipped.x + clipped.width)) * sx;
  return true;
}

void MemoryImage::BlitImageScaled(Image& source, const IntRect& destination, const IntRect& sourceRect,
                                  const IntRect& clip, const RgbaColor& colour, int mode, bool fast) {
  source.MarkDrawn();
  RealRect area;
  IntRect clipped;
  if (!ClipScaledSource(sourceRect, clip, destination, area, clipped)) return;
  if (fast) {
    StretchFast(source, clipped, area, colour, mode);
  } else {
    // The smooth stretch takes neither the colour nor the mode.
    StretchSmooth(source, clipped, area);
  }
}

// Mirrored stretching is always the nearest-neighbour stretch, as on surfaces.
void MemoryImage::BlitImageScaledFlipped(Image& source, const IntRect& destination, const IntRect& sourceRect,
                                         const IntRect& clip, const RgbaColor& colour, int mode, bool) {
  source.MarkDrawn();
  RealRect area;
  IntRect clipped;
  if (!ClipScaledSourceMirrored(sourceRect, clip, destination, area, clipped)) return;
  StretchFast(source, clipped, area, colour, mode, true);
}

// Steps through the source area by a fixed fraction per destination pixel and truncates to a
// texel: a step of 2 reads columns 0, 2, 4, a step of 0.5 reads 0, 0, 1, 1.
void MemoryImage::StretchFast(Image& source, const IntRect& clipped, const RealRect& area, const RgbaColor& colour, int,
                              bool mirrored) {
  source.MarkDrawn();
  auto* memorySource = dynamic_cast<MemoryImage*>(&source);
  if (!memorySource) {
    MarkPixelsChanged();
    return;
  }
  uint32_t* pixels = AccessPixels();
  if (!pixels) return;
  const size_t width = PixelWidth();
  const size_t sourceWidth = memorySource->PixelWidth();
  const double stepX = area.width / clipped.width;
  const double stepY = area.height / clipped.height;
  // The blend mode is not consulted: additive requests draw as normal ones. A tint uses the
  // tinted arithmetic of the plain blit.
  WithSourcePixels(*memorySource, [&](const auto& fetch) {
    // The blend is chosen once, outside the loops, and passed in as a callable.
    const auto stretch = [&](auto blend) {
      double y = area.y;
      for (int r = 0; r < clipped.height; ++r, y += stepY) {
        const size_t sourceRow = static_cast<size_t>(y) * sourceWidth;
        uint32_t* out = pixels + (clipped.y + r) * width + clipped.x;
        double u = area.x;
        for (int j = 0; j < clipped.width; ++j, u += stepX) {
          // Mirroring changes only the side written to; the source is still read from left to
          // right.
          uint32_t& d = out[mirrored ? clipped.width - 1 - j : j];
          d = blend(fetch(sourceRow + static_cast<size_t>(u)), d);
        }
      }
    };
    // White has to be tested first, because it would also pass the test for equal channels.
    if (colour == kOpaqueWhite) {
      stretch(StretchOver);
    } else if (colour.red == colour.green && colour.green == colour.blue) {
      stretch(PixelBlend::OverGrey{static_cast<uint32_t>(colour.red), static_cast<uint32_t>(colour.alpha)});
    } else {
      stretch(PixelBlend::OverTinted{colour});
    }
  });
  MarkPixelsChanged();
}

// Works in two passes: each source row is resized to the destination width in horizontal, then
// those rows are combined into destination rows in vertical, and only the finished cells are
// blended onto the image. Each axis chooses by itself between averaging and interpolating.
void MemoryImage::StretchSmooth(Image& source, const IntRect& clipped, const RealRect& area) {
  source.MarkDrawn();
  auto* memorySource = dynamic_cast<MemoryImage*>(&source);
  if (!memorySource) return;
  uint32_t* pixels = AccessPixels();
  if (!pixels) return;
  const int sourceWidth = memorySource->PixelWidth();
  const int sourceHeight = memorySource->PixelHeight();

  // The area is widened to whole source pixels: a start of 2.5 and a width of 3 give x0 = 2 and nx
  // = 4, columns 2 to 5. The limits below then keep the reads inside the source picture.
  int x0 = static_cast<int>(std::floor(area.x));
  int y0 = static_cast<int>(std::floor(area.y));
  int nx = static_cast<int>(std::ceil(area.x - x0 + area.width));
  int ny = static_cast<int>(std::ceil(area.y - y0 + area.height));
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  nx = std::min(nx, sourceWidth - x0);
  ny = std::min(ny, sourceHeight - y0);
  if (nx < 1 || ny < 1) return;

  const int w = clipped.width;
  const int h = clipped.height;
  const size_t rowCells = static_cast<size_t>(w) + 4;
  // Cell 1 is the first destination column and row 1 the first destination row; the extra
  // cells collect the parts of the first and last source pixels outside the area, so the
  // passes need no bounds tests.
  std::vector<Cell> horizontal(static_cast<size_t>(ny) * rowCells, Cell{});
  std::vector<Cell> vertical((static_cast<size_t>(h) + 4) * rowCells, Cell{});

  WithSourcePixels(*memorySource, [&](const auto& fetch) {
    for (int row = 0; row < ny; ++row) {
      const size_t sourceRow = static_cast<size_t>(y0 + row) * sourceWidth;
      Cell* cells = &horizontal[row * rowCells];
      if (w <= area.width) {
        // f is the width of one source pixel in cells. It is at most 1 here, so a pixel touches no
        // more than two cells, and t and t + f are its edges. Shrinking 3 columns to 2, the middle
        // pixel runs from 1.67 to 2.33 and gives a weight of 85 to cell 1 and to cell 2; with 171
        // from the first pixel, cell 1 holds 256.
        const double f = w / area.width;
        for (int i = 0; i < nx; ++i) {
          const uint32_t pixel = fetch(sourceRow + x0 + i);
          const double t = (x0 - area.x) * f + 1 + i * f;
          const int m = static_cast<int>(t);
          const int n = static_cast<int>(t + f);
          if (m == n) {
            AddWeighted(cells[m], pixel, static_cast<uint32_t>(f * 257));
          } else {
            AddWeighted(cells[m], pixel, static_cast<uint32_t>((n - t) * 257));
            AddWeighted(cells[n], pixel, static_cast<uint32_t>((t + f - n) * 257));
          }
        }
      } else {
        // An area under one pixel wide would step backwards; positions and weights are
        // held to the covered columns.
        const double step = w == 1 ? area.width : (area.width - 1) / (w - 1);
        const int lastColumn = x0 + nx - 1;
        for (int j = 0; j < w; ++j) {
          const double p = std::clamp(area.x + j * step, static_cast<double>(x0), static_cast<double>(lastColumn));
          const int k = static_cast<int>(p);
          // The right neighbour gets the rest of 257, so a must not exceed it or the unsigned
          // subtraction would wrap. At the last column both reads hit the same pixel, which then
          // has the full weight.
          const auto a = std::min<uint32_t>(static_cast<uint32_t>((1 - (p - k)) * 257), 257);
          AddWeighted(cells[j + 1], fetch(sourceRow + k), a);
          AddWeighted(cells[j + 1], fetch(sourceRow + std::min(k + 1, lastColumn)), 257 - a);
        }
      }
    }
  });

  if (h <= area.height) {
    const double f = h / area.height;
    for (int i = 0; i < ny; ++i) {
      // Same edge positions as in the horizontal pass, but for whole rows of cells, spare ones
      // included, and with weights out of 256.
      const double t = (y0 - area.y) * f + 1 + i * f;
      const int m = static_cast<int>(std::floor(t));
      const int n = static_cast<int>(std::floor(t + f));
      const Cell* from = &horizontal[i * rowCells];
      const auto add = [&](int row, uint32_t weight) {
        Cell* to = &vertical[row * rowCells];
        for (size_t c = 0; c < rowCells; ++c) AddWeighted(to[c], from[c], weight);
      };
      if (m == n) {
        add(m, static_cast<uint32_t>(f * 256));
      } else {
        add(m, static_cast<uint32_t>((n - t) * 256));
        add(n, static_cast<uint32_t>((t + f - n) * 256));
      }
    }
  } else {
    const double step = h == 1 ? area.height : (area.height - 1) / (h - 1);
    for (int r = 0; r < h; ++r) {
      // Rows of horizontal count from y0, so only the fraction of area.y is added, whereas the
      // horizontal pass works with absolute source columns.
      const double q = std::clamp((area.y - std::trunc(area.y)) + r * step, 0.0, static_cast<double>(ny - 1));
      const int k = static_cast<int>(q);
      const auto b = std::min<uint32_t>(static_cast<uint32_t>((1 - (q - k)) * 256), 256);
      const Cell* upper = &horizontal[k * rowCells];
      const Cell* lower = &horizontal[std::min(k + 1, ny - 1) * rowCells];
      Cell* to = &vertical[(r + 1) * rowCells];
      for (size_t c = 0; c < rowCells; ++c) {
        AddWeighted(to[c], upper[c], b);
        AddWeighted(to[c], lower[c], 256 - b);
      }
    }
  }

  const size_t width = PixelWidth();
  for (int r = 0; r < h; ++r) {
    // Skips the spare row and the spare cell in front of the picture.
    const Cell* cells = &vertical[(r + 1) * rowCells + 1];
    uint32_t* out = pixels + (clipped.y + r) * width + clipped.x;
    for (int j = 0; j < w; ++j) {
      const uint32_t a = cells[j].channel[3] >> 16;
      if (a == 0) continue;
      const uint32_t d = out[j];
      // Over-compositing that weighs the destination colour by 256 - a whatever its alpha.
      const auto mix = [&](int i) {
        // Cells run from blue to red and Channel from red to blue, hence 2 - i. With a = 128, a
        // destination of 100 and an average of 200 give 50 + 100 = 150.
        return ((PixelBlend::Channel(d, i) * (256 - a)) >> 8) + (((cells[j].channel[2 - i] >> 16) * a) >> 8);
      };
      const uint32_t dA = d >> 24;
      out[j] = PixelBlend::Pack(dA + (255 - dA) * a / 255, mix(0), mix(1), mix(2));
    }
  }
  MarkPixelsChanged();
}

}  // namespace Lumo
