#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/CellAnimation.h"
#include "engine/graphics/IntPoint.h"
#include "engine/graphics/IntRect.h"
#include "engine/graphics/Matrix3x3.h"
#include "engine/graphics/RgbaColor.h"
#include "engine/graphics/TexturedVertex.h"

namespace Lumo {

// Blend modes every fill, line and blit takes.
enum BlendMode : int {
  kBlendNormal = 0,    // source over
  kBlendAdditive = 1,  // channel sums saturated at 255
};

// One row span of a span fill.
struct RowSpan {
  int y;
  int x;
  int width;
};

// The abstract picture everything draws onto and from: its size, the grid of cells a sprite
// sheet is cut into, an optional cell animation, and the drawing operations each kind of
// image implements. The Graphics context is their one regular caller: it has already applied
// its origin, clip, colour and blend mode, so the operations get destination coordinates and
// rectangles inside the image (or a clip rectangle to keep to). The base draws nothing.
//
// Contracts every implementation keeps: every blit marks its source drawn; the colour of a
// blit multiplies the source (opaque white leaves it unchanged) while the colour of fills and
// lines is the colour drawn.
class Image {
 public:
  Image();
  // Size, cells and a deep copy of the animation; the path and the drawn flag start afresh.
  Image(const Image& other);
  Image& operator=(const Image&) = delete;
  virtual ~Image() = default;

  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  int CellWidth() const { return width_ / columns_; }
  int CellHeight() const { return height_ / rows_; }
  IntRect CellRect(int cell) const;
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  void SetCells(int rows, int columns);

  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  bool WasDrawn() const { return drawn_; }
  // Who the image is: a number no other image of the run has, a copy included.
  uint64_t Identity() const { return identity_; }
  // Changes whenever the picture may have; drawings from an image of the same identity and
  // content version look the same.
  virtual int ContentVersion() const { return 0; }
  // Whether every pixel of the picture is known to be opaque.
  virtual bool IsOpaque() const { return false; }
  // The part less the rows at its top and bottom known to hold only fully clear pixels, which
  // a blit in the normal blend leaves unseen; the part itself where that is not known.
  virtual IntRect VisiblePart(const IntRect& part) const { return part; }
  // Whether drawing onto this image goes to the display's 3-D renderer.
  virtual bool DrawsThroughRenderer() const { return false; }
  void MarkDrawn() { drawn_ = true; }
  void ClearDrawn() { drawn_ = false; }

  CellAnimation* Animation() const { return animation_.get(); }
  void SetAnimation(std::unique_ptr<CellAnimation> animation) { animation_ = std::move(animation); }
  // Rows, columns and a deep copy of the other's animation (or none).
  void CopyCellsAndAnimation(const Image& other);

  // False: the polygon was not drawn. Only a hardware-rendered frame image draws it.
  virtual bool TryFillPolygon3D(const IntPoint* points, int count, const IntRect& clip, const RgbaColor& colour,
                                int mode, int dx, int dy);
  virtual void FillArea(const IntRect& area, const RgbaColor& colour, int mode);
  // The border of (w+1) x (h+1) pixels, as four fills.
  virtual void OutlineArea(const IntRect& area, const RgbaColor& colour, int mode);
  // Transparent black.
  virtual void ZeroArea(const IntRect& area);
  virtual void StrokeSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode);
  virtual void StrokeSmoothSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode);
  // One one-pixel-high fill per span, in order.
  virtual void FillRowSpans(const RowSpan* spans, int count, const RgbaColor& colour, int mode);
  // The coverage of pixel (x, y) is coverage[(y - originY) * pitch + (x - originX)].
  virtual void FillCoverageSpans(const RowSpan* spans, int count, const RgbaColor& colour, int mode,
                                 const uint8_t* coverage, int originX, int originY, int pitch);
  virtual void BlitImage(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, int mode);
  virtual void BlitImageSubpixel(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                                 const RgbaColor& colour, int mode);
  // Turns the source rectangle by the angle (radians) about the centre, measured from the
  // rectangle's top-left corner; the centre lands at (x + centreX, y + centreY).
  virtual void BlitImageRotated(Image& source, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                                const RgbaColor& colour, int mode, double angle, float centreX, float centreY);
  virtual void BlitImageScaled(Image& source, const IntRect& destination, const IntRect& sourceRect,
                               const IntRect& clip, const RgbaColor& colour, int mode, bool fast);
  // The matrix acts about the centre of the source rectangle, which lands at (x, y).
  virtual void BlitImageMatrix(Image& source, float x, float y, const Matrix3x3& matrix, const IntRect& clip,
                               const RgbaColor& colour, int mode, const IntRect& sourceRect, bool bilinear);
  // count triangles of three vertices each, moved by (dx, dy); the texture may be absent.
  virtual void BlitTriangles(Image* texture, const TexturedVertex* vertices, int count, const IntRect& clip,
                             const RgbaColor& colour, int mode, float dx, float dy, bool bilinear);
  // Mirrored left-right.
  virtual void BlitImageFlipped(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour,
                                int mode);
  virtual void BlitImageScaledFlipped(Image& source, const IntRect& destination, const IntRect& sourceRect,
                                      const IntRect& clip, const RgbaColor& colour, int mode, bool fast);

 protected:
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  uint64_t identity_;
  bool drawn_ = false;
  std::string path_;
  int width_ = 0;
  int height_ = 0;
  int rows_ = 1;
  int columns_ = 1;
  std::unique_ptr<CellAnimation> animation_;
};

// The program-wide 0 x 0 image that a Graphics context made without a destination draws into.
Image& EmptyImage();

}  // namespace Lumo
