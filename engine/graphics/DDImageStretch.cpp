// Stretched and mirrored drawing onto a surface image: the renderer for the 3-D draw surface,
// the copy between surfaces for quick untinted stretches, a nearest-neighbour stretch of the
// native copy on the surface, and smooth stretches made in memory first.
#include "engine/graphics/DDImage.h"
#include "engine/graphics/FrameRenderer.h"
#include "engine/graphics/NativeDisplay.h"
#include "engine/graphics/SourcePixels.h"
#include "engine/graphics/SurfaceTarget.h"

namespace Lumo {

// Unlike BlitImage, which adds for any mode but normal, this draws nothing for a mode that is
// neither normal nor additive.
void DDImage::BlitImageFlipped(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                               int mode) {
  RescanAlpha();
  if (IsDrawSurface3D()) {
    if (FrameRenderer* renderer = Renderer3D()) {
      renderer->BltMirror(source, static_cast<float>(x), static_cast<float>(y), sourceRect, colour, mode, false);
    }
    return;
  }
  if (mode == kBlendNormal) {
    SurfaceFlippedBlitOver(source, x, y, sourceRect, colour);
  } else if (mode == kBlendAdditive) {
    SurfaceFlippedBlitAdd(source, x, y, sourceRect, colour);
  }
  DropSoftwareCopies();
}

// Off the 3-D draw surface the roads are tried in order: a smooth stretch when fast is false, then
// the copy between surfaces, then the nearest-neighbour stretch, which copes with the tints,
// blends and partial alpha that the copy cannot.
void DDImage::BlitImageScaled(Image& source, const IntRect& destination, const IntRect& sourceRect, const IntRect& clip,
                              const RgbaColor& colour, int mode, bool fast) {
  source.MarkDrawn();
  auto* surfaceSource = dynamic_cast<DDImage*>(&source);
  auto* memorySource = dynamic_cast<MemoryImage*>(&source);
  RescanAlpha();
  if (IsDrawSurface3D()) {
    if (FrameRenderer* renderer = Renderer3D()) {
      renderer->StretchBlt(source, destination, sourceRect, clip, colour, mode, fast, false);
    }
    return;
  }
  RealRect area;
  IntRect clipped;
  // From here on, area is the part of the source to read, in fractions of pixels, and clipped is
  // the whole-pixel rectangle it fills. When the clip leaves nothing, the software copies are not
  // touched.
  if (!ClipScaledSource(sourceRect, clip, destination, area, clipped)) return;

  if (!fast) {
    if (NeedsSoftware()) {
      MemoryImage::BlitImageScaled(source, destination, sourceRect, clip, colour, mode, false);
      return;
    }
    // Stretched once in memory at the clipped size, then drawn with the surface blit.
    MemoryImage stretched(Registry());
    if (!stretched.MakeBlank(clipped.width, clipped.height)) return;
    stretched.StretchSmooth(source, {0, 0, clipped.width, clipped.height}, area);
    // The stretch itself is untinted; colour and mode are applied here, once. BlitImage also
    // chooses the road for the finished picture.
    BlitImage(stretched, clipped.x, clipped.y, {0, 0, clipped.width, clipped.height}, colour, mode);
    DropSoftwareCopies();
    return;
  }

  // The copy between surfaces takes whole source pixels: a part narrower or lower than one
  // (a picture squeezed through a clip) would copy nothing, so the stretch below samples it.
  const Platform::SurfaceRect from{static_cast<int>(area.x), static_cast<int>(area.y),
                                   static_cast<int>(area.x + area.width), static_cast<int>(area.y + area.height)};
  // The copy knows neither tint nor blending, and can leave out pixels only by the source's key,
  // so partial alpha is excluded while plain transparency is allowed. The cheap tests stand first
  // because the last two may build surfaces. A part from 3.2 to 3.7 truncates to 3 and 3, a width
  // of 0, and falls through to the stretch.
  if (surfaceSource && colour == kOpaqueWhite && mode == kBlendNormal && !surfaceSource->HasAlpha() &&
      from.Width() > 0 && from.Height() > 0 && surfaceSource->GetSurface() && BuildSurface()) {
    const Platform::SurfaceRect to{clipped.x, clipped.y, clipped.x + clipped.width, clipped.y + clipped.height};
    // On failure the software copies are kept, as the surface could not be locked again.
    if (!CopyBetweenSurfaces(*surfaceSource->Surface(), to, from, surfaceSource->HasTransparency())) return;
    DropSoftwareCopies();
    return;
  }

  if (!memorySource) {
    DropSoftwareCopies();
    return;
  }
  // The copies go only if the stretch reached the surface; after a failed lock they still hold the
  // current picture.
  if (StretchOnSurface(*memorySource, clipped, area, colour, mode, false)) DropSoftwareCopies();
}

// Off the 3-D draw surface, fast makes no difference: mirrored stretches are nearest-neighbour.
// The copy between surfaces is not tried, as it has no way to mirror.
void DDImage::BlitImageScaledFlipped(Image& source, const IntRect& destination, const IntRect& sourceRect,
                                     const IntRect& clip, const RgbaColor& colour, int mode, bool fast) {
  source.MarkDrawn();
  RescanAlpha();
  if (IsDrawSurface3D()) {
    if (FrameRenderer* renderer = Renderer3D()) {
      renderer->StretchBlt(source, destination, sourceRect, clip, colour, mode, fast, true);
    }
    return;
  }
  RealRect area;
  IntRect clipped;
  // Mirroring needs its own clipping: columns cut from the left of the destination come off the
  // right of the source part.
  if (!ClipScaledSourceMirrored(sourceRect, clip, destination, area, clipped)) return;
  auto* memorySource = dynamic_cast<MemoryImage*>(&source);
  if (!memorySource) {
    DropSoftwareCopies();
    return;
  }
  if (StretchOnSurface(*memorySource, clipped, area, colour, mode, true)) DropSoftwareCopies();
}

bool DDImage::StretchOnSurface(MemoryImage& source, const IntRect& clipped, const RealRect& area,
                               const RgbaColor& colour, int mode, bool mirrored) {
  source.RescanAlpha();
  if (!source.BuildNativePixels(display_)) return false;
  SurfaceTarget target(*this);
  if (!target) return false;
  // Steps and positions have 16 fraction bits: 50 source columns over 100 give a step of 32768, so
  // the columns read are 0, 0, 1, 1 and so on. Truncating the step keeps the last sample inside
  // the area. The clipped size must not be zero here.
  const int64_t du = static_cast<int64_t>(area.width * 65536 / clipped.width);
  const int64_t dv = static_cast<int64_t>(area.height * 65536 / clipped.height);
  const int64_t u0 = static_cast<int64_t>(area.x * 65536);
  const size_t sourceWidth = source.PixelWidth();
  const bool white = colour == kOpaqueWhite;
  const auto alpha = static_cast<uint32_t>(colour.alpha);
  uint32_t factor[3];
  // Tint and alpha are joined into one factor: 128 and 128 give 128 * 128 / 255 = 64.
  for (int i = 0; i < 3; ++i) factor[i] = ColourChannel(colour, i) * alpha / 255;

  WithNativePixels(source, display_, [&](const auto& native) {
    target.ByDepth([&](auto pixel) {
      using P = decltype(pixel);
      // Walks the destination and hands each source value and destination pixel to the rule. The
      // blend is chosen once, outside the loops, by passing a different rule.
      const auto stretch = [&](auto rule) {
        int64_t v = static_cast<int64_t>(area.y * 65536);
        for (int row = 0; row < clipped.height; ++row, v += dv) {
          const size_t sourceRow = static_cast<size_t>(v >> 16) * sourceWidth;
          // Mirrored rows are written from their right end while the source is still read left to
          // right: with clipped.x 10 and width 4, the writes go to columns 13, 12, 11 and 10.
          P* out = target.Row<P>(clipped.y + row) + (mirrored ? clipped.x + clipped.width - 1 : clipped.x);
          int64_t u = u0;
          for (int j = 0; j < clipped.width; ++j, u += du) {
            P& d = mirrored ? out[-j] : out[j];
            rule(native(sourceRow + static_cast<size_t>(u >> 16)), d);
          }
        }
      };
      const auto write = [](P& d, uint32_t value) { d = static_cast<P>(value); };
      if (mode == kBlendNormal && white) {
        stretch([&](uint32_t s, P& d) {
          const uint32_t sa = s >> 24;
          if (sa == 0) return;
          // The top byte of a native pixel is its coverage and the bits below are colour already
          // in the surface's layout. That colour is added unscaled, so it must be premultiplied; a
          // coverage of 128 keeps half of the old pixel.
          write(d, s + target.EachChannel(
                           [&](const SurfaceChannel& c, int) { return ((d & c.mask) * (256 - sa) >> 8) & c.mask; }));
        });
      } else if (mode == kBlendNormal) {
        stretch([&](uint32_t s, P& d) {
          // The coverage is scaled by the colour's alpha to weigh the old pixel, while factor
          // carries the same alpha for the source's share. Both must include it, or a faded
          // picture would come out too dark or too bright.
          const uint32_t a = (s >> 24) * alpha / 255;
          if (a == 0) return;
          write(d, target.EachChannel([&](const SurfaceChannel& c, int i) {
            return (((s & c.mask) * factor[i] + (d & c.mask) * (256 - a)) >> 8) & c.mask;
          }));
        });
      } else {
        stretch([&](uint32_t s, P& d) {
          if (s == 0) return;
          write(d, target.EachChannel([&](const SurfaceChannel& c, int i) {
            // Both branches yield an unshifted channel sum for the clamp table. It can pass the
            // channel's range, as 40 + 30 = 70 does in six bits, so it may be shifted into place
            // only after the lookup.
            const uint32_t share = white ? ((d & c.mask) + (s & c.mask)) >> c.shift
                                         : ((((s & c.mask) >> c.shift) * factor[i]) >> 8) + ((d & c.mask) >> c.shift);
            return c.clamp[share] << c.shift;
          }));
        });
      }
    });
  });
  return true;
}

}  // namespace Lumo
