#pragma once

#include <vector>

#include "engine/graphics/IntPoint.h"
#include "fx/EmitterLine.h"

namespace Lumo {

// Straight segments through control points, closed unless its text says open. An open
// polyline, too, jumps back to its first point when the distance passes its length. The
// start offset shifts the walk along the path; in the editor its position is a marker
// (index -2) dragged along the control points.
class PolyEmitterLine : public EmitterLine {
 public:
  static constexpr int kMarker = -2;

  int GetType() const override { return kPolyline; }
  // Speed, closedness, then the points appended to those the line has.
  void ParsePoints(const std::string& text) override;
  std::string FormatPoints() const override;
  // A polyline of no length stays on its first point.
  void Evaluate(float progress, bool useOffset) override;
  void AddPoint(int px, int py) override;
  int PointCount() const override { return static_cast<int>(points.size()); }
  void ClearPoints() override;
  void RemovePoint(int index) override;
  // kMarker within 20 pixels of the start offset's position, else the nearest control point
  // within 20 pixels, else -1. It evaluates the line (moving x and y) to find the marker.
  int HitTest(int px, int py) override;
  // A control point moves; the marker moves to the projection of (x, y) onto the line
  // through the two control points nearest to it.
  void MovePoint(int index, int px, int py) override;
  void DrawDebug(Graphics& graphics, bool highlight, int selected) const override;
  // The segment lengths and the total from the points.
  void RebuildLengths();

  std::vector<IntPoint> points;
  std::vector<float> segmentLengths;
  float totalLength = 0.0f;
  bool closed = true;
  IntPoint projected{-1, -1};
};

}  // namespace Lumo
