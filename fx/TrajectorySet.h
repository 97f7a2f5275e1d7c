#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fx/TrajectoryPath.h"

namespace Lumo {

// The trajectories the game reads at start-up from "data/trajectories.dat", and the arc
// paths the flying effects travel. An arc path depends on nothing the set holds, so the
// effects build theirs without reaching for the program's set.
//
// The file: a path count (u32), then per path its point count n (u32, at least 1), a
// 20-byte name ending in a zero byte, and n points of 28 bytes (i32 x, i32 y, f32 scale,
// angle, angle weight, scale weight, segment length), all little-endian.
class TrajectorySet {
 public:
  TrajectorySet() = default;
  // Loads the file, keeping nothing from before (there is nothing yet).
  explicit TrajectorySet(const std::string& path);

  // Replaces the paths with the file's. False, and nothing is read, when the file cannot
  // be opened or its counts and names do not fit its size exactly (a short or lying file);
  // with `clearFirst` the old paths are gone either way.
  bool Load(const std::string& path, bool clearFirst);
  void Clear() { paths_.clear(); }
  const std::vector<TrajectoryPath>& Paths() const { return paths_; }

  // A three-point path from (x0, y0) to (x1, y1) whose middle point stands `bulge` pixels
  // aside the straight line's midpoint (below it for a positive bulge when going right:
  // the direction turned a quarter clockwise on the screen), with its arc lengths. The
  // caller owns it.
  static std::unique_ptr<TrajectoryPath> MakeArcPath(int x0, int y0, int x1, int y1, float bulge);
  // Every segment length from the spline through the points, walked in 500 straight steps.
  static void ComputeArcLengths(TrajectoryPath& path);

 private:
  std::vector<TrajectoryPath> paths_;
};

}  // namespace Lumo
