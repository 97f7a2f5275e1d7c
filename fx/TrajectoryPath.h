#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Lumo {

// One point of a trajectory, laid out as "data/trajectories.dat" stores it (28 bytes).
struct TrajectoryPoint {
  int32_t x = 0;
  int32_t y = 0;
  float scale = 1.0f;
  // Carried along unchanged: nothing moves by them.
  float angle = 0.0f;
  float angleWeight = 1.0f;
  float scaleWeight = 1.0f;
  // Arc length from this point to the next.
  float segmentLength = 0.0f;
};
static_assert(sizeof(TrajectoryPoint) == 28);

// A named polyline that a natural cubic spline turns into a smooth curve.
struct TrajectoryPath {
  std::vector<TrajectoryPoint> points;
  std::string name;
  // The segment lengths of every point but the last, summed.
  float totalLength = 0.0f;
};

}  // namespace Lumo
