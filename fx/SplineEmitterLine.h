#pragma once

#include "fx/EmitterLine.h"
#include "fx/SplineCurve.h"

namespace Lumo {

// A smooth path through control points, open unless its text says closed.
class SplineEmitterLine : public EmitterLine {
 public:
  int GetType() const override { return kSpline; }
  // Speed, closedness, then the points added to those the line has.
  void ParsePoints(const std::string& text) override;
  std::string FormatPoints() const override;
  // `speed` laps along the spline per unit of progress, wrapped; a spline of no length
  // stands on its last control point.
  void Evaluate(float progress, bool useOffset) override;
  void AddPoint(int px, int py) override { spline.AddPoint(px, py); }
  int PointCount() const override { return spline.PointCount(); }
  void ClearPoints() override { spline.ClearPoints(); }
  void RemovePoint(int index) override { spline.RemovePoint(index); }
  int HitTest(int px, int py) override { return spline.HitTestPoint(px, py); }
  void MovePoint(int index, int px, int py) override { spline.MovePoint(index, px, py); }
  void DrawDebug(Graphics& graphics, bool highlight, int selected) const override {
    spline.DrawDebug(graphics, highlight, selected);
  }

  SplineCurve spline;
};

// Evaluates a spline path: `laps` of its length per unit of progress, wrapped into it.
void EvaluateAlongSpline(const SplineCurve& spline, float laps, float progress, int& x, int& y);

}  // namespace Lumo
