/*
 * Replaces drawing with a log, so that a test can check which operations were asked for and in
 * what order. Each override appends one fixed text to a shared public list and drops its
 * arguments, except that two of them let a flag pick the text. Nothing here empties the list, so
 * entries pile up over the life of the object.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/FrameRenderer.h"

namespace Lumo::Testing {

// A frame renderer that draws nothing and writes down the name of each operation it gets.
class RecordingRenderer : public FrameRenderer {
 public:
  // Kept in call order; a test that reuses the renderer has to clear it between steps.
  std::vector<std::string> calls;

  void Blt(Image&, float, float, const IntRect&, const RgbaColor&, int, bool bilinear) override {
    calls.push_back(bilinear ? "Blt bilinear" : "Blt");
  }
  void BltF(Image&, float, float, const IntRect&, const IntRect&, const RgbaColor&, int) override {
    calls.push_back("BltF");
  }
  void BltTransformed(Image&, const IntRect*, const RgbaColor&, int, const IntRect&, const Matrix3x3&, bool, float,
                      float, bool) override {
    calls.push_back("BltTransformed");
  }
  void BltMirror(Image&, float, float, const IntRect&, const RgbaColor&, int, bool) override {
    calls.push_back("BltMirror");
  }
  void StretchBlt(Image&, const IntRect&, const IntRect&, const IntRect&, const RgbaColor&, int, bool,
                  bool mirror) override {
    // The unnamed flag before mirror leaves no trace, so a test cannot tell its two settings
    // apart.
    calls.push_back(mirror ? "StretchBlt mirror" : "StretchBlt");
  }
  void BltRotated(Image&, float, float, const IntRect&, const RgbaColor&, int, double, float, float,
                  const IntRect&) override {
    calls.push_back("BltRotated");
  }
  void DrawTrianglesTex(const TexturedVertex*, int, const RgbaColor&, int, Image*, float, float, bool) override {
    calls.push_back("DrawTrianglesTex");
  }
  void DrawLine(double, double, double, double, const RgbaColor&, bool) override { calls.push_back("DrawLine"); }
  void FillRect(const IntRect&, const RgbaColor&, bool) override { calls.push_back("FillRect"); }
  void FillPoly(const IntPoint*, int, const IntRect*, const RgbaColor&, bool, int, int) override {
    calls.push_back("FillPoly");
  }
};

}  // namespace Lumo::Testing
