#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Lumo {

// One point of a trajectory, as "data/trajectories.dat" stores it.
struct TrajectoryPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  float scale = 1.0f;
  float angle = 0.0f;
  float angleWeight = 1.0f;
  float scaleWeight = 1.0f;
  float segmentLength = 0.0f;  // arc length from this point to the next
};

// A named polyline of points; the total length sums the segment lengths of every point but
// the last.
struct TrajectoryPath {
  std::vector<TrajectoryPoint> points;
  std::string name;
  float totalLength = 0.0f;
};

// The trajectories read at start-up from "data/trajectories.dat": a little-endian path
// count, then per path its point count, a 20-byte name and 28 bytes a point. Every count is
// checked against the bytes the file holds: a path that would reach past the end, and all
// after it, are left out.
class TrajectorySet {
 public:
  TrajectorySet() = default;
  explicit TrajectorySet(const std::string& path) { Load(path, false); }

  // False when the file cannot be opened: the set keeps its paths (cleared first when asked).
  // Otherwise the file's paths replace the set's.
  bool Load(const std::string& path, bool clearFirst);
  void Clear() { paths_.clear(); }
  // Reads the file's bytes as above.
  void ReadBytes(const std::vector<std::uint8_t>& bytes);

  const std::vector<TrajectoryPath>& Paths() const { return paths_; }

 private:
  std::vector<TrajectoryPath> paths_;
};

}  // namespace Lumo
