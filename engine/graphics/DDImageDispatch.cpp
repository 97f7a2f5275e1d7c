// Which road each drawing request on a surface image takes: the display's renderer for the
// 3-D draw surface, the surface routines for an opaque image on a 2-D display, or the
// memory-image routines on the pixels. After drawing onto the surface the software copies go.
#include <algorithm>
#include <vector>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/FrameRenderer.h"
#include "engine/graphics/LineWalk.h"
#include "engine/graphics/NativeDisplay.h"
#include "engine/graphics/SurfaceTarget.h"
#include "engine/raster/SoftRaster.h"

namespace Lumo {

namespace {

using LineWalk::Trunc;

// The rasterizer's format code for a surface layout; 0 when it has none.
int RasterFormatOf(const SurfaceDescription& description) {
  // Both the depth and all three masks have to match, because the rasterizer writes packed pixels
  // without looking at the masks itself. A 16-bit surface with masks 0xF800, 0x07E0 and 0x001F is
  // taken as 565; the same depth with red and blue exchanged gives 0, and DrawStrips then goes
  // through its XRGB copy.
  const uint32_t r = description.redMask, g = description.greenMask, b = description.blueMask;
  if (description.bitsPerPixel == 32 && r == 0xFF0000 && g == 0xFF00 && b == 0xFF) return kRasterFormatXrgb888;
  if (description.bitsPerPixel == 16 && r == 0xF800 && g == 0x07E0 && b == 0x001F) return kRasterFormatRgb565;
  if (description.bitsPerPixel == 16 && r == 0x7C00 && g == 0x03E0 && b == 0x001F) return kRasterFormatRgb555;
  return 0;
}

}  // namespace

// The result tells whether this road took the request, not whether anything was painted: on the
// 3-D draw surface it is true even when no renderer could be had. On false nothing has been drawn,
// and the caller still has the polygon to fill.
bool DDImage::TryFillPolygon3D(const IntPoint* points, int count, const IntRect& clip, const RgbaColor& colour,
                               int mode, int dx, int dy) {
  if (!IsDrawSurface3D()) return false;
  if (FrameRenderer* renderer = Renderer3D()) renderer->FillPoly(points, count, &clip, colour, mode != 0, dx, dy);
  return true;
}

// Stroke also sends its level and upright lines here, so a change to the choice of road or to the
// blend changes those lines too.
void DDImage::FillArea(const IntRect& area, const RgbaColor& colour, int mode) {
  // An inverted area would be a run of negative length in memory and a flipped quad in 3-D.
  if (area.width <= 0 || area.height <= 0) return;
  if (IsDrawSurface3D()) {
    if (FrameRenderer* renderer = Renderer3D()) renderer->FillRect(area, colour, mode != 0);
    return;
  }
  // The rescan has to come before the question below, because NeedsSoftware judges by the
  // picture's alpha and transparency, and stale flags could pick the wrong road.
  RescanAlpha();
  if (NeedsSoftware()) {
    MemoryImage::FillArea(area, colour, mode);
    return;
  }
  // On the surface road there are just two blends: whatever is not kBlendNormal adds.
  if (mode == kBlendNormal) {
    SurfaceFillOver(area, colour);
  } else {
    SurfaceFillAdd(area, colour);
  }
  // The surface now holds the newer picture, so the ARGB pixels must go or a later AccessPixels
  // would hand out the state before the fill. If no surface came into being, this leaves the
  // pixels alone.
  DropSoftwareCopies();
}

void DDImage::StrokeSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) {
  Stroke(x1, y1, x2, y2, colour, mode, false);
}

void DDImage::StrokeSmoothSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) {
  Stroke(x1, y1, x2, y2, colour, mode, true);
}

// Both public line methods end here and differ only in the smooth flag. The 3-D road ignores that
// flag, the software road picks the matching MemoryImage routine, and the surface road first turns
// level and upright lines into fills.
void DDImage::Stroke(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode, bool smooth) {
  if (IsDrawSurface3D()) {
    // The renderer's line is not anti-aliased.
    if (FrameRenderer* renderer = Renderer3D()) renderer->DrawLine(x1, y1, x2, y2, colour, mode != 0);
    return;
  }
  if (NeedsSoftware()) {
    if (smooth) {
      MemoryImage::StrokeSmoothSegment(x1, y1, x2, y2, colour, mode);
    } else {
      MemoryImage::StrokeSegment(x1, y1, x2, y2, colour, mode);
    }
    return;
  }
  // Level and upright lines are rectangle fills.
  if (y1 == y2) {
    // Both end points are part of the line, hence the added 1: from (2, 5) to (6, 5) gives left 2,
    // width 6 - 2 + 1 = 5 and height 1. The ends may come in either order, and a line whose ends
    // coincide becomes a fill of one pixel. FillArea drops the software copies itself, so the
    // return needs no further step.
    const int left = Trunc(std::min(x1, x2));
    FillArea({left, Trunc(y1), Trunc(std::max(x1, x2)) - left + 1, Trunc(y2 - y1 + 1.0)}, colour, mode);
    return;
  }
  if (x1 == x2) {
    // The same with the axes exchanged: from (4, 9) to (4, 3) gives top 3, height 9 - 3 + 1 = 7
    // and width 1.
    const int top = Trunc(std::min(y1, y2));
    FillArea({Trunc(x1), top, Trunc(x2 - x1 + 1.0), Trunc(std::max(y1, y2)) - top + 1}, colour, mode);
    return;
  }
  RescanAlpha();
  if (smooth && mode == kBlendNormal) {
    SurfaceSmoothLineOver(x1, y1, x2, y2, colour);
  } else if (smooth) {
    SurfaceSmoothLineAdd(x1, y1, x2, y2, colour);
  } else if (mode == kBlendNormal) {
    SurfaceLineOver(x1, y1, x2, y2, colour);
  } else {
    SurfaceLineAdd(x1, y1, x2, y2, colour);
  }
  DropSoftwareCopies();
}

// The coverage bytes form a block whose first byte belongs to the pixel (originX, originY), with
// pitch bytes from row to row. Spans are in image coordinates and only select which parts of that
// block are painted.
void DDImage::FillCoverageSpans(const RowSpan* spans, int count, const RgbaColor& colour, int mode,
                                const uint8_t* coverage, int originX, int originY, int pitch) {
  // The 3-D road reads spans[0] to start its box, so an empty list has to leave before it.
  if (count == 0) return;
  if (IsDrawSurface3D()) {
    // Drawn in software into an image the size of the spans' box, which the renderer then blits.
    int minX = spans[0].x, maxX = spans[0].x + spans[0].width - 1, minY = spans[0].y, maxY = spans[0].y;
    for (int i = 1; i < count; ++i) {
      minX = std::min(minX, spans[i].x);
      maxX = std::max(maxX, spans[i].x + spans[i].width - 1);
      minY = std::min(minY, spans[i].y);
      maxY = std::max(maxY, spans[i].y);
    }
    // The caller's spans must stay as they are, so the move to the box's corner is made on a copy.
    std::vector<RowSpan> shifted(spans, spans + count);
    for (RowSpan& span : shifted) {
      span.x -= minX;
      span.y -= minY;
    }
    MemoryImage box(Registry());
    if (!box.MakeBlank(maxX - minX + 1, maxY - minY + 1)) return;
    // The origin moves by the same amount as the spans, so the same coverage bytes are read: with
    // minX 40, a span at 40 and originX 38 become 0 and -2, still 2 bytes into the row.
    box.MemoryImage::FillCoverageSpans(shifted.data(), count, colour, mode, coverage, originX - minX, originY - minY,
                                       pitch);
    // The colour is already in the box's pixels, so the blit must be untinted. It runs on this
    // image, which is the 3-D draw surface here, and so reaches the renderer.
    BlitImage(box, minX, minY, {0, 0, box.PixelWidth(), box.PixelHeight()}, kOpaqueWhite, mode);
    return;
  }
  // Any other destination draws on its surface, whatever its flags; the blend is always normal.
  SurfaceTarget target(*this);
  // Without a usable surface nothing is drawn, and the return also skips the drop at the end, so
  // the software copies survive.
  if (!target) return;
  const uint32_t alpha = static_cast<uint32_t>(colour.alpha);
  // The colour is scaled inside each channel's mask once, ahead of the loops. The final mask cuts
  // off the fraction that would spill into the channel below: 255 on mask 0xF800 gives 0xF708,
  // which becomes 0xF000.
  const uint32_t surfaceColour = target.EachChannel(
      [&](const SurfaceChannel& c, int i) { return ((c.mask * ColourChannel(colour, i)) >> 8) & c.mask; });
  target.ByDepth([&](auto pixel) {
    using P = decltype(pixel);
    for (int s = 0; s < count; ++s) {
      const RowSpan& span = spans[s];
      // With the origin at (10, 20) and a pitch of 64, a span at (13, 22) starts at byte 2 * 64 +
      // 3 = 131. The row difference is widened with its sign before the multiplication.
      const uint8_t* cover = coverage + static_cast<ptrdiff_t>(span.y - originY) * pitch + (span.x - originX);
      P* out = target.Row<P>(span.y) + span.x;
      for (int i = 0; i < span.width; ++i) {
        // Adding 1 lets full coverage pass the alpha unchanged: 256 * 255 >> 8 is 255, while
        // coverage 0 gives 255 >> 8 = 0. The two weights below add up to 256, so a channel blended
        // with its own value keeps it.
        const uint32_t e = ((cover[i] + 1u) * alpha) >> 8;
        const uint32_t d = out[i];
        out[i] = static_cast<P>(target.EachChannel([&](const SurfaceChannel& c, int) {
          return ((((d & c.mask) * (256 - e)) + (surfaceColour & c.mask) * e) >> 8) & c.mask;
        }));
      }
    }
  });
  DropSoftwareCopies();
}

// The caller must have built surface_ already, as it is used here without a test. Pixel pointers
// taken before the call are stale afterwards, since the surface may come back at another address;
// fetch them again from the description.
bool DDImage::CopyBetweenSurfaces(Platform::NativeSurface& source, const Platform::SurfaceRect& destination,
                                  const Platform::SurfaceRect& sourceRect, bool useSourceKey) {
  // The copy needs both surfaces unlocked: a paint holds this one locked around it.
  const bool locked = lockCount_ > 0;
  if (locked) surface_->Unlock();
  surface_->Blt(destination, source, sourceRect, useSourceKey);
  if (!locked) return true;
  // The lock is taken on the surface directly and lockCount_ stays as it was, so the holders
  // around this call still unlock in balance. Only the address in the description has to be
  // renewed for them.
  uint8_t* pixels = surface_->Lock();
  if (!pixels) return false;
  description_.pixels = pixels;
  return true;
}

void DDImage::BlitImage(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, int mode) {
  source.MarkDrawn();
  RescanAlpha();
  if (IsDrawSurface3D()) {
    // The renderer's target is not a surface in memory: even an opaque surface picture reaches
    // it as a texture.
    if (FrameRenderer* renderer = Renderer3D()) {
      renderer->Blt(source, static_cast<float>(x), static_cast<float>(y), sourceRect, colour, mode, false);
    }
    return;
  }
  // These are the conditions of NeedsSoftware with one exception: a cursor area stays on its
  // surface although the display is 3-D. Alpha or transparency still sends a cursor area to the
  // software road.
  if (HasAlpha() || HasTransparency() || (display_.Is3D() && !cursorArea_)) {
    MemoryImage::BlitImage(source, x, y, sourceRect, colour, mode);
    return;
  }
  if (mode == kBlendNormal) {
    SurfaceBlitOver(source, x, y, sourceRect, colour);
  } else {
    SurfaceBlitAdd(source, x, y, sourceRect, colour);
  }
  DropSoftwareCopies();
}

// Off the 3-D draw surface a fractional position is handled as a rotation by 0 about (0, 0), whose
// bilinear sampling takes care of the fraction.
void DDImage::BlitImageSubpixel(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                                const RgbaColor& colour, int mode) {
  source.MarkDrawn();
  if (!IsDrawSurface3D()) {
    BlitImageRotated(source, x, y, sourceRect, clip, colour, mode, 0.0, 0.0f, 0.0f);
    return;
  }
  FrameRenderer* renderer = Renderer3D();
  if (!renderer) return;
  const RealRect inside =
      RealRect(clip.x, clip.y, clip.width, clip.height).Overlap(RealRect(x, y, sourceRect.width, sourceRect.height));
  // A picture wholly inside the clip can be drawn without clipping; one cut by it needs BltF. At x
  // 10.5 with width 32 and a clip ending at 40, the overlap is 29.5 wide, so BltF is used. With no
  // overlap neither call is made.
  if (inside.width == sourceRect.width && inside.height == sourceRect.height) {
    renderer->Blt(source, x, y, sourceRect, colour, mode, true);
  } else if (inside.width != 0 && inside.height != 0) {
    renderer->BltF(source, x, y, sourceRect, clip, colour, mode);
  }
}

void DDImage::BlitImageMatrix(Image& source, float x, float y, const Matrix3x3& matrix, const IntRect& clip,
                              const RgbaColor& colour, int mode, const IntRect& sourceRect, bool bilinear) {
  source.MarkDrawn();
  if (IsDrawSurface3D()) {
    if (FrameRenderer* renderer = Renderer3D()) {
      renderer->BltTransformed(source, &clip, colour, mode, sourceRect, matrix, bilinear, x, y, true);
    }
    return;
  }
  DrawStrips([&](const StripTarget& target) {
    DrawMatrixStrip(source, x, y, matrix, clip, colour, mode, sourceRect, bilinear, target);
  });
}

void DDImage::BlitTriangles(Image* texture, const TexturedVertex* vertices, int count, const IntRect& clip,
                            const RgbaColor& colour, int mode, float dx, float dy, bool bilinear) {
  // The texture may be null, and is then passed on as null on both roads.
  if (texture) texture->MarkDrawn();
  if (IsDrawSurface3D()) {
    if (FrameRenderer* renderer = Renderer3D()) {
      renderer->DrawTrianglesTex(vertices, count, colour, mode, texture, dx, dy, bilinear);
    }
    return;
  }
  DrawStrips([&](const StripTarget& target) {
    DrawTriangleList(texture, vertices, count, clip, colour, mode, dx, dy, bilinear, target);
  });
}

// Runs the callback once, with a target covering the whole picture. The target's memory is either
// the locked surface or a local copy, so the callback must finish drawing before it returns and
// must not keep the pointer.
void DDImage::DrawStrips(const std::function<void(const StripTarget&)>& draw) {
  SurfaceTarget target(*this);
  if (!target) return;
  // The description is filled by the lock, so it may only be read once the target above has been
  // obtained.
  const int code = RasterFormatOf(description_);
  if (code != 0) {
    draw({target.Pixels(), target.Pitch(), code, PixelWidth(), PixelHeight()});
  } else {
    // The rasterizer writes only its own layouts: other layouts are drawn through an
    // XRGB copy of the picture, converted back afterwards.
    const PixelFormat& format = display_.Format();
    const int width = PixelWidth();
    const int height = PixelHeight();
    std::vector<uint32_t> copy(PixelCount());
    target.ByDepth([&](auto pixel) {
      using P = decltype(pixel);
      for (int y = 0; y < height; ++y) {
        const P* row = target.Row<P>(y);
        for (int x = 0; x < width; ++x) copy[static_cast<size_t>(y) * width + x] = format.FromSurface(row[x]);
      }
    });
    draw({copy.data(), width * 4, kRasterFormatXrgb888, width, height});
    // The whole picture is written back, not just the part drawn on, so pixels the callback left
    // alone also pass through FromSurface and ToSurface. The cost follows the size of the image,
    // not that of the shape.
    target.ByDepth([&](auto pixel) {
      using P = decltype(pixel);
      for (int y = 0; y < height; ++y) {
        P* row = target.Row<P>(y);
        for (int x = 0; x < width; ++x)
          row[x] = static_cast<P>(format.ToSurface(copy[static_cast<size_t>(y) * width + x]));
      }
    });
  }
  DropSoftwareCopies();
}

}  // namespace Lumo
