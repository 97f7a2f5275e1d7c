#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Image.h"

namespace Lumo {

// An image of the frame's size that draws nothing: a drawing context made on it writes each
// operation it asks for into a drawing record, as the frame image would have been asked, with
// the part of the frame the operation can touch. The sources are marked drawn as a real blit
// marks them. Operations the base image breaks into others (outlines, row spans) are recorded
// as those.
class DrawRecorder : public Image {
 public:
  // Into the list, for a frame of that size; a frame drawn through the 3-D renderer fills
  // polygons itself, as the frame image would.
  DrawRecorder(DrawList& list, int width, int height, bool throughRenderer);

  bool DrawsThroughRenderer() const override { return throughRenderer_; }

  bool TryFillPolygon3D(const IntPoint* points, int count, const IntRect& clip, const RgbaColor& colour, int mode,
                        int dx, int dy) override;
  void FillArea(const IntRect& area, const RgbaColor& colour, int mode) override;
  void ZeroArea(const IntRect& area) override;
  void StrokeSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) override;
  void StrokeSmoothSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) override;
  void FillCoverageSpans(const RowSpan* spans, int count, const RgbaColor& colour, int mode, const uint8_t* coverage,
                         int originX, int originY, int pitch) override;
  void BlitImage(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, int mode) override;
  void BlitImageSubpixel(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                         const RgbaColor& colour, int mode) override;
  void BlitImageRotated(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                        const RgbaColor& colour, int mode, double angle, float centreX, float centreY) override;
  void BlitImageScaled(Image& source, const IntRect& destination, const IntRect& sourceRect, const IntRect& clip,
                       const RgbaColor& colour, int mode, bool fast) override;
  void BlitImageMatrix(Image& source, float x, float y, const Matrix3x3& matrix, const IntRect& clip,
                       const RgbaColor& colour, int mode, const IntRect& sourceRect, bool bilinear) override;
  void BlitTriangles(Image* texture, const TexturedVertex* vertices, int count, const IntRect& clip,
                     const RgbaColor& colour, int mode, float dx, float dy, bool bilinear) override;
  void BlitImageFlipped(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                        int mode) override;
  void BlitImageScaledFlipped(Image& source, const IntRect& destination, const IntRect& sourceRect, const IntRect& clip,
                              const RgbaColor& colour, int mode, bool fast) override;

 private:
  void RecordBlit(DrawList::Kind kind, Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                  int mode);
  void RecordScaled(DrawList::Kind kind, Image& source, const IntRect& destination, const IntRect& sourceRect,
                    const IntRect& clip, const RgbaColor& colour, int mode, bool fast);

  DrawList& list_;
  bool throughRenderer_;
};

}  // namespace Lumo
