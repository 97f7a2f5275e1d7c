#pragma once

#include <vector>

#include "fx/AnimObject2.h"
#include "fx/CubicSpline.h"

namespace Lumo {

struct TrajectoryPath;

// A frame animation that travels along a trajectory at a speed, scaling as the path's
// points say, and finishes at its end. The path moves on in Advance only: each fractional
// tick of 1.0 adds 0.01 to the distance, and the position lies `distance × speed` along the
// path. So a speed equal to the path's length arrives on the 101st tick (a hundred float
// steps of 0.01 sum to just under 1), 1.2 times its length on the 84th.
//
// Once finished it stays on the end point and keeps drawing; its owner deletes it.
class PathAnimObject : public AnimObject2 {
 public:
  // The path is not owned and must outlive the animation.
  PathAnimObject(const EffectHost& host, const TrajectoryPath* path, float speed);

  // Frames and colours as the animation's; a dead or paused animation starts its frames
  // again first (the distance stays).
  void Update() override;
  void Advance(float fraction) override;
  // Adds the step to the distance and moves to the point there.
  void UpdateTransform() override;
  // Back to the path's first point, not finished.
  void Reset() override;
  virtual bool IsFinished() const { return finished; }
  virtual bool IsRunning() const { return !finished; }

  // Rebuilds the splines through the path's points and stands on its first point.
  void SetPath(const TrajectoryPath* path);

  const TrajectoryPath* path = nullptr;
  float distance = 0.0f;
  int pointCount = 0;
  // Path length per unit of distance.
  float speed;
  // What the next transform update adds to the distance.
  float step = 0.01f;
  std::vector<CubicSegment> xSpline;
  std::vector<CubicSegment> ySpline;
  bool finished = false;

 private:
  void StandOnPoint(int index);
};

}  // namespace Lumo
