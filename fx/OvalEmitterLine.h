#pragma once

#include "engine/graphics/IntPoint.h"
#include "fx/EmitterLine.h"
#include "fx/SplineCurve.h"

namespace Lumo {

// A smooth closed curve through the leftmost, top, rightmost and bottom points of a box,
// starting at the left. Handles: 0 sets the width, 1 the height, 2 and 3 move the centre.
class OvalEmitterLine : public EmitterLine {
 public:
  OvalEmitterLine();

  int GetType() const override { return kOval; }
  // Speed and box: "speed,cx,cy,w,h".
  void ParsePoints(const std::string& text) override;
  std::string FormatPoints() const override;
  void Evaluate(float progress, bool useOffset) override;
  void AddPoint(int, int) override {}
  int PointCount() const override { return 4; }
  void ClearPoints() override { spline.ClearPoints(); }
  void RemovePoint(int) override {}
  // A control point hit becomes the anchor the centre is dragged from.
  int HitTest(int px, int py) override;
  void MovePoint(int index, int px, int py) override;
  void DrawDebug(Graphics& graphics, bool highlight, int selected) const override {
    spline.DrawDebug(graphics, highlight, selected);
  }
  // The four control points from the box.
  void RebuildOval();

  SplineCurve spline;
  int centreX = 400;
  int centreY = 300;
  int width = 200;
  int height = 150;
  IntPoint anchor;
};

}  // namespace Lumo
