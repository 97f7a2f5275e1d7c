/*
 * Keeps a list of control points and derives from it the cubic segments, samples and lengths that
 * answer questions by distance or by pixel. Each edit ends in Rebuild, which solves x and y
 * separately over the same parameter and then walks the segments in straight steps. Queries by
 * distance find their segment in the length table and evaluate the cubic itself, while hit tests
 * and drawing work on samples or control points. Below three control points the derived lists are
 * empty, and queries fall back to the control points or to zero.
 */
#include "fx/SplineCurve.h"

#include <cmath>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RgbaColor.h"
#include "fx/Truncate.h"
#include "fx/Vec2.h"

namespace Lumo {
namespace {

constexpr double kSplineHitRadius = 20.0;
constexpr RgbaColor kSplineLight(170, 255, 170);
constexpr RgbaColor kSplineDark(170, 0, 170);
constexpr int kSplineBoxSize = 8;

double DistanceBetween(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

}  // namespace

void SplineCurve::SolveOpen(const std::vector<float>& values, std::vector<CubicSegment>& out) {
  out.clear();
  if (values.size() < 3) return;
  out = NaturalCubicSpline(values);
}

void SplineCurve::SolveClosed(const std::vector<float>& values, std::vector<CubicSegment>& out) {
  out.clear();
  if (values.size() < 3) return;
  out = PeriodicCubicSpline(values);
}

// The dot product of p - a and b - a, over the squared length of b - a. From (0, 0) to (10, 0), p
// = (4, 3) gives 40 / 100 = 0.4. The result is not clamped: p = (15, 0) gives 1.5, a place beyond
// b.
float SplineCurve::ProjectionParameter(double ax, double ay, double bx, double by, int px, int py) {
  const float toPointX = static_cast<float>(px - ax);
  const float toPointY = static_cast<float>(py - ay);
  const float alongX = static_cast<float>(bx - ax);
  const float alongY = static_cast<float>(by - ay);
  const float lengthSquared = alongY * alongY + alongX * alongX;
  // A piece of no length has one point to project onto: its start.
  if (lengthSquared == 0.0f) return 0.0f;
  return (toPointY * alongY + toPointX * alongX) / lengthSquared;
}

float SplineCurve::DistanceToLine(double ax, double ay, double bx, double by, int px, int py) {
  const double t = ProjectionParameter(ax, ay, bx, by, px, py);
  return static_cast<float>(DistanceBetween(ax + t * (bx - ax), ay + t * (by - ay), px, py));
}

// The two value lists and points_ must keep the same length and order, since the solver reads the
// floats and the queries return the integers. One new point can bend the whole curve, hence the
// full rebuild.
void SplineCurve::AddPoint(int x, int y) {
  xValues_.push_back(static_cast<float>(x));
  yValues_.push_back(static_cast<float>(y));
  points_.push_back({x, y});
  Rebuild();
}

void SplineCurve::Rebuild() {
  if (closed_) {
    SolveClosed(xValues_, xSegments_);
    SolveClosed(yValues_, ySegments_);
  } else {
    SolveOpen(xValues_, xSegments_);
    SolveOpen(yValues_, ySegments_);
  }
  samples_.clear();
  segmentLengths_.clear();
  if (xSegments_.empty()) {
    totalLength_ = 0.0f;
    return;
  }
  // One sample opens the curve and each segment adds samplesPerSegment_ more, the last at u = 1,
  // where the next segment starts. Two segments of 24 give 49 samples, and segment s starts at
  // sample s x 24; the hit tests and DrawSegment rely on that layout.
  samples_.push_back({xSegments_[0].a, ySegments_[0].a});
  float total = 0.0f;
  for (std::size_t segment = 0; segment < xSegments_.size(); ++segment) {
    float length = 0.0f;
    for (unsigned i = 1; i <= samplesPerSegment_; ++i) {
      const double u = static_cast<double>(i) / samplesPerSegment_;
      const Sample sample{xSegments_[segment].At(u), ySegments_[segment].At(u)};
      const Sample& previous = samples_.back();
      const double piece = DistanceBetween(previous.x, previous.y, sample.x, sample.y);
      length = static_cast<float>(length + piece);
      total = static_cast<float>(total + piece);
      samples_.push_back(sample);
    }
    segmentLengths_.push_back(length);
  }
  totalLength_ = total;
}

// Takes the lengths off in turn until the rest is negative: with lengths 10 and 20, distance 15
// leaves 5, then -15, so the segment is 1 and `into` is -15 + 20 = 5. For a distance of 0 or more,
// a segment of zero length is never chosen, so the callers can divide by the length. They rule out
// negative distances first.
bool SplineCurve::FindSegment(float distance, std::size_t& segment, float& into) const {
  float left = distance;
  for (std::size_t i = 0; i < segmentLengths_.size(); ++i) {
    left -= segmentLengths_[i];
    if (left < 0.0f) {
      segment = i;
      into = left + segmentLengths_[i];
      return true;
    }
  }
  return false;
}

IntPoint SplineCurve::PointAtDistance(float distance) const {
  if (points_.empty()) return {0, 0};
  if (samples_.empty()) return points_.back();
  if (distance < 0.0f) return points_.front();
  if (distance > totalLength_) return points_.back();
  std::size_t segment = 0;
  float into = 0.0f;
  // A distance equal to the total, or one left over by rounding because the total is summed
  // separately from the segment lengths, falls in no segment.
  if (!FindSegment(distance, segment, into)) return points_.back();
  const double u = into / segmentLengths_[segment];
  return {TruncateToInt(xSegments_[segment].At(u)), TruncateToInt(ySegments_[segment].At(u))};
}

SplineCurve::Direction SplineCurve::DirectionAtDistance(float distance) const {
  std::size_t segment = 0;
  float into = 0.0f;
  if (xSegments_.empty() || samples_.empty() || !(distance >= 0.0f && distance <= totalLength_) ||
      !FindSegment(distance, segment, into)) {
    return {0.0, 0.0};
  }
  const double u = into / segmentLengths_[segment];
  // The derivative of a + b u + c u^2 + d u^3. With b = 1, c = 2, d = 3 and u = 0.5 it is 1 + 0.5
  // x (4 + 4.5) = 5.25.
  const auto slope = [u](const CubicSegment& s) { return s.b + u * (2.0 * s.c + 3.0 * s.d * u); };
  const double dx = slope(xSegments_[segment]);
  const double dy = slope(ySegments_[segment]);
  const double length = std::hypot(dx, dy);
  if (length == 0.0) return {0.0, 0.0};
  return {dx / length, dy / length};
}

void SplineCurve::SetClosed(bool closed) {
  closed_ = closed;
  Rebuild();
}

void SplineCurve::SetSamplesPerSegment(int samples) {
  // Zero is accepted: it leaves just the opening sample, and every length becomes 0.
  if (samples < 0) return;
  samplesPerSegment_ = static_cast<unsigned>(samples);
  Rebuild();
}

void SplineCurve::SplitSegment(int index) {
  if (index < 0 || index >= SegmentCount()) return;
  const auto middle = [](const CubicSegment& s) {
    return TruncateToInt(((s.d * 0.5f + s.c) * 0.5f + s.b) * 0.5f + s.a);
  };
  // The cubic at u = 0.5 has to be read before the points change, because the first AddPoint below
  // rebuilds the segments.
  const IntPoint inserted{middle(xSegments_[index]), middle(ySegments_[index])};
  // With four points and index 1, points 2 and 3 are set aside, the lists shrink to two entries,
  // and the new point and then those two are appended, giving five.
  const std::vector<IntPoint> behind(points_.begin() + index + 1, points_.end());
  const std::size_t keep = static_cast<std::size_t>(index) + 1;
  points_.resize(keep);
  xValues_.resize(keep);
  yValues_.resize(keep);
  AddPoint(inserted.x, inserted.y);
  for (const IntPoint& point : behind) AddPoint(point.x, point.y);
  Rebuild();
}

void SplineCurve::RemovePoint(int index) {
  if (index < 0 || index >= PointCount()) return;
  const std::vector<IntPoint> before = points_;
  ClearPoints();
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (static_cast<int>(i) != index) AddPoint(before[i].x, before[i].y);
  }
  Rebuild();
}

void SplineCurve::ClearPoints() {
  points_.clear();
  xValues_.clear();
  yValues_.clear();
  totalLength_ = 0.0f;
  Rebuild();
}

void SplineCurve::MovePoint(int index, int x, int y) {
  if (index < 0 || index >= PointCount()) return;
  points_[index] = {x, y};
  xValues_[index] = static_cast<float>(x);
  yValues_[index] = static_cast<float>(y);
  Rebuild();
}

IntPoint SplineCurve::GetPoint(int index) const {
  if (index < 0 || index >= PointCount()) return {0, 0};
  return points_[index];
}

int SplineCurve::HitTestPoint(int x, int y) const {
  int nearest = -1;
  // Starting at the radius makes it the limit as well: a point exactly 20 away misses, and of
  // equally near points the lowest index wins.
  double nearestDistance = kSplineHitRadius;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const double distance = DistanceBetween(points_[i].x, points_[i].y, x, y);
    if (distance < nearestDistance) {
      nearest = static_cast<int>(i);
      nearestDistance = distance;
    }
  }
  return nearest;
}

std::pair<int, int> SplineCurve::HitTestSample(int x, int y) const {
  const int sampleCount = static_cast<int>(samples_.size());
  if (samplesPerSegment_ == 0) return {-1, sampleCount};
  int nearest = -1;
  double nearestDistance = 0.0;
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const double distance = DistanceBetween(samples_[i].x, samples_[i].y, x, y);
    if (nearest < 0 || distance < nearestDistance) {
      nearest = static_cast<int>(i);
      nearestDistance = distance;
    }
  }
  if (nearest < 0 || !(nearestDistance < kSplineHitRadius)) return {-1, sampleCount};
  const int perSegment = static_cast<int>(samplesPerSegment_);
  // With 24 samples per segment, sample 30 is (1, 6). A joint counts for the segment that starts
  // there, so sample 24 is (1, 0).
  return {nearest / perSegment, nearest % perSegment};
}

float SplineCurve::DistanceAtPoint(int x, int y) const {
  if (samples_.size() < 2) return 0.0f;
  std::size_t nearest = 1;
  double nearestDistance = DistanceBetween(samples_[1].x, samples_[1].y, x, y);
  for (std::size_t j = 2; j < samples_.size(); ++j) {
    const double distance = DistanceBetween(samples_[j].x, samples_[j].y, x, y);
    if (distance < nearestDistance) {
      nearest = j;
      nearestDistance = distance;
    }
  }
  if (!(nearestDistance < kSplineHitRadius)) return 0.0f;
  // Sample j ends a piece of segment (j - 1) / N, whose pieces start at sample segment x N.
  const std::size_t perSegment = samplesPerSegment_;
  const std::size_t segment = (nearest - 1) / perSegment;
  float distance = 0.0f;
  for (std::size_t s = 0; s < segment; ++s) distance += segmentLengths_[s];
  // Adds the pieces of this segment that lie before the nearest one. With 24 per segment and
  // nearest = 30, segment 0 counts whole, then come the pieces ending at samples 25 to 29, and
  // last the projected share of the piece from 29 to 30.
  for (std::size_t k = segment * perSegment + 1; k < nearest; ++k) {
    distance += static_cast<float>(DistanceBetween(samples_[k - 1].x, samples_[k - 1].y, samples_[k].x, samples_[k].y));
  }
  const Sample& from = samples_[nearest - 1];
  const Sample& to = samples_[nearest];
  const float piece = static_cast<float>(DistanceBetween(from.x, from.y, to.x, to.y));
  return distance + ProjectionParameter(from.x, from.y, to.x, to.y, x, y) * piece;
}

void SplineCurve::DrawPointBox(Graphics& graphics, int index, int size) const {
  if (index < 0 || index >= PointCount()) return;
  const IntPoint& point = points_[index];
  graphics.PaintBox(point.x - size / 2, point.y - size / 2, size, size);
}

void SplineCurve::DrawSegment(Graphics& graphics, int segment) const {
  if (segment < 0 || segment >= SegmentCount()) return;
  const std::size_t first = static_cast<std::size_t>(segment) * samplesPerSegment_;
  for (std::size_t i = first; i < first + samplesPerSegment_ && i + 1 < samples_.size(); ++i) {
    graphics.PaintSmoothLine(TruncateToInt(samples_[i].x), TruncateToInt(samples_[i].y),
                             TruncateToInt(samples_[i + 1].x), TruncateToInt(samples_[i + 1].y));
  }
}

void SplineCurve::DrawDebug(Graphics& graphics, bool highlight, int selected) const {
  for (int i = 0; i < PointCount(); ++i) {
    graphics.SetPaintColor(highlight && i == selected ? kSplineDark : kSplineLight);
    DrawPointBox(graphics, i, kSplineBoxSize);
  }
  graphics.SetPaintColor(highlight ? kSplineLight : kSplineDark);
  // With fewer than three samples there is no curve to trace, so straight lines join the control
  // points in order.
  if (samples_.size() >= 3) {
    for (int segment = 0; segment < SegmentCount(); ++segment) DrawSegment(graphics, segment);
  } else {
    for (std::size_t i = 1; i < points_.size(); ++i) {
      graphics.PaintSmoothLine(points_[i - 1].x, points_[i - 1].y, points_[i].x, points_[i].y);
    }
  }
}

}  // namespace Lumo
