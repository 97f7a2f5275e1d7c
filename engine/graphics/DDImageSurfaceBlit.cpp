// Blits straight into a surface image's locked surface: source over from the premultiplied
// native copy walked by its alpha runs, tinted, additive through the clamp tables, mirrored,
// a volatile source blended from its ARGB pixels, and the copy between two surfaces.
#include <algorithm>
#include <type_traits>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/NativeDisplay.h"
#include "engine/graphics/PixelBlend.h"
#include "engine/graphics/PixelRows.h"
#include "engine/graphics/SourcePixels.h"
#include "engine/graphics/SurfaceTarget.h"

namespace Lumo {

namespace {

// Cuts each row of the source rectangle into its runs by the run-length mask:
// visit(row, at, done, length) for the run starting at source index at, done pixels into the row.
template <class Visit>
void ForEachRun(const IntRect& sourceRect, size_t sourceWidth, const uint8_t* runs, Visit visit) {
  const int w = sourceRect.width;
  for (int row = 0; row < sourceRect.height; ++row) {
    const size_t start = static_cast<size_t>(sourceRect.y + row) * sourceWidth + sourceRect.x;
    int done = 0;
    while (done < w) {
      const size_t at = start + done;
      const int length = std::min<int>(runs[at], w - done);
      visit(row, at, done, length);
      done += length;
    }
  }
}

// Walks the source rectangle by its run-length mask: the first pixel of each run decides
// whether the whole run is skipped; every other pixel gets draw(native, destination pixel).
// Mirrored, the source's first column lands at the right end.
template <class P, class Fetch, class Skip, class Draw>
void WalkRuns(const SurfaceTarget& target, int x, int y, const IntRect& sourceRect, size_t sourceWidth,
              const uint8_t* runs, const Fetch& native, bool mirrored, Skip skip, Draw draw) {
  const int w = sourceRect.width;
  ForEachRun(sourceRect, sourceWidth, runs, [&](int row, size_t at, int done, int length) {
    if (skip(native(at))) return;
    P* out = target.Row<P>(y + row) + x;
    for (int i = 0; i < length; ++i) {
      P& pixel = out[mirrored ? w - 1 - done - i : done + i];
      pixel = static_cast<P>(draw(native(at + i), static_cast<uint32_t>(pixel)));
    }
  });
}

// Walks the source rectangle of a native copy on a 32-bit surface by its run-length mask,
// leaving out the clear runs: draw(out, native, count, opaque) gets each other run whole, in
// the order it lands on the surface, so that its pixels can go several at a time. A run read
// through a colour table or mirrored is first laid out in that order.
template <class Fetch, class Draw>
void WalkDrawnRuns(const SurfaceTarget& target, int x, int y, const IntRect& sourceRect, size_t sourceWidth,
                   const uint8_t* runs, const Fetch& native, bool mirrored, Draw draw) {
  constexpr bool direct = std::is_same_v<Fetch, DirectFetch>;
  // A run is never longer than the mask's byte can count.
  uint32_t laidOut[255];
  const int w = sourceRect.width;
  ForEachRun(sourceRect, sourceWidth, runs, [&](int row, size_t at, int done, int length) {
    const uint32_t alpha = native(at) >> 24;
    if (alpha == 0) return;
    const uint32_t* from = laidOut;
    if constexpr (direct) {
      if (!mirrored) from = native.pixels + at;
    }
    if (from == laidOut && mirrored) {
      for (int i = 0; i < length; ++i) laidOut[length - 1 - i] = native(at + i);
    } else if (from == laidOut) {
      for (int i = 0; i < length; ++i) laidOut[i] = native(at + i);
    }
    uint32_t* out = target.Row<uint32_t>(y + row) + x;
    draw(out + (mirrored ? w - done - length : done), from, static_cast<size_t>(length), alpha == 255);
  });
}

// True when every colour channel of the surface is a byte, as the row routines take it.
bool ByteChannels(const SurfaceTarget& target) {
  return target.BitsPerPixel() == 32 && target.Channel(0).bits == 8 && target.Channel(1).bits == 8 &&
         target.Channel(2).bits == 8;
}

// The tint factors: each colour channel weighed by the colour's alpha.
struct Tint {
  uint32_t k[3];
  uint32_t alpha;
  explicit Tint(const RgbaColor& colour) : alpha(static_cast<uint32_t>(colour.alpha)) {
    for (int i = 0; i < 3; ++i) k[i] = ColourChannel(colour, i) * alpha / 255;
  }
  bool IsGrey() const { return k[0] == k[1] && k[1] == k[2]; }
};

}  // namespace

void DDImage::SurfaceBlitOver(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour) {
  source.MarkDrawn();
  auto* memorySource = dynamic_cast<MemoryImage*>(&source);
  if (!memorySource) return;
  SurfaceTarget target(*this);
  if (!target) return;
  auto* surfaceSource = dynamic_cast<DDImage*>(&source);
  const bool sourceOnSurface = surfaceSource && surfaceSource->HasSurface();
  const bool white = colour == kOpaqueWhite;

  if (memorySource->IsVolatile() && !sourceOnSurface && white) {
    // Often-changing pixels are blended straight from ARGB, building no cache.
    const uint32_t greenMask = target.GreenMask();
    const size_t sourceWidth = memorySource->PixelWidth();
    WithSourcePixels(*memorySource, [&](const auto& fetch) {
      target.ByDepth([&](auto pixel) {
        using P = decltype(pixel);
        const auto blend = [&](uint32_t s, uint32_t d) -> uint32_t {
          const uint32_t a = s >> 24;
          if constexpr (sizeof(P) == 2) {
            if (target.RgbOrder() && greenMask == 0x07E0) {
              const uint32_t dd = Spread565(d);
              const uint32_t ss = ((s & 0xFC00) << 11) | ((s >> 3) & 0x1F) | ((s >> 8) & 0xF800);
              return Fold((dd + (((ss - dd) * (s >> 27)) >> 5)) & 0x07E0F81Fu);
            }
            if (target.RgbOrder() && greenMask == 0x03E0) {
              const uint32_t dd = Spread555(d);
              const uint32_t ss = ((s >> 3) & 0x1F) | ((s >> 9) & 0x7C00) | ((s & 0xF800) << 10);
              return Fold((dd + (((ss - dd) * (s >> 27)) >> 5)) & 0x03E07C1Fu);
            }
            return target.EachChannel([&](const SurfaceChannel& c, int i) {
              const uint32_t c8 = PixelBlend::Channel(s, i);
              return ((((d & c.mask) * (256 - a)) + ((c8 * a * c.mask) >> 8) + (c.mask >> 1)) >> 8) & c.mask;
            });
          }
          if (target.RgbOrder()) {
            const uint32_t rb = ((d & 0xFF00FF) + ((((s & 0xFF00FF) - (d & 0xFF00FF)) * a) >> 8)) & 0xFF00FF;
            const uint32_t g = ((d & 0xFF00) + ((((s & 0xFF00) - (d & 0xFF00)) * a) >> 8)) & 0xFF00;
            return rb | g;
          }
          return target.EachChannel([&](const SurfaceChannel& c, int i) {
            const uint32_t c8 = PixelBlend::Channel(s, i);
            return ((((d & c.mask) * (256 - a)) + c.mask * ((c8 * a) >> 8) + (c.mask >> 1)) >> 8) & c.mask;
          });
        };
        for (int row = 0; row < sourceRect.height; ++row) {
          const size_t start = static_cast<size_t>(sourceRect.y + row) * sourceWidth + sourceRect.x;
          P* out = target.Row<P>(y + row) + x;
          for (int i = 0; i < sourceRect.width; ++i) out[i] = static_cast<P>(blend(fetch(start + i), out[i]));
        }
      });
    });
    return;
  }

  if (!memorySource->HasAlpha() && white && sourceOnSurface) {
    CopyBetweenSurfaces(*surfaceSource->Surface(), {x, y, x + sourceRect.width, y + sourceRect.height},
                        {sourceRect.x, sourceRect.y, sourceRect.x + sourceRect.width, sourceRect.y + sourceRect.height},
                        memorySource->HasTransparency());
    return;
  }

  if (!memorySource->HasAlpha() && white) {
    // Opaque or keyed: the native values are copied, fully transparent ones left out.
    const bool keyed = memorySource->HasTransparency();
    const size_t sourceWidth = memorySource->PixelWidth();
    WithNativePixels(*memorySource, display_, [&](const auto& native) {
      // Decided here, where the fetch is the template's own parameter: inside the row loop's
      // lambda the fetch's type is already fixed, and a discarded branch that reads its pixels
      // would still be checked against a palette fetch.
      constexpr bool kDirect = std::is_same_v<std::decay_t<decltype(native)>, DirectFetch>;
      target.ByDepth([&](auto pixel) {
        using P = decltype(pixel);
        for (int row = 0; row < sourceRect.height; ++row) {
          const size_t start = static_cast<size_t>(sourceRect.y + row) * sourceWidth + sourceRect.x;
          P* out = target.Row<P>(y + row) + x;
          if constexpr (kDirect) {
            if constexpr (sizeof(P) == 4) {
              // Whole rows of a 32-bit frame go four pixels at a time: a board's tiles are keyed.
              const auto width = static_cast<size_t>(sourceRect.width);
              if (keyed) {
                PixelRows::KeyedCopy(out, native.pixels + start, width);
              } else {
                PixelRows::Copy(out, native.pixels + start, width);
              }
              continue;
            }
          }
          for (int i = 0; i < sourceRect.width; ++i) {
            const uint32_t n = native(start + i);
            if (!keyed || n >> 24 != 0) out[i] = static_cast<P>(n);
          }
        }
      });
    });
    return;
  }

  BlitByRuns(*memorySource, x, y, sourceRect, colour, false);
}

void DDImage::SurfaceFlippedBlitOver(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour) {
  source.MarkDrawn();
  if (auto* memorySource = dynamic_cast<MemoryImage*>(&source))
    BlitByRuns(*memorySource, x, y, sourceRect, colour, true);
}

void DDImage::BlitByRuns(MemoryImage& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                         bool mirrored) {
  SurfaceTarget target(*this);
  if (!target) return;
  const uint8_t* runs = source.BuildAlphaRuns();
  if (!runs) return;
  const bool white = colour == kOpaqueWhite;
  const Tint tint(colour);
  const uint32_t greenMask = target.GreenMask();
  const size_t sourceWidth = source.PixelWidth();
  const auto clear = [](uint32_t n) { return n < 0x01000000u; };

  const PixelBlend::NativeGreyOver grey{tint.k[0], tint.alpha};

  if (ByteChannels(target) && (white || tint.IsGrey())) {
    // The common frame: whole runs go through the row routines.
    WithNativePixels(source, display_, [&](const auto& native) {
      WalkDrawnRuns(target, x, y, sourceRect, sourceWidth, runs, native, mirrored,
                    [&](uint32_t* out, const uint32_t* from, size_t count, bool opaque) {
                      if (!white) {
                        PixelRows::NativeGreyOver(out, from, count, grey, opaque);
                      } else if (opaque) {
                        PixelRows::Copy(out, from, count);
                      } else {
                        PixelRows::NativeOver(out, from, count);
                      }
                    });
    });
    return;
  }

  WithNativePixels(source, display_, [&](const auto& native) {
    target.ByDepth([&](auto pixel) {
      using P = decltype(pixel);
      constexpr bool k16 = sizeof(P) == 2;
      const auto walk = [&](auto draw) {
        WalkRuns<P>(target, x, y, sourceRect, sourceWidth, runs, native, mirrored, clear, draw);
      };
      // The opaque class alone keeps its shortcut: with a translucent colour it blends like
      // the partial class with an alpha of 255.
      const bool opaqueShortcut = tint.alpha == 255;

      if (white) {
        if (k16 && (greenMask == 0x07E0 || greenMask == 0x03E0)) {
          const bool is565 = greenMask == 0x07E0;
          walk([&](uint32_t n, uint32_t d) {
            const uint32_t a = n >> 24;
            if (a == 255) return n;
            const uint32_t spread = is565 ? Spread565(d) : Spread555(d);
            const uint32_t mask = is565 ? 0x07E0F81Fu : 0x03E07C1Fu;
            return Fold(((((256 - a) >> 3) * spread) >> 5) & mask) + n;
          });
        } else if (k16) {
          walk([&](uint32_t n, uint32_t d) {
            const uint32_t a = n >> 24;
            if (a == 255) return n;
            return n + target.EachChannel(
                           [&](const SurfaceChannel& c, int) { return (((d & c.mask) * (256 - a)) >> 8) & c.mask; });
          });
        } else {
          walk(PixelBlend::NativeOver);
        }
        return;
      }

      const uint32_t ca = tint.alpha;
      if (tint.IsGrey() && k16 && (greenMask == 0x07E0 || greenMask == 0x03E0)) {
        const bool is565 = greenMask == 0x07E0;
        const uint32_t mask = is565 ? 0x07E0F81Fu : 0x03E07C1Fu;
        const uint32_t k5 = tint.k[0] >> 3;
        const auto spread = [is565](uint32_t v) { return is565 ? Spread565(v & 0xFFFF) : Spread555(v & 0xFFFF); };
        walk([&](uint32_t n, uint32_t d) {
          const uint32_t a = n >> 24;
          if (a == 255 && opaqueShortcut) return Fold(((spread(n) * k5) >> 5) & mask);
          return Fold(((spread(n) * k5 + spread(d) * ((256 - a * ca / 255) >> 3)) >> 5) & mask);
        });
      } else if (tint.IsGrey() && !k16) {
        walk(grey);
      } else {
        walk([&](uint32_t n, uint32_t d) {
          const uint32_t a = n >> 24;
          if (a == 255 && opaqueShortcut) {
            return target.EachChannel(
                [&](const SurfaceChannel& c, int i) { return (((n & c.mask) * tint.k[i]) >> 8) & c.mask; });
          }
          const uint32_t w = 256 - a * ca / 255;
          return target.EachChannel([&](const SurfaceChannel& c, int i) {
            return ((((d & c.mask) * w) + (n & c.mask) * tint.k[i]) >> 8) & c.mask;
          });
        });
      }
    });
  });
}

void DDImage::SurfaceBlitAdd(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour) {
  BlitAdding(source, x, y, sourceRect, colour, false);
}

void DDImage::SurfaceFlippedBlitAdd(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour) {
  BlitAdding(source, x, y, sourceRect, colour, true);
}

void DDImage::BlitAdding(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                         bool mirrored) {
  source.MarkDrawn();
  auto* memorySource = dynamic_cast<MemoryImage*>(&source);
  if (!memorySource) return;
  SurfaceTarget target(*this);
  if (!target) return;
  memorySource->RescanAlpha();
  const uint8_t* runs = memorySource->BuildAdditiveRuns(display_);
  if (!runs) return;
  const bool white = colour == kOpaqueWhite;
  const Tint tint(colour);
  const size_t sourceWidth = memorySource->PixelWidth();
  // Premultiplied, so black and fully transparent pixels add nothing.
  const auto black = [](uint32_t n) { return (n & 0xFFFFFF) == 0; };
  WithNativePixels(*memorySource, display_, [&](const auto& native) {
    target.ByDepth([&](auto pixel) {
      using P = decltype(pixel);
      WalkRuns<P>(target, x, y, sourceRect, sourceWidth, runs, native, mirrored, black, [&](uint32_t n, uint32_t d) {
        return target.EachChannel([&](const SurfaceChannel& c, int i) {
          const uint32_t sum = white ? ((d & c.mask) + (n & c.mask)) >> c.shift
                                     : ((d & c.mask) >> c.shift) + (tint.k[i] * ((n & c.mask) >> c.shift)) / 256;
          return c.clamp[sum] << c.shift;
        });
      });
    });
  });
}

}  // namespace Lumo
