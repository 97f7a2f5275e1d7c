#pragma once

#include <utility>
#include <vector>

#include "engine/graphics/IntPoint.h"
#include "fx/CubicSpline.h"

namespace Lumo {

class Graphics;

// A smooth path through integer control points: a cubic spline per coordinate, open
// (natural ends) or closed (periodic), sampled into short straight pieces so that a point
// can be found by its distance along the path. With fewer than three control points there
// is no segment. Every change of points, closedness or sampling rebuilds it at once; the
// editing operations serve a particle editor.
class SplineCurve {
 public:
  struct Sample {
    double x;
    double y;
  };
  struct Direction {
    double x;
    double y;
  };

  // The cubic segments through the values: natural ends, or closing back to the first
  // value. Fewer than three values give none.
  static void SolveOpen(const std::vector<float>& values, std::vector<CubicSegment>& out);
  static void SolveClosed(const std::vector<float>& values, std::vector<CubicSegment>& out);
  // The parameter t of p's projection onto the line a + t (b - a); 0 when a and b coincide.
  static float ProjectionParameter(double ax, double ay, double bx, double by, int px, int py);
  // The distance from p to that projection.
  static float DistanceToLine(double ax, double ay, double bx, double by, int px, int py);

  void AddPoint(int x, int y);
  void Rebuild();
  // The point `distance` along the path, the parameter taken as the share of the segment's
  // sampled length. Before the start the first control point, past the end the last, and
  // without samples the last control point ((0, 0) without points).
  IntPoint PointAtDistance(float distance) const;
  // The unit tangent there; (0, 0) off the path.
  Direction DirectionAtDistance(float distance) const;
  int PointCount() const { return static_cast<int>(points_.size()); }
  int SegmentCount() const { return static_cast<int>(xSegments_.size()); }
  float TotalLength() const { return totalLength_; }
  void SetClosed(bool closed);
  bool IsClosed() const { return closed_; }
  int SamplesPerSegment() const { return static_cast<int>(samplesPerSegment_); }
  // Nothing for a negative count.
  void SetSamplesPerSegment(int samples);

  // Editing; an index out of range changes nothing.
  void SplitSegment(int index);
  void RemovePoint(int index);
  void ClearPoints();
  void MovePoint(int index, int x, int y);
  // (0, 0) for an index out of range.
  IntPoint GetPoint(int index) const;
  // The distance along the path of the point's projection onto the nearest sampled piece,
  // when a sample lies within 20 pixels; else 0.
  float DistanceAtPoint(int x, int y) const;
  // The nearest control point within 20 pixels, or -1.
  int HitTestPoint(int x, int y) const;
  // The nearest sample within 20 pixels as (segment, sample within it); else (-1, the sample
  // count), and (-1, the sample count) without samples per segment.
  std::pair<int, int> HitTestSample(int x, int y) const;

  void DrawDebug(Graphics& graphics, bool highlight, int selected) const;
  void DrawPointBox(Graphics& graphics, int index, int size) const;
  void DrawSegment(Graphics& graphics, int segment) const;

  const std::vector<CubicSegment>& XSegments() const { return xSegments_; }
  const std::vector<CubicSegment>& YSegments() const { return ySegments_; }
  const std::vector<Sample>& Samples() const { return samples_; }
  const std::vector<float>& SegmentLengths() const { return segmentLengths_; }

 private:
  // The segment `distance` falls in and the distance into it; false when none takes it.
  bool FindSegment(float distance, std::size_t& segment, float& into) const;

  std::vector<CubicSegment> ySegments_;
  std::vector<CubicSegment> xSegments_;
  std::vector<float> xValues_;
  std::vector<float> yValues_;
  std::vector<IntPoint> points_;
  std::vector<Sample> samples_;
  std::vector<float> segmentLengths_;
  float totalLength_ = 0.0f;
  unsigned samplesPerSegment_ = 24;
  bool closed_ = false;
};

}  // namespace Lumo
