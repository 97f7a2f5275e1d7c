/*
 * Turns progress into a position on a spline by wrapping the travelled length, and converts the
 * line to and from its text form.
 */
#include "fx/SplineEmitterLine.h"

#include <cmath>
#include <vector>

#include "fx/EmitterLineText.h"

namespace Lumo {

void EvaluateAlongSpline(const SplineCurve& spline, float laps, float progress, int& x, int& y) {
  const float length = spline.TotalLength();
  IntPoint point;
  if (length > 0.0f) {
    // fmod keeps the sign of its first argument, so running backwards needs the correction below.
    // On a length of 200, 2 laps at progress 0.75 make 300 and wrap to 100; -1 lap at 0.25 makes
    // -50 and becomes 150.
    float distance = std::fmod(length * laps * progress, length);
    if (distance < 0.0f) distance += length;
    point = spline.PointAtDistance(distance);
  } else {
    // No length to wrap into: the last control point, or (0, 0) without points.
    point = spline.GetPoint(spline.PointCount() - 1);
  }
  x = point.x;
  y = point.y;
}

void SplineEmitterLine::ParsePoints(const std::string& text) {
  const PathText path = ParsePathText(text);
  speed = path.speed;
  spline.SetClosed(path.closed);
  for (const IntPoint& point : path.points) spline.AddPoint(point.x, point.y);
}

std::string SplineEmitterLine::FormatPoints() const {
  std::vector<IntPoint> points;
  for (int i = 0; i < spline.PointCount(); ++i) points.push_back(spline.GetPoint(i));
  return FormatPathText(speed, spline.IsClosed(), points);
}

void SplineEmitterLine::Evaluate(float progress, bool /*useOffset*/) {
  lastProgress = progress;
  EvaluateAlongSpline(spline, speed, progress, x, y);
}

}  // namespace Lumo
