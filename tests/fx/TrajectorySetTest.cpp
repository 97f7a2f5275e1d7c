// "data/trajectories.dat" read from a file built by hand, and files whose counts reach past
// their end.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "fx/TrajectorySet.h"

namespace {

// Writes the low byte first, whatever the byte order of the machine running the test.
void PutWord(std::string& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One point is seven words, 28 bytes: x, y, scale, angle, angle weight, scale weight and segment
// length. The offsets used further down rely on this size.
void PutPoint(std::string& bytes, int x, int y, float scale, float length) {
  PutWord(bytes, static_cast<std::uint32_t>(x));
  PutWord(bytes, static_cast<std::uint32_t>(y));
  for (const float value : {scale, 0.5f, 1.0f, 2.0f, length}) PutWord(bytes, std::bit_cast<std::uint32_t>(value));
}

// Takes at most 20 characters; a longer name would wrap the unsigned subtraction and make the
// string constructor throw.
std::string Name(const std::string& name) { return name + std::string(20 - name.size(), '\0'); }

// Two paths: "arc" of three points and "dot" of one.
std::string TwoPaths() {
  // The path count takes 4 bytes. Each path then has a 24-byte header (point count and name)
  // followed by its points, so the file is 4 + 24 + 84 + 24 + 28 = 164 bytes long.
  std::string bytes;
  PutWord(bytes, 2);
  PutWord(bytes, 3);
  bytes += Name("arc");
  PutPoint(bytes, 10, -20, 1.0f, 12.5f);
  PutPoint(bytes, 30, 40, 1.5f, 7.5f);
  PutPoint(bytes, -5, 60, 0.5f, 99.0f);
  PutWord(bytes, 1);
  bytes += Name("dot");
  PutPoint(bytes, 1, 2, 1.0f, 3.0f);
  return bytes;
}

TEST(TrajectorySetTest, AHandBuiltFileGivesItsPathsPointsAndLengths) {
  TempFolder folder;
  folder.Write("trajectories.dat", TwoPaths());
  Lumo::TrajectorySet set(folder / "trajectories.dat");
  ASSERT_EQ(set.Paths().size(), 2u);
  const Lumo::TrajectoryPath& arc = set.Paths()[0];
  EXPECT_EQ(arc.name, "arc");
  ASSERT_EQ(arc.points.size(), 3u);
  EXPECT_EQ(arc.points[0].x, 10);
  EXPECT_EQ(arc.points[0].y, -20);
  EXPECT_EQ(arc.points[1].scale, 1.5f);
  EXPECT_EQ(arc.points[2].x, -5);
  EXPECT_EQ(arc.points[2].angle, 0.5f);
  EXPECT_EQ(arc.points[2].angleWeight, 1.0f);
  EXPECT_EQ(arc.points[2].scaleWeight, 2.0f);
  // 12.5 + 7.5 = 20; the 99 stored in the last point is left out.
  EXPECT_EQ(arc.totalLength, 20.0f) << "the last point's segment is not counted";
  EXPECT_EQ(set.Paths()[1].name, "dot");
  EXPECT_EQ(set.Paths()[1].totalLength, 0.0f);
}

TEST(TrajectorySetTest, CountsReachingPastTheEndKeepOnlyThePathsBeforeThem) {
  const std::string whole = TwoPaths();
  struct Case {
    const char* what;
    std::string bytes;
    size_t paths;
  };
  std::string hugeCount = whole;
  // Offset 112 is the low byte of that count. With the top byte set as well, 1 becomes 0x7F0000FF,
  // over two billion points.
  hugeCount[4 + 24 + 3 * 28] = '\xFF';  // the second path's point count
  hugeCount[4 + 24 + 3 * 28 + 3] = '\x7F';
  std::string zeroPoints = whole;
  zeroPoints[4 + 24 + 3 * 28] = '\0';
  std::string manyPaths = whole;
  // The top byte of the path count, which turns 2 into 0x7F000002.
  manyPaths[3] = '\x7F';
  // A cut at 60 falls 4 bytes into the first path's second point (28 + 28 = 56). Dropping 5 bytes
  // from the end falls inside the only point of "dot".
  const Case cases[] = {
      {"cut inside the first path", whole.substr(0, 60), 0},
      {"cut inside the second path", whole.substr(0, whole.size() - 5), 1},
      {"a point count past the end", hugeCount, 1},
      {"a path without points", zeroPoints, 1},
      {"more paths than the file holds", manyPaths, 2},
      {"three bytes", whole.substr(0, 3), 0},
      {"empty", "", 0},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    folder.Write("bad.dat", c.bytes);
    // A new set for each case, so the path count cannot come from the case before.
    Lumo::TrajectorySet set;
    EXPECT_TRUE(set.Load(folder / "bad.dat", true)) << c.what;
    EXPECT_EQ(set.Paths().size(), c.paths) << c.what;
  }
  Lumo::TrajectorySet set;
  folder.Write("good.dat", whole);
  // The set must hold paths before the missing file is tried, or kept and cleared could not be
  // told apart.
  ASSERT_TRUE(set.Load(folder / "good.dat", true));
  EXPECT_FALSE(set.Load(folder / "missing.dat", false)) << "a missing file";
  EXPECT_EQ(set.Paths().size(), 2u) << "keeps the paths";
  EXPECT_FALSE(set.Load(folder / "missing.dat", true));
  EXPECT_TRUE(set.Paths().empty()) << "cleared first when asked";
}

}  // namespace
