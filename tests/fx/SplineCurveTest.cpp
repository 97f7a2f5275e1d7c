/*
 * Builds spline curves from integer points and checks the geometry derived from them: cubic
 * coefficients, samples, lengths, hit tests and point edits. Through makes a curve from one of the
 * shared point lists, and the tests read back what SplineCurve computed. A straight, evenly spaced
 * line and a square serve as inputs because their results can be worked out by hand. Calls with
 * indexes, distances or counts outside the range sit beside the ordinary ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fx/SplineCurve.h"

namespace {

using Lumo::IntPoint;
using Lumo::SplineCurve;

// The open or closed state is set before the first point goes in, so it holds for the whole list.
SplineCurve Through(const std::vector<IntPoint>& points, bool closed) {
  SplineCurve curve;
  curve.SetClosed(closed);
  for (const IntPoint& point : points) curve.AddPoint(point.x, point.y);
  return curve;
}

const std::vector<IntPoint> kLine = {{0, 0}, {100, 0}, {200, 0}};
const std::vector<IntPoint> kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

TEST(SplineCurveTest, ShapesSamplesAndDistancesAtTheirEdges) {
  const SplineCurve line = Through(kLine, false);
  ASSERT_EQ(line.SegmentCount(), 2);
  for (const Lumo::CubicSegment& segment : line.XSegments()) {
    // Even spacing of 100 gives a derivative of 100 at each point, so x = a + 100t on both
    // segments and the square and cubic terms vanish.
    EXPECT_NEAR(segment.b, 100.0f, 1e-3f);
    EXPECT_NEAR(segment.c, 0.0f, 1e-3f);
    EXPECT_NEAR(segment.d, 0.0f, 1e-3f);
  }
  EXPECT_NEAR(line.TotalLength(), 200.0f, 1e-3f);
  EXPECT_EQ(line.PointAtDistance(50.0f), (IntPoint{50, 0}));
  EXPECT_EQ(line.PointAtDistance(-1.0f), (IntPoint{0, 0})) << "before the start: the first point";
  EXPECT_EQ(line.PointAtDistance(line.TotalLength() + 1.0f), (IntPoint{200, 0})) << "past the end: the last point";
  EXPECT_EQ(line.DirectionAtDistance(120.0f).x, 1.0);
  // Unlike PointAtDistance, which clamps to an end point, the direction off the path is the zero
  // vector.
  EXPECT_EQ(line.DirectionAtDistance(-1.0f).x, 0.0) << "off the path there is no direction";

  const SplineCurve two = Through({{10, 20}, {30, 40}}, false);
  EXPECT_EQ(two.SegmentCount(), 0);
  EXPECT_EQ(two.TotalLength(), 0.0f);
  EXPECT_EQ(two.PointAtDistance(5.0f), (IntPoint{30, 40})) << "two points: the second, whatever the distance";
  EXPECT_EQ(SplineCurve().PointAtDistance(5.0f), (IntPoint{0, 0}));

  const SplineCurve closed = Through(kSquare, true);
  EXPECT_EQ(closed.SegmentCount(), 4);
  // With 24 samples per segment plus one closing sample, four segments give 4 x 24 + 1 = 97 and
  // the open curve's three give 73.
  EXPECT_EQ(closed.Samples().size(), 97u);
  const SplineCurve open = Through(kSquare, false);
  EXPECT_EQ(open.SegmentCount(), 3);
  EXPECT_EQ(open.Samples().size(), 73u);

  SplineCurve unsampled = Through(kSquare, false);
  unsampled.SetSamplesPerSegment(0);
  EXPECT_EQ(unsampled.Samples().size(), 1u);
  for (const float length : unsampled.SegmentLengths()) EXPECT_EQ(length, 0.0f);
  EXPECT_EQ(unsampled.TotalLength(), 0.0f);
  EXPECT_EQ(unsampled.HitTestSample(0, 0).first, -1) << "no samples per segment: nothing to hit";
  unsampled.SetSamplesPerSegment(-3);
  EXPECT_EQ(unsampled.SamplesPerSegment(), 0) << "a negative count changes nothing";
}

// The periodic spline through a square: by symmetry the derivative at each corner is
// (rhs) / (4 + 1 - 1), the right-hand sides 3 (x[i+1] - x[i-1]) being ±300.
TEST(SplineCurveTest, AClosedSquareHasSymmetricDerivatives) {
  const SplineCurve closed = Through(kSquare, true);
  // At corner 0 the neighbours' x are 100 and 0, so 3 x 100 / 4 = 75; their y are 0 and 100, which
  // gives -75.
  const float expectedX[] = {75.0f, 75.0f, -75.0f, -75.0f};
  const float expectedY[] = {-75.0f, 75.0f, 75.0f, -75.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(closed.XSegments()[i].b, expectedX[i], 1e-3f) << "x at corner " << i;
    EXPECT_NEAR(closed.YSegments()[i].b, expectedY[i], 1e-3f) << "y at corner " << i;
  }
  // The closing segment runs from the last corner back to the first.
  EXPECT_EQ(closed.XSegments()[3].a, 0.0f);
  EXPECT_NEAR(closed.XSegments()[3].At(1.0f), 0.0f, 1e-3f);
  EXPECT_NEAR(closed.YSegments()[3].At(1.0f), 0.0f, 1e-3f);
}

TEST(SplineCurveTest, EditingKeepsThePointsInOrderAndIgnoresBadIndexes) {
  SplineCurve split = Through(kLine, false);
  split.SplitSegment(0);
  ASSERT_EQ(split.PointCount(), 4);
  // The single-precision derivatives put the middle at 49.9999962, truncated to 49.
  EXPECT_EQ(split.GetPoint(1), (IntPoint{49, 0}));
  // The old point 1 moved up to index 2, because the new point was inserted between 0 and 1.
  EXPECT_EQ(split.GetPoint(2), (IntPoint{100, 0}));

  SplineCurve removed = Through(kSquare, false);
  removed.RemovePoint(7);
  removed.RemovePoint(-1);
  EXPECT_EQ(removed.PointCount(), 4);
  removed.RemovePoint(1);
  ASSERT_EQ(removed.PointCount(), 3);
  EXPECT_EQ(removed.GetPoint(1), (IntPoint{100, 100}));

  SplineCurve moved = Through(kLine, false);
  // Index 3 is one past the last of three points, so 9, 9 is stored nowhere.
  moved.MovePoint(3, 9, 9);
  moved.MovePoint(2, 300, 0);
  EXPECT_EQ(moved.GetPoint(2), (IntPoint{300, 0}));
  EXPECT_NEAR(moved.TotalLength(), 300.0f, 1.0f);
  EXPECT_EQ(moved.GetPoint(-1), (IntPoint{0, 0}));
  EXPECT_EQ(moved.GetPoint(3), (IntPoint{0, 0}));

  const SplineCurve line = Through(kLine, false);
  // The probe is 4 across and 3 down from point 1; the next one is at least 50 from each point.
  EXPECT_EQ(line.HitTestPoint(104, 3), 1);
  EXPECT_EQ(line.HitTestPoint(150, 30), -1);
  // 48 samples over 200 pixels lie about 4.17 apart, so x = 125 is sample 30, and 30 = 1 x 24 + 6.
  const auto sample = line.HitTestSample(125, 2);
  EXPECT_EQ(sample, (std::pair<int, int>{1, 6})) << "sample 30 of 24 per segment";
  // 130 falls between samples 31 and 32 (about 129.2 and 133.3), so the result is interpolated and
  // not snapped to a sample.
  EXPECT_NEAR(line.DistanceAtPoint(130, 5), 130.0f, 0.01f);
  EXPECT_EQ(line.DistanceAtPoint(130, 50), 0.0f) << "too far from the path";

  SplineCurve cleared = Through(kSquare, true);
  cleared.ClearPoints();
  EXPECT_EQ(cleared.PointCount(), 0);
  EXPECT_EQ(cleared.TotalLength(), 0.0f);
  EXPECT_TRUE(cleared.Samples().empty());
}

}  // namespace
