/*
 * Reads named trajectories from a binary file and builds curved three-point paths in code. Loading
 * runs the whole file through a bounds-checked reader into a fresh list, which replaces the set's
 * paths only if everything fits. The built paths get their segment lengths by measuring the spline
 * through their points, while loaded paths keep the lengths stored in the file.
 */
#include "fx/TrajectorySet.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/WholeFiles.h"
#include "fx/CubicSpline.h"
#include "fx/Truncate.h"
#include "fx/Vec2.h"

namespace Lumo {
namespace {

constexpr std::size_t kNameBytes = 20;
constexpr std::size_t kPointBytes = 28;
// The two go together: 500 steps of 0.002 carry the spline parameter from 0 to 1, one whole
// segment.
constexpr int kArcSteps = 500;
constexpr float kArcStep = 0.002f;

// Little-endian fields read from a byte block; a read past its end fails the reader.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  // Word and Bytes do not check for themselves, so callers must ask here first; that also keeps
  // at_ within the size, without which this unsigned subtraction would wrap.
  bool Has(std::size_t count) const { return bytes_.size() - at_ >= count; }
  bool AtEnd() const { return at_ == bytes_.size(); }

  uint32_t Word() {
    uint32_t value = 0;
    // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over the
    // higher bits.
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
    at_ += 4;
    return value;
  }
  float Float() { return std::bit_cast<float>(Word()); }
  std::string_view Bytes(std::size_t count) {
    const std::string_view part = bytes_.substr(at_, count);
    at_ += count;
    return part;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The paths of the file, or false when its counts and names do not fit its size.
bool ReadPaths(std::string_view bytes, std::vector<TrajectoryPath>& paths) {
  FieldReader reader(bytes);
  if (!reader.Has(4)) return false;
  const uint32_t pathCount = reader.Word();
  for (uint32_t path = 0; path < pathCount; ++path) {
    if (!reader.Has(4 + kNameBytes)) return false;
    const uint32_t pointCount = reader.Word();
    const std::string_view name = reader.Bytes(kNameBytes);
    const std::size_t nameEnd = name.find('\0');
    // The name needs its terminating zero inside the 20 bytes, which leaves at most 19 characters.
    // A path without points refuses the whole file.
    if (pointCount == 0 || nameEnd == std::string_view::npos) return false;
    // Tested before the resize, so the point count is held against the bytes left before memory is
    // taken for it: 3 points need 84 bytes.
    if (!reader.Has(static_cast<std::size_t>(pointCount) * kPointBytes)) return false;

    TrajectoryPath& read = paths.emplace_back();
    read.name = std::string(name.substr(0, nameEnd));
    read.points.resize(pointCount);
    for (TrajectoryPoint& point : read.points) {
      point.x = static_cast<int32_t>(reader.Word());
      point.y = static_cast<int32_t>(reader.Word());
      point.scale = reader.Float();
      point.angle = reader.Float();
      point.angleWeight = reader.Float();
      point.scaleWeight = reader.Float();
      point.segmentLength = reader.Float();
    }
    for (std::size_t i = 0; i + 1 < read.points.size(); ++i) read.totalLength += read.points[i].segmentLength;
  }
  // Bytes left over after the last path also refuse the file.
  return reader.AtEnd();
}

}  // namespace

TrajectorySet::TrajectorySet(const std::string& path) { Load(path, false); }

bool TrajectorySet::Load(const std::string& path, bool clearFirst) {
  if (clearFirst) Clear();
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  // Parsed into a local list, so a malformed file leaves the set's paths as they were, or empty if
  // cleared first.
  std::vector<TrajectoryPath> paths;
  if (!ReadPaths(bytes, paths)) return false;
  paths_ = std::move(paths);
  return true;
}

void TrajectorySet::ComputeArcLengths(TrajectoryPath& path) {
  std::vector<float> xs;
  std::vector<float> ys;
  for (const TrajectoryPoint& point : path.points) {
    xs.push_back(static_cast<float>(point.x));
    ys.push_back(static_cast<float>(point.y));
  }
  const std::vector<CubicSegment> xSpline = NaturalCubicSpline(xs);
  const std::vector<CubicSegment> ySpline = NaturalCubicSpline(ys);
  for (std::size_t segment = 0; segment < xSpline.size(); ++segment) {
    float length = 0.0f;
    float u = 0.0f;
    float previousX = xSpline[segment].At(u);
    float previousY = ySpline[segment].At(u);
    for (int step = 0; step < kArcSteps; ++step) {
      u += kArcStep;
      const float nextX = xSpline[segment].At(u);
      const float nextY = ySpline[segment].At(u);
      // Adds the straight chord between neighbouring samples; the sum of 500 short chords
      // approximates the curve's length.
      length += std::sqrt((nextX - previousX) * (nextX - previousX) + (nextY - previousY) * (nextY - previousY));
      previousX = nextX;
      previousY = nextY;
    }
    path.points[segment].segmentLength = length;
  }
}

std::unique_ptr<TrajectoryPath> TrajectorySet::MakeArcPath(int x0, int y0, int x1, int y1, float bulge) {
  auto path = std::make_unique<TrajectoryPath>();
  path->points.resize(3);
  path->points[0].x = x0;
  path->points[0].y = y0;
  path->points[2].x = x1;
  path->points[2].y = y1;
  const float fromX = static_cast<float>(x0);
  const float fromY = static_cast<float>(y0);
  const float toX = static_cast<float>(x1);
  const float toY = static_cast<float>(y1);
  // When both ends coincide this stays the zero vector, so the middle point falls on them whatever
  // the bulge.
  const Vec2 along = Vec2{toX - fromX, toY - fromY}.Normalized();
  const float middleX = (fromX + toX) * 0.5f;
  const float middleY = (fromY + toY) * 0.5f;
  // Pushes the midpoint sideways along the perpendicular (-y, x) of the direction. From (0, 0) to
  // (64, 0) with a bulge of 20 the middle point is (32, 20); a negative bulge goes to the other
  // side.
  path->points[1].x = TruncateToInt(middleX - along.y * bulge);
  path->points[1].y = TruncateToInt(middleY + along.x * bulge);
  ComputeArcLengths(*path);
  path->totalLength = path->points[0].segmentLength + path->points[1].segmentLength;
  return path;
}

}  // namespace Lumo
