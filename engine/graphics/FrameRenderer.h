#pragma once

#include "engine/graphics/Image.h"
#include "engine/graphics/IntPoint.h"
#include "engine/graphics/IntRect.h"
#include "engine/graphics/Matrix3x3.h"
#include "engine/graphics/RgbaColor.h"
#include "engine/graphics/TexturedVertex.h"

namespace Lumo {

// The hardware renderer that draws onto the display's frame while the display renders in
// 3-D. The frame image hands it every drawing operation then; all other images draw in
// software. Blend mode 0 is normal, any other additive. A clip of null means none.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;

  virtual void Blt(Image& image, float x, float y, const IntRect& sourceRect, const RgbaColor& colour, int mode,
                   bool bilinear) = 0;
  // Sub-pixel placement inside a clip, always filtered.
  virtual void BltF(Image& image, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                    const RgbaColor& colour, int mode) = 0;
  // Centred: the matrix acts about the source rectangle's centre, which lands at (x, y).
  virtual void BltTransformed(Image& image, const IntRect* clip, const RgbaColor& colour, int mode,
                              const IntRect& sourceRect, const Matrix3x3& matrix, bool bilinear, float x, float y,
                              bool centred) = 0;
  virtual void BltMirror(Image& image, float x, float y, const IntRect& sourceRect, const RgbaColor& colour, int mode,
                         bool bilinear) = 0;
  virtual void StretchBlt(Image& image, const IntRect& destination, const IntRect& sourceRect, const IntRect& clip,
                          const RgbaColor& colour, int mode, bool fast, bool mirror) = 0;
  virtual void BltRotated(Image& image, float x, float y, const IntRect& clip, const RgbaColor& colour, int mode,
                          double angle, float centreX, float centreY, const IntRect& sourceRect) = 0;
  virtual void DrawTrianglesTex(const TexturedVertex* vertices, int count, const RgbaColor& colour, int mode,
                                Image* image, float dx, float dy, bool bilinear) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2, const RgbaColor& colour, bool additive) = 0;
  virtual void FillRect(const IntRect& rect, const RgbaColor& colour, bool additive) = 0;
  virtual void FillPoly(const IntPoint* points, int count, const IntRect* clip, const RgbaColor& colour, bool additive,
                        int dx, int dy) = 0;
};

}  // namespace Lumo
