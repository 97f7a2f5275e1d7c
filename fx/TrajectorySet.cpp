#include "fx/TrajectorySet.h"

#include <bit>
#include <cstdio>

#include "engine/resources/PakFileRef.h"

namespace Lumo {
namespace {

constexpr std::size_t kNameBytes = 20;
constexpr std::size_t kPointBytes = 28;

// Little-endian fields from a byte array whose length the caller has checked.
class FieldReader {
 public:
  FieldReader(const std::vector<std::uint8_t>& bytes, std::size_t at) : bytes_(bytes), at_(at) {}
  std::uint32_t Word() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    return value;
  }
  float Float() { return std::bit_cast<float>(Word()); }
  std::string Name() {
    std::string name;
    for (std::size_t i = 0; i < kNameBytes && bytes_[at_ + i] != 0; ++i) name += static_cast<char>(bytes_[at_ + i]);
    at_ += kNameBytes;
    return name;
  }
  std::size_t Offset() const { return at_; }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_;
};

}  // namespace

bool TrajectorySet::Load(const std::string& path, bool clearFirst) {
  if (clearFirst) Clear();
  const PakFileRef file = OpenPakFile(path, "rb");
  if (!file) return false;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  while (const std::size_t count = Platform::PakFileRead(chunk, 1, sizeof chunk, file.get())) {
    bytes.insert(bytes.end(), chunk, chunk + count);
  }
  ReadBytes(bytes);
  return true;
}

void TrajectorySet::ReadBytes(const std::vector<std::uint8_t>& bytes) {
  paths_.clear();
  if (bytes.size() < 4) return;
  FieldReader reader(bytes, 0);
  const std::uint32_t pathCount = reader.Word();
  for (std::uint32_t index = 0; index < pathCount; ++index) {
    const std::size_t left = bytes.size() - reader.Offset();
    if (left < 4 + kNameBytes) return;
    const std::uint32_t pointCount = FieldReader(bytes, reader.Offset()).Word();
    if (pointCount == 0 || pointCount > (left - 4 - kNameBytes) / kPointBytes) return;
    reader.Word();
    TrajectoryPath trajectory;
    trajectory.name = reader.Name();
    trajectory.points.resize(pointCount);
    for (TrajectoryPoint& point : trajectory.points) {
      point.x = static_cast<std::int32_t>(reader.Word());
      point.y = static_cast<std::int32_t>(reader.Word());
      point.scale = reader.Float();
      point.angle = reader.Float();
      point.angleWeight = reader.Float();
      point.scaleWeight = reader.Float();
      point.segmentLength = reader.Float();
    }
    for (std::size_t i = 0; i + 1 < trajectory.points.size(); ++i) {
      trajectory.totalLength += trajectory.points[i].segmentLength;
    }
    paths_.push_back(std::move(trajectory));
  }
}

}  // namespace Lumo
