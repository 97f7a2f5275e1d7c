/*
 * Turns a progress value into a point on a polyline and lets an editor pick, drag and draw the
 * control points. Evaluate walks the stored segmentLengths and totalLength rather than measuring,
 * so the methods that change points here end in RebuildLengths; code that writes points or closed
 * directly must call it as well. startOffset is a distance along the path: MovePoint sets it when
 * the marker is dragged, and Evaluate adds it on request.
 */
#include "fx/PolyEmitterLine.h"

#include <cmath>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RgbaColor.h"
#include "fx/EmitterLineText.h"
#include "fx/SplineCurve.h"
#include "fx/Truncate.h"
#include "fx/Vec2.h"

namespace Lumo {
namespace {

constexpr double kHitRadius = 20.0;
constexpr RgbaColor kLight(170, 255, 170);
constexpr RgbaColor kDark(170, 0, 170);
constexpr int kBoxSize = 8;

float Distance(const IntPoint& a, const IntPoint& b) {
  // Each coordinate becomes a float before the subtraction, since the difference of two far-apart
  // ints could overflow.
  const float dx = static_cast<float>(b.x) - static_cast<float>(a.x);
  const float dy = static_cast<float>(b.y) - static_cast<float>(a.y);
  return std::sqrt(dx * dx + dy * dy);
}

double DistanceTo(const IntPoint& point, int x, int y) {
  return std::hypot(static_cast<double>(point.x) - x, static_cast<double>(point.y) - y);
}

}  // namespace

// Entry i is the length from point i to the next, and a closed line has one more for the way back.
// A closed triangle (0,0), (30,0), (30,40) gives 30, 40 and 50, total 120. With only two points
// the closing entry stays 0, so the walk jumps back from the second point.
void PolyEmitterLine::RebuildLengths() {
  segmentLengths.clear();
  const std::size_t count = points.size();
  if (count >= 2) {
    segmentLengths.resize(closed ? count : count - 1, 0.0f);
    for (std::size_t i = 1; i < count; ++i) segmentLengths[i - 1] = Distance(points[i - 1], points[i]);
    if (closed && count >= 3) segmentLengths.back() = Distance(points.back(), points.front());
  }
  totalLength = 0.0f;
  for (const float length : segmentLengths) totalLength += length;
}

void PolyEmitterLine::ParsePoints(const std::string& text) {
  const PathText path = ParsePathText(text);
  speed = path.speed;
  closed = path.closed;
  points.insert(points.end(), path.points.begin(), path.points.end());
  // Runs after closed is set, because closed decides how many segments there are.
  RebuildLengths();
}

std::string PolyEmitterLine::FormatPoints() const { return FormatPathText(speed, closed, points); }

void PolyEmitterLine::Evaluate(float progress, bool useOffset) {
  lastProgress = progress;
  // With fewer than two points there is no segment, and x and y keep their last values.
  if (segmentLengths.empty()) return;
  // No length to wrap into (fmod by 0 would index past the segments): the first point.
  if (!(totalLength > 0.0f)) {
    x = points.front().x;
    y = points.front().y;
    return;
  }
  // On a path of length 120 at speed 1, progress 0.25 gives 30. Progress -0.25 gives -30, which
  // the wrap below turns into 90.
  float distance = speed * totalLength * progress;
  if (useOffset) distance += startOffset;
  distance = std::fmod(distance, totalLength);
  if (distance < 0.0f) distance += totalLength;

  std::size_t segment = 0;
  bool absorbed = false;
  for (; segment < segmentLengths.size(); ++segment) {
    distance -= segmentLengths[segment];
    // The strict comparison gives a joint to the segment that starts there: with lengths 30, 40,
    // 50 a distance of 30 is the start of the second segment.
    if (distance < 0.0f) {
      distance += segmentLengths[segment];
      absorbed = true;
      break;
    }
  }
  // Rounding at exactly the total length (or a NaN) starts again at the first point.
  if (!absorbed) {
    segment = 0;
    distance = 0.0f;
  }
  const IntPoint& from = points[segment];
  // The modulo leads the closing segment of a closed line back to point 0.
  const IntPoint& to = points[(segment + 1) % points.size()];
  const Vec2 direction =
      Vec2{static_cast<float>(to.x) - static_cast<float>(from.x), static_cast<float>(to.y) - static_cast<float>(from.y)}
          .Normalized();
  x = TruncateToInt(static_cast<float>(from.x) + distance * direction.x);
  y = TruncateToInt(static_cast<float>(from.y) + distance * direction.y);
}

void PolyEmitterLine::AddPoint(int px, int py) {
  points.push_back({px, py});
  RebuildLengths();
}

void PolyEmitterLine::ClearPoints() {
  points.clear();
  RebuildLengths();
}

void PolyEmitterLine::RemovePoint(int index) {
  // This bounds check also turns away kMarker, so the marker cannot be removed.
  if (index < 0 || index >= PointCount()) return;
  points.erase(points.begin() + index);
  RebuildLengths();
}

int PolyEmitterLine::HitTest(int px, int py) {
  Evaluate(startOffset, false);
  // The marker is tested before the control points, so it wins where they overlap.
  if (std::hypot(static_cast<double>(x) - px, static_cast<double>(y) - py) < kHitRadius) return kMarker;
  int nearest = -1;
  // Starting at the radius makes it the limit: a point exactly 20 away is not hit, and of two
  // equally near points the lower index wins.
  double nearestDistance = kHitRadius;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double distance = DistanceTo(points[i], px, py);
    if (distance < nearestDistance) {
      nearest = static_cast<int>(i);
      nearestDistance = distance;
    }
  }
  return nearest;
}

void PolyEmitterLine::MovePoint(int index, int px, int py) {
  if (index >= 0 && index < PointCount()) {
    points[index] = {px, py};
    RebuildLengths();
    return;
  }
  // The marker needs two control points to lie between.
  if (index != kMarker || points.size() < 2) return;
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (DistanceTo(points[i], px, py) < DistanceTo(points[nearest], px, py)) nearest = i;
  }
  // Starts on an index that differs from nearest, so the two ends of the projection line are never
  // the same entry.
  std::size_t other = nearest == 0 ? 1 : 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i != nearest && DistanceTo(points[i], px, py) < DistanceTo(points[other], px, py)) other = i;
  }
  const IntPoint& a = points[nearest];
  const IntPoint& b = points[other];
  const float t = SplineCurve::ProjectionParameter(a.x, a.y, b.x, b.y, px, py);
  // t runs from 0 at the nearest point to 1 at the other: between (0,0) and (100,0) a t of 0.25
  // gives (25,0).
  projected = {TruncateToInt(static_cast<float>(a.x) + t * (static_cast<float>(b.x) - static_cast<float>(a.x))),
               TruncateToInt(static_cast<float>(a.y) + t * (static_cast<float>(b.y) - static_cast<float>(a.y)))};
  float offset = 0.0f;
  for (std::size_t i = 0; i < nearest && i < segmentLengths.size(); ++i) offset += segmentLengths[i];
  startOffset = offset + Distance(a, projected);
}

void PolyEmitterLine::DrawDebug(Graphics& graphics, bool highlight, int selected) const {
  graphics.SetPaintColor(highlight ? kLight : kDark);
  for (std::size_t i = 1; i < points.size(); ++i) {
    graphics.PaintSmoothLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
  }
  // With two points the closing line would only repeat the one already drawn.
  if (closed && points.size() >= 3) {
    graphics.PaintSmoothLine(points.back().x, points.back().y, points.front().x, points.front().y);
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    graphics.SetPaintColor(highlight && static_cast<int>(i) == selected ? kDark : kLight);
    // Half the size is taken off to centre the box: a point at 100 gets a box that starts at 96.
    graphics.PaintBox(points[i].x - kBoxSize / 2, points[i].y - kBoxSize / 2, kBoxSize, kBoxSize);
  }
}

}  // namespace Lumo
