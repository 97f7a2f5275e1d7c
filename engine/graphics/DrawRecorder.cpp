// Each drawing operation written into the record, its parameters in the order DrawList::Replay
// reads them, with the part of the frame it can touch and whether it can be clipped. The parts
// are generous where the drawing samples between pixels or rounds its edges: a larger part only
// repaints more. Fills, coverage spans and blits pixel for pixel draw every pixel the same
// whatever their clip; lines, and the drawing that steps its sampling from where its clip
// begins (stretched, sub-pixel, turned, matrix and triangle drawing), need their clip as it
// was.
#include "engine/graphics/DrawRecorder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/graphics/IntPoint.h"
#include "engine/graphics/Matrix3x3.h"
#include "engine/graphics/RgbaColor.h"
#include "engine/graphics/TexturedVertex.h"

namespace Lumo {

namespace {

using Kind = DrawList::Kind;

constexpr double kFarEdge = 1 << 28;

// The pixels a box of real coordinates touches, widened by a margin, with its edges kept to
// ints (a placement far outside any frame touches none of it).
class RealBox {
 public:
  void Add(double x, double y) {
    left_ = std::min(left_, x);
    right_ = std::max(right_, x);
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y);
  }
  IntRect Pixels(int margin) const {
    if (!(left_ <= right_) || !(top_ <= bottom_)) return {};
    const auto edge = [](double value) { return static_cast<int>(std::clamp(value, -kFarEdge, kFarEdge)); };
    const int left = edge(std::floor(left_)) - margin;
    const int top = edge(std::floor(top_)) - margin;
    const int right = edge(std::ceil(right_)) + margin + 1;
    const int bottom = edge(std::ceil(bottom_)) + margin + 1;
    return {left, top, right - left, bottom - top};
  }

 private:
  double left_ = std::numeric_limits<double>::infinity();
  double top_ = std::numeric_limits<double>::infinity();
  double right_ = -std::numeric_limits<double>::infinity();
  double bottom_ = -std::numeric_limits<double>::infinity();
};

// A rectangle of negative size covers the same pixels as its mirror.
IntRect Normalised(IntRect rect) {
  if (rect.width < 0) {
    rect.x += rect.width;
    rect.width = -rect.width;
  }
  if (rect.height < 0) {
    rect.y += rect.height;
    rect.height = -rect.height;
  }
  return rect;
}

// Whether drawing the picture with that colour and blend leaves nothing of what lay under it.
// Only the untinted draw copies an opaque picture: a tint's blend, even at full alpha, weighs
// what lies under by 1/256 and keeps its carry.
bool CoversWhatLiesUnder(const Image& source, const RgbaColor& colour, int mode) {
  return mode == kBlendNormal && colour == kOpaqueWhite && source.IsOpaque();
}

}  // namespace

DrawRecorder::DrawRecorder(DrawList& list, int width, int height, bool throughRenderer)
    : list_(list), throughRenderer_(throughRenderer) {
  SetSize(width, height);
}

bool DrawRecorder::TryFillPolygon3D(const IntPoint* points, int count, const IntRect& clip, const RgbaColor& colour,
                                    int mode, int dx, int dy) {
  if (!throughRenderer_) return false;
  RealBox box;
  for (int i = 0; i < count; ++i) box.Add(static_cast<double>(points[i].x) + dx, static_cast<double>(points[i].y) + dy);
  list_.Add(Kind::kPolygon3D, nullptr)
      .Put(colour)
      .Put(mode)
      .Put(clip)
      .Put(dx)
      .Put(dy)
      .PutArray(points, count)
      .Finish(box.Pixels(1).Overlap(clip), false);
  return true;
}

void DrawRecorder::FillArea(const IntRect& area, const RgbaColor& colour, int mode) {
  const bool opaque = mode == kBlendNormal && colour.alpha == 255;
  list_.Add(Kind::kFill, nullptr).Put(area).Put(colour).Put(mode).Finish(area, true, opaque ? area : IntRect());
}

void DrawRecorder::ZeroArea(const IntRect& area) { list_.Add(Kind::kZero, nullptr).Put(area).Finish(area, true, area); }

void DrawRecorder::StrokeSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) {
  RealBox box;
  box.Add(x1, y1);
  box.Add(x2, y2);
  list_.Add(Kind::kSegment, nullptr).Put(x1).Put(y1).Put(x2).Put(y2).Put(colour).Put(mode).Finish(box.Pixels(1), false);
}

void DrawRecorder::StrokeSmoothSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) {
  RealBox box;
  box.Add(x1, y1);
  box.Add(x2, y2);
  list_.Add(Kind::kSmoothSegment, nullptr)
      .Put(x1)
      .Put(y1)
      .Put(x2)
      .Put(y2)
      .Put(colour)
      .Put(mode)
      .Finish(box.Pixels(2), false);
}

// The coverage is kept for the spans' bounding box alone, with a pitch of its own, zero
// where no span lies.
void DrawRecorder::FillCoverageSpans(const RowSpan* spans, int count, const RgbaColor& colour, int mode,
                                     const uint8_t* coverage, int originX, int originY, int pitch) {
  if (count <= 0) return;
  int left = spans[0].x, right = spans[0].x + spans[0].width, top = spans[0].y, bottom = spans[0].y + 1;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, spans[i].x);
    right = std::max(right, spans[i].x + spans[i].width);
    top = std::min(top, spans[i].y);
    bottom = std::max(bottom, spans[i].y + 1);
  }
  const int width = right - left;
  if (width <= 0) return;
  std::vector<uint8_t> block(static_cast<size_t>(width) * static_cast<size_t>(bottom - top), 0);
  for (int i = 0; i < count; ++i) {
    const RowSpan& span = spans[i];
    if (span.width <= 0) continue;
    const uint8_t* from = coverage + static_cast<ptrdiff_t>(span.y - originY) * pitch + (span.x - originX);
    std::copy(from, from + span.width, block.begin() + static_cast<ptrdiff_t>(span.y - top) * width + (span.x - left));
  }
  list_.Add(Kind::kCoverageSpans, nullptr)
      .Put(colour)
      .Put(mode)
      .Put(left)
      .Put(top)
      .Put(width)
      .PutArray(spans, count)
      .PutArray(block.data(), static_cast<int>(block.size()))
      .Finish({left, top, width, bottom - top}, true);
}

void DrawRecorder::BlitImage(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                             int mode) {
  RecordBlit(Kind::kBlit, source, x, y, sourceRect, colour, mode);
}

void DrawRecorder::BlitImageFlipped(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                                    int mode) {
  RecordBlit(Kind::kBlitFlipped, source, x, y, sourceRect, colour, mode);
}

void DrawRecorder::RecordBlit(Kind kind, Image& source, int x, int y, const IntRect& sourceRect,
                              const RgbaColor& colour, int mode) {
  source.MarkDrawn();
  const IntRect covered(x, y, sourceRect.width, sourceRect.height);
  // Clear pixels in the normal blend leave what lies under them: rows of nothing but them at the
  // part's top and bottom touch no pixel of the frame. (Mirroring keeps the rows.)
  IntRect touched = covered;
  if (mode == kBlendNormal) {
    const IntRect visible = source.VisiblePart(sourceRect);
    touched = {x, y + visible.y - sourceRect.y, sourceRect.width, visible.height};
  }
  list_.Add(kind, &source)
      .Put(x)
      .Put(y)
      .Put(sourceRect)
      .Put(colour)
      .Put(mode)
      .Finish(touched, true, CoversWhatLiesUnder(source, colour, mode) ? covered : IntRect());
}

void DrawRecorder::BlitImageSubpixel(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                                     const RgbaColor& colour, int mode) {
  source.MarkDrawn();
  RealBox box;
  box.Add(x, y);
  box.Add(double{x} + sourceRect.width, double{y} + sourceRect.height);
  list_.Add(Kind::kBlitSubpixel, &source)
      .Put(x)
      .Put(y)
      .Put(sourceRect)
      .Put(clip)
      .Put(colour)
      .Put(mode)
      .Finish(box.Pixels(1).Overlap(clip), false);
}

void DrawRecorder::BlitImageRotated(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                                    const RgbaColor& colour, int mode, double angle, float centreX, float centreY) {
  source.MarkDrawn();
  // Whatever the angle, the picture stays within its farthest corner's distance of the centre.
  const double reachX = std::max(std::fabs(double{centreX}), std::fabs(sourceRect.width - double{centreX}));
  const double reachY = std::max(std::fabs(double{centreY}), std::fabs(sourceRect.height - double{centreY}));
  const double reach = std::sqrt(reachX * reachX + reachY * reachY);
  RealBox box;
  box.Add(double{x} + centreX - reach, double{y} + centreY - reach);
  box.Add(double{x} + centreX + reach, double{y} + centreY + reach);
  list_.Add(Kind::kBlitRotated, &source)
      .Put(x)
      .Put(y)
      .Put(sourceRect)
      .Put(clip)
      .Put(colour)
      .Put(mode)
      .Put(angle)
      .Put(centreX)
      .Put(centreY)
      .Finish(box.Pixels(2).Overlap(clip), false);
}

// A destination of negative size (a mirrored transform's) has no pixels in common with any
// clip, so the stretches draw nothing there; the 3-D renderer may draw its mirror.
void DrawRecorder::RecordScaled(Kind kind, Image& source, const IntRect& destination, const IntRect& sourceRect,
                                const IntRect& clip, const RgbaColor& colour, int mode, bool fast) {
  source.MarkDrawn();
  const IntRect touched = throughRenderer_ ? Normalised(destination) : destination;
  const bool covers = fast && !destination.Empty() && CoversWhatLiesUnder(source, colour, mode);
  list_.Add(kind, &source)
      .Put(destination)
      .Put(sourceRect)
      .Put(clip)
      .Put(colour)
      .Put(mode)
      .Put(fast)
      .Finish(touched.Overlap(clip), false, covers ? destination : IntRect());
}

void DrawRecorder::BlitImageScaled(Image& source, const IntRect& destination, const IntRect& sourceRect,
                                   const IntRect& clip, const RgbaColor& colour, int mode, bool fast) {
  RecordScaled(Kind::kBlitScaled, source, destination, sourceRect, clip, colour, mode, fast);
}

void DrawRecorder::BlitImageScaledFlipped(Image& source, const IntRect& destination, const IntRect& sourceRect,
                                          const IntRect& clip, const RgbaColor& colour, int mode, bool fast) {
  RecordScaled(Kind::kBlitScaledFlipped, source, destination, sourceRect, clip, colour, mode, fast);
}

void DrawRecorder::BlitImageMatrix(Image& source, float x, float y, const Matrix3x3& matrix, const IntRect& clip,
                                   const RgbaColor& colour, int mode, const IntRect& sourceRect, bool bilinear) {
  source.MarkDrawn();
  const double halfWidth = sourceRect.width / 2.0;
  const double halfHeight = sourceRect.height / 2.0;
  RealBox box;
  for (const double cornerX : {-halfWidth, halfWidth}) {
    for (const double cornerY : {-halfHeight, halfHeight}) {
      box.Add(x + matrix.m[0][0] * cornerX + matrix.m[0][1] * cornerY + matrix.m[0][2],
              y + matrix.m[1][0] * cornerX + matrix.m[1][1] * cornerY + matrix.m[1][2]);
    }
  }
  list_.Add(Kind::kBlitMatrix, &source)
      .Put(x)
      .Put(y)
      .Put(matrix)
      .Put(clip)
      .Put(colour)
      .Put(mode)
      .Put(sourceRect)
      .Put(bilinear)
      .Finish(box.Pixels(2).Overlap(clip), false);
}

void DrawRecorder::BlitTriangles(Image* texture, const TexturedVertex* vertices, int count, const IntRect& clip,
                                 const RgbaColor& colour, int mode, float dx, float dy, bool bilinear) {
  if (texture) texture->MarkDrawn();
  if (count <= 0) return;
  RealBox box;
  for (int i = 0; i < count * 3; ++i) box.Add(double{vertices[i].x} + dx, double{vertices[i].y} + dy);
  list_.Add(Kind::kTriangles, texture)
      .Put(clip)
      .Put(colour)
      .Put(mode)
      .Put(dx)
      .Put(dy)
      .Put(bilinear)
      .PutArray(vertices, count * 3)
      .Finish(box.Pixels(2).Overlap(clip), false);
}

}  // namespace Lumo
