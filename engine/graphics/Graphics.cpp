/*
 * Turns drawing calls in local coordinates into operations on a destination image. Painting adds
 * the origin, takes colour, blend mode and scale from the current state, and either cuts the shape
 * to the clip here or passes the clip on with it. The clip is held in destination coordinates, so
 * moving the origin later does not move a clip already set. Whole-image calls lead into the part
 * calls, and transformed ones go through a single method that picks the matrix, rotated, mirrored,
 * scaled or plain path. Nine-patch painting works on copies of the object, whose clips it can
 * narrow without touching its own.
 */
#include "engine/graphics/Graphics.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/graphics/Image.h"
#include "engine/graphics/LineWalk.h"

namespace Lumo {

using LineWalk::Trunc;

namespace {

// Placements at or beyond 2^30 pixels: their edges no longer fit an int.
constexpr float kLargestPlacement = 1073741824.0f;

// A coordinate plus the origin, truncated toward zero. Near the int limits (a glyph pushed
// there by its font's data) the float sum can lie beyond them: it stops at the nearer end
// instead of converting out of range. The boxes built on it keep their edges in 64 bits.
int PlacedCoordinate(int value, float origin) {
  // This is 2^31, which a float holds exactly, while the largest int does not fit one. The upper
  // test therefore includes the limit, and the lower one does not, because -2^31 is itself a valid
  // int.
  constexpr float kIntEnd = 2147483648.0f;
  const float placed = static_cast<float>(value) + origin;
  // A NaN compares false with both limits and would otherwise reach the conversion.
  if (std::isnan(placed)) return 0;
  if (placed >= kIntEnd) return std::numeric_limits<int>::max();
  if (placed < -kIntEnd) return std::numeric_limits<int>::min();
  return Trunc(placed);
}

// Clips a segment along one axis (a) to low .. end - 1, moving its points along the line
// (b is the other axis); the points come back in increasing a. False when nothing remains.
bool ClipSegmentAxis(double& a1, double& b1, double& a2, double& b2, double low, double end) {
  // Both coordinates are swapped together, so the line stays the same, though its direction may
  // turn. From here on only a1 can be the near end and a2 the far one.
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  if (a1 < low) {
    if (a2 < low) return false;
    // The divisor is above zero here, since a1 < low <= a2. For a from -10 to 10, b from 0 to 20
    // and low 0, b1 moves by 20 * 10 / 20 to 10.
    b1 += (b2 - b1) * (low - a1) / (a2 - a1);
    a1 = low;
  }
  if (a2 >= end) {
    if (a1 >= end) return false;
    // A near end already past end - 1 (inside the last row or column, between it and the
    // edge) is all that is left: moving the far end back to end - 1 would put it behind the
    // near end, on the line's extension beyond the segment and outside the clip.
    if (a1 > end - 1) {
      a2 = a1;
      b2 = b1;
      return true;
    }
    // The step is negative and pulls the far end back along the line. For a from 0 to 200, b from
    // 0 to 100 and end 101, b2 changes by 100 * -100 / 200 and becomes 50, with a2 at 100.
    b2 += (b2 - b1) * (end - 1 - a2) / (a2 - a1);
    a2 = end - 1;
  }
  return true;
}

}  // namespace

// A null image is replaced by the one EmptyImage gives, so the methods use destination without a
// null check. Otherwise the clip starts as the whole image.
Graphics::Graphics(Image* image) {
  destination = image ? image : &EmptyImage();
  clip = image ? IntRect(0, 0, image->PixelWidth(), image->PixelHeight()) : IntRect();
  on3DSurface = image && image->DrawsThroughRenderer();
}

// Only the GraphicsState part is copied. The copy starts without saved states, so its RestoreState
// does nothing until it has saved one of its own.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

std::unique_ptr<Graphics> Graphics::Duplicate() const { return std::make_unique<Graphics>(*this); }

// Shifts add up. The clip is left where it is, so a caller that wants it relative to the new
// origin sets it after the shift.
void Graphics::ShiftOrigin(int dx, int dy) {
  originX += static_cast<float>(dx);
  originY += static_cast<float>(dy);
}

void Graphics::SaveState() { savedStates_.push_back(*this); }

// Takes back the newest saved state, so nested saves and restores pair up in reverse order. A
// restore without a save changes nothing.
void Graphics::RestoreState() {
  if (savedStates_.empty()) return;
  static_cast<GraphicsState&>(*this) = savedStates_.back();
  savedStates_.pop_back();
}

// With tintImages off, images are drawn in opaque white, so a colour chosen for boxes or lines
// does not affect them.
RgbaColor Graphics::ImageColour() const { return tintImages ? colour : kOpaqueWhite; }

int Graphics::OffsetX(int x) const { return PlacedCoordinate(x, originX); }

int Graphics::OffsetY(int y) const { return PlacedCoordinate(y, originY); }

// A source rectangle starting before the image or of no size would read outside the pixels.
bool Graphics::SourceFits(const Image& image, const IntRect& source) const {
  return source.x >= 0 && source.y >= 0 && source.width > 0 && source.height > 0 &&
         int64_t{source.x} + source.width <= image.PixelWidth() &&
         int64_t{source.y} + source.height <= image.PixelHeight();
}

void Graphics::ResetClip() { clip = {0, 0, destination->PixelWidth(), destination->PixelHeight()}; }

// Replaces the clip instead of cutting the old one, so it can also widen it, up to the
// destination's edges. NarrowClip is the one that can only shrink it.
void Graphics::SetClip(int x, int y, int w, int h) {
  clip = IntRect(OffsetX(x), OffsetY(y), w, h).Overlap({0, 0, destination->PixelWidth(), destination->PixelHeight()});
}

void Graphics::SetClipBox(const IntRect& box) { SetClip(box.x, box.y, box.width, box.height); }

void Graphics::NarrowClip(int x, int y, int w, int h) { clip = clip.Overlap({OffsetX(x), OffsetY(y), w, h}); }

// Colour and blend mode play no part here, so a box is erased even while the current colour is
// fully transparent.
void Graphics::EraseBox(const IntRect& box) {
  const IntRect area = IntRect(OffsetX(box.x), OffsetY(box.y), box.width, box.height).Overlap(clip);
  if (area.width > 0 && area.height > 0) destination->ZeroArea(area);
}

void Graphics::PaintBox(int x, int y, int w, int h) {
  if (colour.alpha == 0) return;
  const IntRect area = IntRect(OffsetX(x), OffsetY(y), w, h).Overlap(clip);
  if (area.width > 0 && area.height > 0) destination->FillArea(area, colour, blendMode);
}

void Graphics::PaintBoxRect(const IntRect& box) { PaintBox(box.x, box.y, box.width, box.height); }

void Graphics::PaintBoxOutline(int x, int y, int w, int h) {
  // A box of negative size covers no pixel; callers derive sizes from data (a dialog narrower
  // than its frame inset, a control without a size), and its edges must not be drawn inverted.
  if (colour.alpha == 0 || w < 0 || h < 0) return;
  const int left = OffsetX(x);
  const int top = OffsetY(y);
  // The outline covers w + 1 by h + 1 pixels, since its right and bottom edges lie at left + w and
  // top + h. A box at 5 with width 10 touches columns 5 to 15. OutlineArea is given no clip, so it
  // is used only when all of that lies inside.
  const bool inside = left >= clip.x && top >= clip.y && int64_t{left} + w + 1 <= int64_t{clip.x} + clip.width &&
                      int64_t{top} + h + 1 <= int64_t{clip.y} + clip.height;
  if (inside) {
    destination->OutlineArea({left, top, w, h}, colour, blendMode);
    return;
  }
  // An outline that crosses the clip is painted as four strips, each clipped by PaintBox. The
  // horizontal strips take the corners and the vertical ones start a row lower and stop a row
  // earlier, so with w and h of at least 1 no pixel is blended twice.
  PaintBox(x, y, w + 1, 1);
  PaintBox(x, y + h, w + 1, 1);
  PaintBox(x, y + 1, 1, h - 1);
  PaintBox(x + w, y + 1, 1, h - 1);
}

void Graphics::PaintBoxOutlineRect(const IntRect& box) { PaintBoxOutline(box.x, box.y, box.width, box.height); }

void Graphics::PaintLine(int x1, int y1, int x2, int y2) { PaintLineWith(x1, y1, x2, y2, false); }

void Graphics::PaintSmoothLine(int x1, int y1, int x2, int y2) { PaintLineWith(x1, y1, x2, y2, true); }

void Graphics::PaintLineWith(int x1, int y1, int x2, int y2, bool smooth) {
  // Unlike boxes, lines keep the fraction of the origin: the ends stay doubles and are not
  // truncated here.
  double ax = x1 + static_cast<double>(originX);
  double ay = y1 + static_cast<double>(originY);
  double bx = x2 + static_cast<double>(originX);
  double by = y2 + static_cast<double>(originY);
  // The stroke calls below receive no clip, so the segment must be cut to it first.
  if (!ClipSegment(ax, ay, bx, by)) return;
  if (smooth) {
    destination->StrokeSmoothSegment(ax, ay, bx, by, colour, blendMode);
  } else {
    destination->StrokeSegment(ax, ay, bx, by, colour, blendMode);
  }
}

// Cuts along x first, then along y with the roles of the coordinates exchanged, working on what
// the first cut left. The ends may come back swapped, and when this gives false they may already
// have been changed.
bool Graphics::ClipSegment(double& x1, double& y1, double& x2, double& y2) const {
  return ClipSegmentAxis(x1, y1, x2, y2, clip.x, clip.x + clip.width) &&
         ClipSegmentAxis(y1, x1, y2, x2, clip.y, clip.y + clip.height);
}

void Graphics::PaintImage(Image& image, int x, int y) {
  PaintImagePart(image, x, y, {0, 0, image.PixelWidth(), image.PixelHeight()});
}

void Graphics::PaintImagePart(Image& image, int x, int y, const IntRect& source) {
  if (!SourceFits(image, source)) return;
  const int left = OffsetX(x);
  const int top = OffsetY(y);
  if (scaleX == 1.0f && scaleY == 1.0f) {
    const IntRect area = IntRect(left, top, source.width, source.height).Overlap(clip);
    if (area.width <= 0 || area.height <= 0) return;
    // The source moves by as much as the clip cut from the left and top. An image placed at 10
    // under a clip starting at 15 is read from 5 columns further in.
    destination->BlitImage(image, area.x, area.y,
                           {source.x + area.x - left, source.y + area.y - top, area.width, area.height}, ImageColour(),
                           blendMode);
    return;
  }
  // Positions are scaled about the scale centre, so a point on that centre stays put. With centre
  // 10 and scale 2, a left edge at 30 lands at (30 - 10) * 2 + 10 = 50. The size is rounded up, so
  // 5 pixels at scale 1.5 become 8.
  const float stretchedLeft = std::floor((left - scaleCentreX) * scaleX) + scaleCentreX;
  const float stretchedTop = std::floor((top - scaleCentreY) * scaleY) + scaleCentreY;
  const float stretchedWidth = std::ceil(source.width * scaleX);
  const float stretchedHeight = std::ceil(source.height * scaleY);
  // A far placement (a glyph near the int limits, a huge scale) lies on no surface.
  const auto placeable = [](float value) { return std::fabs(value) < kLargestPlacement; };
  // A NaN fails the comparison as well, so it returns here before Trunc would convert it to an
  // int.
  if (!placeable(stretchedLeft) || !placeable(stretchedTop) || !placeable(stretchedWidth) ||
      !placeable(stretchedHeight)) {
    return;
  }
  const IntRect stretched(Trunc(stretchedLeft), Trunc(stretchedTop), Trunc(stretchedWidth), Trunc(stretchedHeight));
  destination->BlitImageScaled(image, stretched, source, clip, ImageColour(), blendMode, quickStretch);
}

void Graphics::PaintImagePartFlipped(Image& image, int x, int y, const IntRect& source, bool mirror) {
  if (!mirror) {
    PaintImagePart(image, x, y, source);
    return;
  }
  if (!SourceFits(image, source)) return;
  const int left = OffsetX(x);
  const int top = OffsetY(y);
  const IntRect area = IntRect(left, top, source.width, source.height).Overlap(clip);
  if (area.width <= 0 || area.height <= 0) return;
  // Clipping the left of the mirrored picture removes the right of the source.
  const IntRect part(source.x + source.width + left - area.x - area.width, source.y + area.y - top, area.width,
                     area.height);
  destination->BlitImageFlipped(image, area.x, area.y, part, ImageColour(), blendMode);
}

void Graphics::PaintImageScaled(Image& image, int x, int y, int w, int h) {
  PaintImagePartScaled(image, {x, y, w, h}, {0, 0, image.PixelWidth(), image.PixelHeight()});
}

void Graphics::PaintImagePartScaled(Image& image, const IntRect& target, const IntRect& source) {
  PaintImagePartScaledFlipped(image, target, source, false);
}

void Graphics::PaintImagePartScaledFlipped(Image& image, const IntRect& target, const IntRect& source, bool mirror) {
  if (!SourceFits(image, source)) return;
  // The target is not cut to the clip here, because an edge of the cut could fall inside a
  // stretched source pixel. The whole target goes down together with the clip.
  const IntRect moved(OffsetX(target.x), OffsetY(target.y), target.width, target.height);
  if (mirror) {
    destination->BlitImageScaledFlipped(image, moved, source, clip, ImageColour(), blendMode, quickStretch);
  } else {
    destination->BlitImageScaled(image, moved, source, clip, ImageColour(), blendMode, quickStretch);
  }
}

void Graphics::PaintImageTurned(Image& image, int x, int y, double angle, int centreX, int centreY,
                                const IntRect* source) {
  PaintImageTurnedSubpixel(image, static_cast<float>(x), static_cast<float>(y), angle, static_cast<float>(centreX),
                           static_cast<float>(centreY), source);
}

void Graphics::PaintImageSubpixel(Image& image, float x, float y) {
  PaintImagePartSubpixel(image, x, y, {0, 0, image.PixelWidth(), image.PixelHeight()});
}

void Graphics::PaintImagePartSubpixel(Image& image, float x, float y, const IntRect& source) {
  if (!SourceFits(image, source)) return;
  // The origin is added without truncation, unlike in PaintImagePart, so the fraction of the
  // position reaches the destination.
  destination->BlitImageSubpixel(image, x + originX, y + originY, source, clip, ImageColour(), blendMode);
}

void Graphics::PaintImageTurnedSubpixel(Image& image, float x, float y, double angle, float centreX, float centreY,
                                        const IntRect* source) {
  const IntRect whole(0, 0, image.PixelWidth(), image.PixelHeight());
  // A null source stands for the whole image. The reference may bind to the local rectangle, which
  // lives until the call below returns.
  const IntRect& part = source ? *source : whole;
  if (!SourceFits(image, part)) return;
  destination->BlitImageRotated(image, x + originX, y + originY, part, clip, ImageColour(), blendMode, angle, centreX,
                                centreY);
}

void Graphics::PaintImageMatrix(Image& image, const Matrix3x3& matrix, float x, float y) {
  PaintImagePartMatrix(image, matrix, {0, 0, image.PixelWidth(), image.PixelHeight()}, x, y);
}

void Graphics::PaintImagePartMatrix(Image& image, const Matrix3x3& matrix, const IntRect& source, float x, float y) {
  if (!SourceFits(image, source)) return;
  destination->BlitImageMatrix(image, x + originX, y + originY, matrix, clip, ImageColour(), blendMode, source,
                               bilinear);
}

void Graphics::PaintImageTransformed(Image& image, const ImageTransform& transform, float x, float y) {
  PaintImagePartTransformedEx(image, transform, {0, 0, image.PixelWidth(), image.PixelHeight()}, x, y, false);
}

void Graphics::PaintImagePartTransformed(Image& image, const ImageTransform& transform, const IntRect& source, float x,
                                         float y) {
  PaintImagePartTransformedEx(image, transform, source, x, y, false);
}

void Graphics::PaintImageTransformedSubpixel(Image& image, const ImageTransform& transform, float x, float y) {
  PaintImagePartTransformedEx(image, transform, {0, 0, image.PixelWidth(), image.PixelHeight()}, x, y, true);
}

void Graphics::PaintImagePartTransformedSubpixel(Image& image, const ImageTransform& transform, const IntRect& source,
                                                 float x, float y) {
  PaintImagePartTransformedEx(image, transform, source, x, y, true);
}

// Here (x, y) is where the centre of the source goes, before the transform's offsets, while the
// paths other than the matrix one want a top left corner and work it out from half the size. The
// order of the tests matters: a transform that is complex must not be taken for a plain rotation
// or scale, and the exact mirror is picked out before general scaling, so it is copied without
// stretching.
void Graphics::PaintImagePartTransformedEx(Image& image, const ImageTransform& transform, const IntRect& source,
                                           float x, float y, bool subpixel) {
  const float halfWidth = static_cast<float>(source.width) / 2;
  const float halfHeight = static_cast<float>(source.height) / 2;
  // On a 3-D surface each subpixel call takes the matrix path, however simple its transform.
  // Elsewhere subpixel makes a difference only to the rotated and the plain path, since the
  // mirrored and scaled ones truncate to whole pixels.
  if (transform.IsComplex() || (subpixel && on3DSurface)) {
    PaintImagePartMatrix(image, transform.Matrix(), source, x, y);
  } else if (transform.IsRotated()) {
    // The turning point is measured from the source's top left corner and moves against the
    // pre-offset. For a width of 20 and a pre-offset of 4 it is 6, so with x at 100 and no
    // post-offset the left edge comes to 94.5.
    const float centreX = halfWidth - transform.PreOffsetX();
    const float centreY = halfHeight - transform.PreOffsetY();
    const float left = x + transform.PostOffsetX() - centreX + 0.5f;
    const float top = y + transform.PostOffsetY() - centreY + 0.5f;
    if (subpixel) {
      PaintImageTurnedSubpixel(image, left, top, transform.Angle(), centreX, centreY, &source);
    } else {
      PaintImageTurned(image, Trunc(left), Trunc(top), transform.Angle(), Trunc(centreX), Trunc(centreY), &source);
    }
  } else if (transform.IsScaled() && transform.ScaleX() == -1.0f && transform.ScaleY() == 1.0f) {
    // Adding 0.5 before truncating rounds a position of zero or more to the nearest pixel.
    PaintImagePartFlipped(image, Trunc(x + transform.PostOffsetX() + transform.PreOffsetX() - halfWidth + 0.5f),
                          Trunc(y + transform.PostOffsetY() + transform.PreOffsetY() - halfHeight + 0.5f), source,
                          true);
  } else if (transform.IsScaled()) {
    const float sx = transform.ScaleX();
    const float sy = transform.ScaleY();
    const float left = x + transform.PostOffsetX() - halfWidth * sx;
    const float top = y + transform.PostOffsetY() - halfHeight * sy;
    const float width = 2 * halfWidth * sx;
    const float height = 2 * halfHeight * sy;
    // A placement out of all proportion (a scale of 1e30, a NaN) lies on no surface, and its
    // edges would not fit an int: it is drawn nowhere.
    const auto placeable = [](float value) { return std::fabs(value) < kLargestPlacement; };
    if (!placeable(left) || !placeable(top) || !placeable(width) || !placeable(height)) return;
    IntRect target(Trunc(left), Trunc(top), Trunc(width), Trunc(height));
    // A mirror reaches left from its x; it is drawn into the same area with a positive width.
    if (target.width < 0) {
      target.x += target.width;
      target.width = -target.width;
    }
    PaintImagePartScaledFlipped(image, target, source, sx == -1.0f);
  } else {
    // Centres the source on the point. A picture 15 wide at x 100 without offsets starts at 100 -
    // 7.5 + 0.5 = 93.
    const float left = x + transform.PostOffsetX() + transform.PreOffsetX() - halfWidth + 0.5f;
    const float top = y + transform.PostOffsetY() + transform.PreOffsetY() - halfHeight + 0.5f;
    if (subpixel) {
      PaintImagePartSubpixel(image, left, top, source);
    } else {
      PaintImagePart(image, Trunc(left), Trunc(top), source);
    }
  }
}

// Cuts the source into a three by three grid and draws the corners once at their own size, while
// the edges and the centre are repeated as tiles to fill the target, not stretched.
void Graphics::PaintNinePatchPart(const IntRect& source, const IntRect& target, Image& image) {
  if (source.width < 1 || source.height < 1) return;
  const int e = source.width / 3;   // corner width
  const int g = source.height / 3;  // corner height
  // The middle takes what the division leaves over: a width of 10 gives corners of 3 and a middle
  // of 4. From a source at least 1 wide and high the middle is at least 1 as well, so the tile
  // counts below never divide by zero.
  const int s = source.width - 2 * e;
  const int b = source.height - 2 * g;
  const int rightX = target.x + target.width - e;
  const int bottomY = target.y + target.height - g;
  // Rounds up, so a length of 10 with tiles of 4 needs 3, the last one cut by the clip. When the
  // corners alone are wider than the target, the length is negative and the count is zero or less,
  // so the loops do not run.
  const auto tiles = [](int length, int tile) { return (length + tile - 1) / tile; };
  const int columns = tiles(target.width - 2 * e, s);
  const int rows = tiles(target.height - 2 * g, b);

  // With a source under 3 pixels wide or high the corners have a zero size, and SourceFits turns
  // them away.
  PaintImagePart(image, target.x, target.y, {source.x, source.y, e, g});
  PaintImagePart(image, rightX, target.y, {source.x + e + s, source.y, e, g});
  PaintImagePart(image, target.x, bottomY, {source.x, source.y + g + b, e, g});
  PaintImagePart(image, rightX, bottomY, {source.x + e + s, source.y + g + b, e, g});

  // The clip is narrowed on a copy, so this object's own clip is still whole for the sides and the
  // centre. Without the narrowing, the last tile could run over the right corners, which are
  // already drawn.
  Graphics edges(*this);
  edges.NarrowClip(target.x + e, target.y, target.width - 2 * e, target.height);
  for (int i = 0; i < columns; ++i) {
    const int x = target.x + e + i * s;
    edges.PaintImagePart(image, x, target.y, {source.x + e, source.y, s, g});
    edges.PaintImagePart(image, x, bottomY, {source.x + e, source.y + g + b, s, g});
  }
  Graphics sides(*this);
  // Keeps the last row of side tiles off the bottom corners in the same way.
  sides.NarrowClip(target.x, target.y + g, target.width, target.height - 2 * g);
  for (int j = 0; j < rows; ++j) {
    const int y = target.y + g + j * b;
    sides.PaintImagePart(image, target.x, y, {source.x, source.y + g, e, b});
    sides.PaintImagePart(image, rightX, y, {source.x + e + s, source.y + g, e, b});
  }
  Graphics centre(*this);
  // The centre is bounded on all four sides, because its last column and last row may both reach
  // past the middle into the borders.
  centre.NarrowClip(target.x + e, target.y + g, target.width - 2 * e, target.height - 2 * g);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      centre.PaintImagePart(image, target.x + e + i * s, target.y + g + j * b, {source.x + e, source.y + g, s, b});
    }
  }
}

void Graphics::PaintNinePatch(const IntRect& target, Image& image) {
  PaintNinePatchPart({0, 0, image.PixelWidth(), image.PixelHeight()}, target, image);
}

}  // namespace Lumo
