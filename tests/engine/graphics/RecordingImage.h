/*
 * Stands in for a real image in tests and turns each drawing request into one line of text. The
 * overrides pass their arguments, with rectangles and colours first made into text by Rect and
 * Colour, to Record, which joins them with spaces and appends the line to calls. Tests compare
 * those lines, so the operation names, the order of the parts and their spacing are a format that
 * expected strings depend on.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/Image.h"

namespace Lumo::Testing {

// An image that draws nothing and writes down each drawing operation it is asked for, so
// that tests can see exactly what the drawing context passed on.
class RecordingImage : public Image {
 public:
  RecordingImage(int width, int height) { SetSize(width, height); }

  // One entry per operation, in the order drawn. Nothing here clears it, so a test that reuses the
  // image sees earlier entries too.
  std::vector<std::string> calls;

  void FillArea(const IntRect& area, const RgbaColor& colour, int mode) override {
    Record("fill", Rect(area), Colour(colour), mode);
  }
  void OutlineArea(const IntRect& area, const RgbaColor& colour, int mode) override {
    Record("outline", Rect(area), Colour(colour), mode);
  }
  void ZeroArea(const IntRect& area) override { Record("zero", Rect(area)); }
  // Coordinates are written with the stream's default six significant digits: 1.0 appears as 1 and
  // 0.5 as 0.5, and finer differences are lost.
  void StrokeSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) override {
    Record("line", x1, y1, x2, y2, Colour(colour), mode);
  }
  void StrokeSmoothSegment(double x1, double y1, double x2, double y2, const RgbaColor& colour, int mode) override {
    Record("smooth", x1, y1, x2, y2, Colour(colour), mode);
  }
  // Marks the source as drawn, which the other blits here do not do. The source itself is not
  // named in the line.
  void BlitImage(Image& source, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, int mode) override {
    source.MarkDrawn();
    Record("blit", x, y, Rect(sourceRect), Colour(colour), mode);
  }
  void BlitImageSubpixel(Image&, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                         const RgbaColor& colour, int mode) override {
    Record("subpixel", x, y, Rect(sourceRect), Rect(clip), Colour(colour), mode);
  }
  void BlitImageRotated(Image&, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                        const RgbaColor& colour, int mode, double angle, float centreX, float centreY) override {
    Record("rotated", x, y, Rect(sourceRect), Rect(clip), Colour(colour), mode, angle, centreX, centreY);
  }
  // The fast flag is written as 1 or 0, since the stream is not set to print words for booleans.
  void BlitImageScaled(Image&, const IntRect& destination, const IntRect& sourceRect, const IntRect& clip,
                       const RgbaColor& colour, int mode, bool fast) override {
    Record("scaled", Rect(destination), Rect(sourceRect), Rect(clip), Colour(colour), mode, fast);
  }
  // Writes the matrix's first two rows, row by row, as six numbers. The third row is left out, so
  // a difference there would not show in a test.
  void BlitImageMatrix(Image&, float x, float y, const Matrix3x3& matrix, const IntRect& clip, const RgbaColor& colour,
                       int mode, const IntRect& sourceRect, bool bilinear) override {
    Record("matrix", x, y, matrix.m[0][0], matrix.m[0][1], matrix.m[0][2], matrix.m[1][0], matrix.m[1][1],
           matrix.m[1][2], Rect(clip), Colour(colour), mode, Rect(sourceRect), bilinear);
  }
  void BlitImageFlipped(Image&, int x, int y, const IntRect& sourceRect, const RgbaColor& colour, int mode) override {
    Record("flipped", x, y, Rect(sourceRect), Colour(colour), mode);
  }
  void BlitImageScaledFlipped(Image&, const IntRect& destination, const IntRect& sourceRect, const IntRect& clip,
                              const RgbaColor& colour, int mode, bool fast) override {
    Record("scaledflipped", Rect(destination), Rect(sourceRect), Rect(clip), Colour(colour), mode, fast);
  }

  // No spaces inside, so a rectangle stays one word in the line: x 1, y 2, width 3, height 4 gives
  // (1,2,3,4).
  static std::string Rect(const IntRect& r) {
    std::ostringstream out;
    out << "(" << r.x << "," << r.y << "," << r.width << "," << r.height << ")";
    return out.str();
  }
  static std::string Colour(const RgbaColor& c) {
    std::ostringstream out;
    out << "rgba(" << c.red << "," << c.green << "," << c.blue << "," << c.alpha << ")";
    return out.str();
  }

 private:
  // Takes any number of parts of any type a stream can print. The fold writes them left to right
  // with a space before each, so the line has no trailing space. A fresh stream for each call
  // keeps one line's text out of the next.
  template <class... Parts>
  void Record(const char* name, const Parts&... parts) {
    std::ostringstream out;
    out << name;
    ((out << " " << parts), ...);
    calls.push_back(out.str());
  }
};

}  // namespace Lumo::Testing
