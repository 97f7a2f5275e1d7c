// Unscaled blits onto a memory image: source over with or without a tint, and saturating
// additive light. The fixed arithmetic of each path is in PixelBlend.h.
#include <algorithm>
#include <cstring>

#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/graphics/PixelRows.h"
#include "engine/graphics/SourcePixels.h"

namespace Lumo {

namespace {

// Applies blend(source pixel, destination pixel) to every pixel of the source rectangle
// placed at (x, y); mirrored reads each source row from its right end.
template <class Fetch, class Blend>
void BlendRect(uint32_t* destination, int destinationWidth, int x, int y, const Fetch& fetch, int sourceWidth,
               const IntRect& sourceRect, bool mirrored, Blend blend) {
  // Nothing is clipped here: the rectangle has to lie inside the source and, placed at (x, y),
  // inside the destination. A width or height of zero or less runs no loop and draws nothing.
  const int w = sourceRect.width;
  for (int row = 0; row < sourceRect.height; ++row) {
    // Offsets count pixels, not bytes, so the same value can index direct pixels or palette
    // indices through fetch. The row is widened before the multiplication to keep the product out
    // of int range limits.
    const size_t source = static_cast<size_t>(sourceRect.y + row) * sourceWidth + sourceRect.x;
    uint32_t* out = destination + static_cast<size_t>(y + row) * destinationWidth + x;
    if (mirrored) {
      // With a width of 4, output pixel 0 reads source + 3 and output pixel 3 reads source + 0;
      // the destination is still written left to right.
      for (int i = 0; i < w; ++i) out[i] = blend(fetch(source + (w - 1 - i)), out[i]);
    } else {
      for (int i = 0; i < w; ++i) out[i] = blend(fetch(source + i), out[i]);
    }
  }
}

// Source over an opaque destination, untinted, walking the source's alpha runs: opaque runs
// are copied and clear runs skipped without looking at their pixels.
template <class Fetch>
void OverOpaqueByRuns(uint32_t* destination, int destinationWidth, int x, int y, const Fetch& fetch, int sourceWidth,
                      const uint8_t* runs, const IntRect& sourceRect) {
  for (int row = 0; row < sourceRect.height; ++row) {
    const size_t source = static_cast<size_t>(sourceRect.y + row) * sourceWidth + sourceRect.x;
    uint32_t* out = destination + static_cast<size_t>(y + row) * destinationWidth + x;
    int done = 0;
    while (done < sourceRect.width) {
      // The mask is indexed like the picture, and an entry tells how far its run goes on from that
      // pixel, so a rectangle may start in the middle of a run.
      const size_t at = source + done;
      // A run may reach past the rectangle, so it is cut: an entry of 10 with 6 pixels left gives
      // 6. Entries are bytes, so 600 equal pixels take at least three passes. An entry must be at
      // least 1, because done advances by this length.
      const int length = std::min<int>(runs[at], sourceRect.width - done);
      // The first pixel's alpha decides for the whole run, which relies on the mask never joining
      // opaque, clear and translucent pixels. A translucent run may mix alphas, since its pixels
      // are blended one by one.
      const uint32_t alpha = fetch(at) >> 24;
      if (alpha == 255) {
        // Only the direct form has 32-bit words in memory to copy from; other forms must go
        // through fetch for each pixel. The test is made at compile time, since fetch.pixels need
        // not exist in them.
        if constexpr (std::is_same_v<Fetch, DirectFetch>) {
          std::memcpy(out + done, fetch.pixels + at, length * sizeof(uint32_t));
        } else {
          for (int i = 0; i < length; ++i) out[done + i] = fetch(at + i);
        }
      } else if (alpha != 0) {
        if constexpr (std::is_same_v<Fetch, DirectFetch>) {
          PixelRows::MixOntoOpaque(out + done, fetch.pixels + at, length);
        } else {
          for (int i = 0; i < length; ++i) {
            const uint32_t s = fetch(at + i);
            out[done + i] = 0xFF000000u | PixelBlend::MixColour(s, out[done + i], s >> 24);
          }
        }
      }
      done += length;
    }
  }
}

}  // namespace

void MemoryImage::BlitImage(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, int mode) {
  BlitUnscaled(source, x, y, sourceRect, colour, mode, false);
}

// Mirrored drawing uses the same arithmetic as the plain blit, reading each row backwards.
void MemoryImage::BlitImageFlipped(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                                   int mode) {
  BlitUnscaled(source, x, y, sourceRect, colour, mode, true);
}

void MemoryImage::BlitUnscaled(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                               int mode, bool mirrored) {
  // The source counts as drawn even when the checks below end the call without touching a pixel.
  source.MarkDrawn();
  auto* memorySource = dynamic_cast<MemoryImage*>(&source);
  // AccessPixels comes last so that an unsuitable source or mode does not make the destination
  // create its pixels. Past this line both helpers can rely on having them.
  if (!memorySource || (mode != kBlendNormal && mode != kBlendAdditive) || !AccessPixels()) return;
  if (mode == kBlendNormal) {
    BlitOver(*memorySource, x, y, sourceRect, colour, mirrored);
  } else {
    BlitAdd(*memorySource, x, y, sourceRect, colour, mirrored);
  }
  // This has to follow the blend, so that the forms derived from the old pixels are dropped once
  // the new ones are in place.
  MarkPixelsChanged();
}

void MemoryImage::BlitImageSubpixel(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                                    const RgbaColor& colour, int mode) {
  source.MarkDrawn();
  // An angle of zero turns the rotated draw into a plain one at a fractional position, so that
  // routine does all the clipping and blending.
  BlitImageRotated(source, x, y, sourceRect, clip, colour, mode, 0.0, 0.0f, 0.0f);
}

void MemoryImage::BlitOver(MemoryImage& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                           bool mirrored) {
  uint32_t* destination = AccessPixels();
  const int width = PixelWidth();
  const int sourceWidth = source.PixelWidth();
  const bool white = colour == kOpaqueWhite;
  // The quick blend keeps no destination alpha.
  const bool overOpaque = white && OpaqueToDrawOn();
  // Runs extend to the right from their pixel, so they cannot serve a mirrored row, which is read
  // leftwards. A null mask, whether not asked for or not built, leads to the per-pixel opaque
  // blend below.
  const uint8_t* runs = overOpaque && !mirrored ? source.BuildAlphaRuns() : nullptr;
  // The lambda is compiled for each fetch type, and the blend is chosen once per call, outside the
  // pixel loops.
  WithSourcePixels(source, [&](const auto& fetch) {
    const auto blend = [&](auto pixelBlend) {
      BlendRect(destination, width, x, y, fetch, sourceWidth, sourceRect, mirrored, pixelBlend);
    };
    if (runs) {
      OverOpaqueByRuns(destination, width, x, y, fetch, sourceWidth, runs, sourceRect);
    } else if (overOpaque) {
      blend(PixelBlend::OverOpaque);
    } else if (white) {
      blend(PixelBlend::OverWhite);
    } else if (colour.red == colour.green && colour.green == colour.blue) {
      // Equal channels need a single colour factor, taken from red: (128, 128, 128, 200) passes
      // 128 and 200. White that is not fully opaque also comes here, as it fails the white test.
      blend(PixelBlend::OverGrey{static_cast<uint32_t>(colour.red), static_cast<uint32_t>(colour.alpha)});
    } else {
      blend(PixelBlend::OverTinted{colour});
    }
  });
}

void MemoryImage::BlitAdd(MemoryImage& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                          bool mirrored) {
  uint32_t* destination = AccessPixels();
  const int width = PixelWidth();
  const int sourceWidth = source.PixelWidth();
  // HasAlpha may rescan a source that changed since its last scan, so the choice of blend below
  // follows its current pixels unless its flags are forced.
  const bool sourceHasAlpha = source.HasAlpha();
  WithSourcePixels(source, [&](const auto& fetch) {
    const auto blend = [&](auto pixelBlend) {
      BlendRect(destination, width, x, y, fetch, sourceWidth, sourceRect, mirrored, pixelBlend);
    };
    if (colour == kOpaqueWhite) {
      if (sourceHasAlpha) {
        blend(PixelBlend::AddWhiteWithAlpha);
      } else {
        blend(PixelBlend::AddWhiteOpaque);
      }
    } else if (sourceHasAlpha) {
      // The factors are worked out from the colour once and then reused for every pixel.
      blend(PixelBlend::AddTintedWithAlpha{PixelBlend::AddFactors(colour)});
    } else {
      blend(PixelBlend::AddTintedOpaque{PixelBlend::AddFactors(colour)});
    }
  });
}

}  // namespace Lumo
