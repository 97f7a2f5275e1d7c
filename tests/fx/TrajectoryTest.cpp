/*
 * Follows a flight path from file bytes to a moving object. DatBytes writes trajectory files field
 * by field for TrajectorySet to load, and MakeArcPath builds paths directly from two end points
 * and a bulge. PathAnimObject then travels along such a path: it borrows the path by pointer, must
 * be Reset first, and moves on Advance but not on Update. TicksToArrive drives it one tick at a
 * time, so arrival can be checked as an exact tick number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "FxTestSupport.h"
#include "fx/PathAnimObject.h"
#include "fx/TrajectorySet.h"

namespace {

using Lumo::PathAnimObject;
using Lumo::TrajectorySet;

// "data/trajectories.dat" bytes written field by field, little-endian.
class DatBytes {
 public:
  // The shift binds tighter than the &, so each turn takes byte i, lowest first. Returning *this
  // lets a whole file be written as one chain.
  DatBytes& Word(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>(value >> (8 * i) & 0xFF);
    return *this;
  }
  DatBytes& Float(float value) {
    uint32_t bits = 0;
    // Copies the bit pattern; a cast would convert the value to an integer instead.
    std::memcpy(&bits, &value, 4);
    return Word(bits);
  }
  // A 20-byte name field: the text, then zero bytes.
  DatBytes& Name(const std::string& text) {
    bytes_ += text;
    // The text may have at most 20 characters: beyond that the unsigned subtraction wraps and
    // append throws. With exactly 20 there is no zero byte after it.
    bytes_.append(20 - text.size(), '\0');
    return *this;
  }
  // Always 28 bytes. The angle is 0 and both weights are 1, so the tests vary position, scale and
  // length.
  DatBytes& Point(int x, int y, float scale, float segmentLength) {
    return Word(static_cast<uint32_t>(x))
        .Word(static_cast<uint32_t>(y))
        .Float(scale)
        .Float(0.0f)
        .Float(1.0f)
        .Float(1.0f)
        .Float(segmentLength);
  }
  // Refers to the builder's own string. For a temporary builder it must be copied or used within
  // the same full expression, as TwoPaths does by returning a std::string by value.
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Two paths: "arc", three points with segment lengths 10, 20 (and 99 on the last point,
// which ends no segment); "dot", one point.
std::string TwoPaths() {
  return DatBytes()
      .Word(2)
      .Word(3)
      .Name("arc")
      .Point(0, 0, 1.0f, 10.0f)
      .Point(10, 5, 2.0f, 20.0f)
      .Point(30, 5, 1.0f, 99.0f)
      .Word(1)
      .Name("dot")
      .Point(-7, 8, 1.0f, 0.0f)
      .Bytes();
}

class TrajectoryTest : public Lumo::Testing::FxTest {};

TEST_F(TrajectoryTest, AFileWithTwoPathsReadsEveryField) {
  folder_.Write("data/trajectories.dat", TwoPaths());
  TrajectorySet set;
  ASSERT_TRUE(set.Load("data/trajectories.dat", true));
  ASSERT_EQ(set.Paths().size(), 2u);
  const Lumo::TrajectoryPath& arc = set.Paths()[0];
  EXPECT_EQ(arc.name, "arc");
  ASSERT_EQ(arc.points.size(), 3u);
  EXPECT_EQ(arc.points[1].x, 10);
  EXPECT_EQ(arc.points[1].y, 5);
  EXPECT_EQ(arc.points[1].scale, 2.0f);
  // 10 + 20; the 99 in the last point does not count.
  EXPECT_EQ(arc.totalLength, 30.0f);
  const Lumo::TrajectoryPath& dot = set.Paths()[1];
  EXPECT_EQ(dot.name, "dot");
  EXPECT_EQ(dot.points[0].x, -7);
  EXPECT_EQ(dot.totalLength, 0.0f) << "a one-point path has no length";
}

// A file whose counts or names do not fit its bytes loads nothing and says so; the set
// keeps what it had unless it was asked to clear first.
TEST_F(TrajectoryTest, AShortOrLyingFileLoadsNothing) {
  const std::string good = TwoPaths();
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string nameWithoutZero = good;
  // Offset 8 skips the path count and the first path's point count, so this fills the whole name
  // field.
  std::memset(nameWithoutZero.data() + 8, 'n', 20);
  std::string zeroPoints = good;
  // The low byte of the first path's point count: 3 becomes 0.
  zeroPoints[4] = 0;
  std::string moreThanThere = good;
  // The low byte of the path count: 2 becomes 3.
  moreThanThere[0] = 3;
  // The good file is 164 bytes. The first cut leaves 159, inside the last point; the second leaves
  // 122, which is 10 bytes into the 24-byte header of "dot".
  const Case cases[] = {
      {"cut inside a point", good.substr(0, good.size() - 5)},
      {"cut inside the second path's header", good.substr(0, 4 + 24 + 3 * 28 + 10)},
      {"cut inside the path count", good.substr(0, 2)},
      {"three paths announced, two there", moreThanThere},
      {"a name of 20 bytes without its zero", nameWithoutZero},
      {"a path of no points", zeroPoints},
      {"bytes beyond the last path", good + "junk"},
      {"a point count far beyond the file", DatBytes().Word(1).Word(0x7FFFFFFF).Name("huge").Bytes()},
  };
  folder_.Write("data/good.dat", good);
  for (const Case& c : cases) {
    folder_.Write("data/bad.dat", c.bytes);
    // Starts from two good paths in each case, so that a kept set and a cleared one look
    // different.
    TrajectorySet set("data/good.dat");
    EXPECT_FALSE(set.Load("data/bad.dat", false)) << c.name;
    EXPECT_EQ(set.Paths().size(), 2u) << c.name << ": the set was changed";
    EXPECT_FALSE(set.Load("data/bad.dat", true)) << c.name;
    EXPECT_TRUE(set.Paths().empty()) << c.name;
  }
}

TEST_F(TrajectoryTest, FilesAndArcPathsAtTheirEdges) {
  folder_.Write("data/none.dat", DatBytes().Word(0).Bytes());
  TrajectorySet empty;
  EXPECT_TRUE(empty.Load("data/none.dat", true)) << "a path count of 0";
  EXPECT_TRUE(empty.Paths().empty());
  TrajectorySet missing;
  EXPECT_FALSE(missing.Load("data/missing.dat", true));
  EXPECT_TRUE(missing.Paths().empty());

  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    float bulge;
    int middleX, middleY;
  };
  // The middle point is the midpoint plus the bulge along the unit normal (-dy, dx). Going down,
  // the direction is (0, 1) and the normal (-1, 0), so a bulge of -20 moves (0, 50) to (20, 50).
  // With no bulge, (2.5, -1.5) is truncated to (2, -1). When both ends coincide there is no
  // normal, and the middle stays on them.
  const Case cases[] = {
      {"a bulge of 10 to the right along x", 0, 0, 100, 0, 10.0f, 50, 10},
      {"a bulge of 0 stays on the line, truncated toward zero", 0, 0, 5, -3, 0.0f, 2, -1},
      {"a negative bulge going down", 0, 0, 0, 100, -20.0f, 20, 50},
      {"no distance: no direction to bulge along", 40, 40, 40, 40, 30.0f, 40, 40},
  };
  for (const Case& c : cases) {
    const auto path = TrajectorySet::MakeArcPath(c.x0, c.y0, c.x1, c.y1, c.bulge);
    ASSERT_EQ(path->points.size(), 3u);
    EXPECT_EQ(path->points[1].x, c.middleX) << c.name;
    EXPECT_EQ(path->points[1].y, c.middleY) << c.name;
    EXPECT_EQ(path->points[2].x, c.x1) << c.name;
    EXPECT_EQ(path->totalLength, path->points[0].segmentLength + path->points[1].segmentLength) << c.name;
  }
  // A straight arc's spline is the straight line: its length is the distance.
  const auto straight = TrajectorySet::MakeArcPath(0, 0, 300, 400, 0.0f);
  // 300 and 400 are the legs of a right triangle whose long side is 500.
  EXPECT_NEAR(straight->totalLength, 500.0f, 0.01f);
}

// Counts the fractional ticks of 1.0 until the animation reports the end.
int TicksToArrive(PathAnimObject& animation) {
  // Advances before it looks, so the smallest answer is 1. The cap turns an animation that does
  // not arrive into -1 and not an endless loop.
  for (int tick = 1; tick <= 1000; ++tick) {
    animation.Advance(1.0f);
    if (animation.IsFinished()) return tick;
  }
  return -1;
}

TEST_F(TrajectoryTest, APathAnimationArrivesOnTick101AtItsLengthAnd84AtOnePointTwoTimes) {
  const auto path = TrajectorySet::MakeArcPath(100, 400, 700, 150, 120.0f);
  // The last argument is the speed: a tick of 1.0 covers a hundredth of it. At the path's own
  // length, 100 ticks cover the path and the end is reported on the tick after.
  PathAnimObject exact(effects_, path.get(), path->totalLength);
  exact.Reset();
  EXPECT_EQ(TicksToArrive(exact), 101);
  EXPECT_NEAR(exact.x, 700.0f, 0.05f);
  EXPECT_NEAR(exact.y, 150.0f, 0.05f);

  PathAnimObject faster(effects_, path.get(), path->totalLength * 1.2f);
  faster.Reset();
  // 100 / 1.2 is about 83.3, so the end is passed during tick 84.
  EXPECT_EQ(TicksToArrive(faster), 84);

  // Updates run the frames only: the path does not advance there.
  PathAnimObject still(effects_, path.get(), path->totalLength);
  still.Reset();
  for (int i = 0; i < 50; ++i) still.Update();
  EXPECT_FALSE(still.IsFinished());
  EXPECT_EQ(still.x, 100.0f);
  EXPECT_EQ(still.y, 400.0f);
}

TEST_F(TrajectoryTest, AFlightToItsOwnStartArrivesAtOnceOnItsEndPoint) {
  const auto path = TrajectorySet::MakeArcPath(250, 300, 250, 300, 0.0f);
  // The path has no length, so the speed is 0 as well; arrival cannot depend on distance being
  // covered.
  PathAnimObject animation(effects_, path.get(), path->totalLength * 1.2f);
  animation.Reset();
  EXPECT_EQ(TicksToArrive(animation), 1);
  EXPECT_EQ(animation.x, 250.0f);
  EXPECT_EQ(animation.y, 300.0f);
}

TEST_F(TrajectoryTest, ScaleFollowsThePointsWeightedAlongEachSegment) {
  Lumo::TrajectoryPath path;
  path.points.resize(2);
  // The fields are x, y, scale, angle, angle weight, scale weight and segment length. The 0.5 is
  // the scale weight of the segment that starts here.
  path.points[0] = {0, 0, 1.0f, 0.0f, 1.0f, 0.5f, 0.0f};
  path.points[1] = {100, 0, 3.0f, 0.0f, 1.0f, 1.0f, 0.0f};
  // Fills in the segment lengths, which are 0 until then; the total on the next line is taken from
  // the first of them.
  TrajectorySet::ComputeArcLengths(path);
  path.totalLength = path.points[0].segmentLength;
  EXPECT_NEAR(path.totalLength, 100.0f, 0.01f);
  PathAnimObject animation(effects_, &path, path.totalLength);
  animation.Reset();
  // Fifty ticks of a hundredth each cover half of the path.
  for (int tick = 0; tick < 50; ++tick) animation.Advance(1.0f);
  // Half way: u 0.5, scale 1 + (3 - 1) x 0.5 (the weight) x 0.5.
  EXPECT_NEAR(animation.x, 50.0f, 0.05f);
  EXPECT_NEAR(animation.scale, 1.5f, 0.001f);
}

}  // namespace
