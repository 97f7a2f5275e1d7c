#pragma once

#include <array>

#include "engine/graphics/IntPoint.h"
#include "fx/EmitterLine.h"

namespace Lumo {

// The outline of a box, walked clockwise on the screen from its top-left corner. Its eight
// points are the corners (0, 2, 4, 6) and the edge midpoints (1, 3, 5, 7); the midpoints
// are the handles: 1 sets the height, 7 the width, 3 and 5 move the centre.
class RectEmitterLine : public EmitterLine {
 public:
  RectEmitterLine();

  int GetType() const override { return kRectangle; }
  // Speed and box: "speed,cx,cy,w,h".
  void ParsePoints(const std::string& text) override;
  std::string FormatPoints() const override;
  // A box of no perimeter stays on its first corner.
  void Evaluate(float progress, bool useOffset) override;
  void AddPoint(int, int) override {}
  int PointCount() const override { return 4; }
  void ClearPoints() override {}
  void RemovePoint(int) override {}
  // The nearest handle within 20 pixels, which becomes the drag anchor; -1 for none.
  int HitTest(int px, int py) override;
  void MovePoint(int index, int px, int py) override;
  void DrawDebug(Graphics& graphics, bool highlight, int selected) const override;
  // The eight points, the side lengths and the perimeter from the box.
  void RebuildRect();

  int centreX = 400;
  int centreY = 300;
  int width = 200;
  int height = 150;
  IntPoint anchor;
  std::array<IntPoint, 8> points{};
  std::array<int, 4> sides{};
  int perimeter = 0;
};

}  // namespace Lumo
