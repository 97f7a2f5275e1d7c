/*
 * Carries an animation along a trajectory, using one cubic spline for x and one for y. SetPath
 * builds the splines; Advance sets the step and calls UpdateTransform, which turns the summed
 * distance into a segment, a position and a scale.
 */
#include "fx/PathAnimObject.h"

#include <cmath>

#include "fx/TrajectoryPath.h"

namespace Lumo {

PathAnimObject::PathAnimObject(const EffectHost& host, const TrajectoryPath* newPath, float newSpeed)
    : AnimObject2(host), speed(newSpeed) {
  SetPath(newPath);
}

// A null path leaves no points and empty splines, and the position stays as it was.
void PathAnimObject::SetPath(const TrajectoryPath* newPath) {
  path = newPath;
  pointCount = path ? static_cast<int>(path->points.size()) : 0;
  std::vector<float> xs;
  std::vector<float> ys;
  if (path) {
    for (const TrajectoryPoint& point : path->points) {
      xs.push_back(static_cast<float>(point.x));
      ys.push_back(static_cast<float>(point.y));
    }
  }
  xSpline = NaturalCubicSpline(xs);
  ySpline = NaturalCubicSpline(ys);
  StandOnPoint(0);
}

void PathAnimObject::StandOnPoint(int index) {
  if (index < 0 || index >= pointCount) return;
  x = static_cast<float>(path->points[index].x);
  y = static_cast<float>(path->points[index].y);
}

void PathAnimObject::UpdateTransform() {
  distance += step;
  if (!path) return;
  float along = distance * speed;
  if (along > path->totalLength) {
    along = path->totalLength;
    finished = true;
  }
  // A path of no length (a flight whose target is its start) has arrived at once; without
  // this it would never finish, and its owner would wait for it for ever.
  if (path->totalLength <= 0.0f && pointCount > 1) {
    finished = true;
    StandOnPoint(pointCount - 1);
    AnimObject2::UpdateTransform();
    return;
  }
  if (pointCount < 2) return;

  for (int i = 0; i + 1 < pointCount; ++i) {
    const TrajectoryPoint& point = path->points[i];
    // Lengths are taken off until nothing is left: 45 along segments of 30 and 50 leaves 15, then
    // -35, so u is 1 - 35 / 50 = 0.3 in the second.
    along -= point.segmentLength;
    if (along <= 0.0f) {
      // A segment without length counts as fully travelled, which avoids dividing by zero.
      const float u = point.segmentLength > 0.0f ? 1.0f - std::fabs(along) / point.segmentLength : 1.0f;
      x = xSpline[i].At(u);
      y = ySpline[i].At(u);
      // The weight sets how much of the change is applied: from scale 1 to 2 at u 0.5, weight 1
      // gives 1.5 and weight 0.5 gives 1.25.
      scale = point.scale + (path->points[i + 1].scale - point.scale) * point.scaleWeight * u;
      AnimObject2::UpdateTransform();
      return;
    }
  }
}

void PathAnimObject::Update() {
  if (dead || paused) AnimObject2::Reset();
  step = 0.01f;
  AnimObject2::Update();
}

void PathAnimObject::Advance(float fraction) {
  step = fraction * 0.01f;
  UpdateTransform();
}

void PathAnimObject::Reset() {
  distance = 0.0f;
  finished = false;
  AnimObject2::Reset();
  StandOnPoint(0);
}

}  // namespace Lumo
