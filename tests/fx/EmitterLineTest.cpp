/*
 * Checks the four line shapes that MakeEmitterLine builds from a type number: 0 spline, 1 oval, 2
 * rectangle and 3 polyline. The text given to ParsePoints starts with a speed; splines and
 * polylines follow it with a flag and a point list, rectangles and ovals with centre, width and
 * height. Evaluate then turns a progress along the path into a whole-pixel position. The tests go
 * from positions to the text round trip to editing, where HitTest finds a handle and MovePoint
 * drags it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fx/EmitterLine.h"
#include "fx/OvalEmitterLine.h"
#include "fx/PolyEmitterLine.h"
#include "fx/RectEmitterLine.h"
#include "fx/SplineEmitterLine.h"

namespace {

using Lumo::EmitterLine;
using Lumo::IntPoint;

// The type has to be 0 to 3: MakeEmitterLine gives null for 4, as a test below expects, and the
// result is used here directly.
std::unique_ptr<EmitterLine> Line(int type, const std::string& points) {
  auto line = Lumo::MakeEmitterLine(type);
  line->ParsePoints(points);
  return line;
}

// Evaluate leaves its result in the line's x and y, so asking changes the line and a second call
// overwrites the first answer.
IntPoint At(EmitterLine& line, float progress, bool useOffset = false) {
  line.Evaluate(progress, useOffset);
  return {line.x, line.y};
}

TEST(EmitterLineTest, PositionsAlongEachLineAtTheirEdges) {
  struct Case {
    const char* name;
    int type;
    const char* points;
    float progress;
    IntPoint expected;
    float startOffset = 0.0f;
  };
  // Sides of 200 make the closed square 800 round; without the closing side the open one is 600
  // long.
  const char* square = "1;1;100,100,300,100,300,300,100,300";
  const char* openSquare = "1;0;100,100,300,100,300,300,100,300";
  // Progress becomes a distance. The rectangle is 2 * (200 + 150) = 700 round and runs clockwise
  // from its top-left corner, so half way is 350, the whole top and right side. Progress -0.25
  // becomes 0.75, or 525: 350 plus 175 back along the bottom, from x 500 to 325. Shapes of zero
  // length have nothing to divide by and must still give a point.
  const Case cases[] = {
      {"closed polyline, an eighth of 800", 3, square, 0.125f, {200, 100}},
      {"closed polyline, a quarter: the second corner", 3, square, 0.25f, {300, 100}},
      {"closed polyline, half way", 3, square, 0.5f, {300, 300}},
      {"closed polyline, the whole way round", 3, square, 1.0f, {100, 100}},
      {"open polyline, half of 600", 3, openSquare, 0.5f, {300, 200}},
      {"open polyline at the end jumps back to the start", 3, openSquare, 1.0f, {100, 100}},
      {"polyline at speed 2: twice round by half way", 3, "2;1;100,100,300,100,300,300,100,300", 0.5f, {100, 100}},
      {"polyline with a start offset of 100", 3, square, 0.0f, {200, 100}, 100.0f},
      {"polyline of no length stays on its first point", 3, "1;1;50,60,50,60", 0.5f, {50, 60}},
      {"rectangle at progress 0: the top-left corner", 2, "1,400,300,200,150", 0.0f, {300, 225}},
      {"rectangle half way (350 of 700): the bottom-right corner", 2, "1,400,300,200,150", 0.5f, {500, 375}},
      {"rectangle, a negative progress wraps back (525 of 700)", 2, "1,400,300,200,150", -0.25f, {325, 375}},
      {"rectangle of no size stays on its first corner", 2, "1,400,300,0,0", 0.3f, {400, 300}},
      {"spline through a straight line, 60.5 along", 0, "1;0;0,0,100,0,200,0", 0.3025f, {60, 0}},
      {"spline of two points: no length, the last point", 0, "1;0;0,0,100,0", 0.5f, {100, 0}},
      {"spline without points", 0, "1;0;", 0.5f, {0, 0}},
      {"oval at 0 starts at its leftmost point", 1, "1,400,300,200,150", 0.0f, {300, 300}},
  };
  for (const Case& c : cases) {
    auto line = Line(c.type, c.points);
    line->startOffset = c.startOffset;
    // The offset is switched on just for the case that sets one. There 100 is a distance and not a
    // progress: at progress 0 it moves the point from 100, 100 to 200, 100.
    EXPECT_EQ(At(*line, c.progress, c.startOffset != 0.0f), c.expected) << c.name;
    // lastProgress keeps the number as passed in, so the rectangle case expects -0.25 and not the
    // wrapped 0.75.
    EXPECT_EQ(line->lastProgress, c.progress) << c.name;
  }
  // The oval passes through its top point a quarter of the way round (its four control
  // points split the path into quarters of nearly equal length).
  auto oval = Line(1, "1,400,300,200,150");
  const IntPoint top = At(*oval, 0.25f);
  EXPECT_NEAR(top.x, 400, 2);
  EXPECT_NEAR(top.y, 225, 2);
}

TEST(EmitterLineTest, FormatPointsWritesTheTextParsePointsRead) {
  // Speeds print with six decimals and point lists end in a comma, so the texts are spelt that way
  // to come back character for character.
  const std::pair<int, const char*> texts[] = {
      {0, "0.500000;1;100,100,300,100,300,300,"},
      {1, "1.250000,400,300,200,150"},
      {2, "-0.750000,10,20,30,40"},
      {3, "2.000000;0;5,6,7,8,"},
  };
  for (const auto& [type, text] : texts) {
    auto line = Line(type, text);
    EXPECT_EQ(line->GetType(), type);
    EXPECT_EQ(line->FormatPoints(), text) << "type " << type;
  }
  // Texts that lack pieces: missing numbers read as 0, an unpaired coordinate is ignored.
  EXPECT_EQ(Line(3, "1;1;5,6,7")->FormatPoints(), "1.000000;1;5,6,");
  EXPECT_EQ(Line(2, "3,10")->FormatPoints(), "3.000000,10,0,0,0");
  EXPECT_EQ(Line(0, "")->FormatPoints(), "0.000000;0;");
  EXPECT_EQ(Lumo::MakeEmitterLine(4), nullptr);
}

TEST(EmitterLineTest, EditingMovesPointsAndHandlesAndIgnoresBadIndexes) {
  Lumo::PolyEmitterLine poly;
  poly.ParsePoints("1;1;100,100,300,100,300,300");
  // Three points have the indexes 0 to 2, so -1, 3 and 7 must change nothing.
  poly.RemovePoint(-1);
  poly.RemovePoint(3);
  poly.MovePoint(7, 0, 0);
  EXPECT_EQ(poly.PointCount(), 3);
  EXPECT_EQ(poly.HitTest(295, 305), 2);
  // The first control point is at 100, 100 too, so the marker has to win over it to be picked up
  // here.
  EXPECT_EQ(poly.HitTest(100, 100), Lumo::PolyEmitterLine::kMarker) << "the marker sits on the start";
  poly.MovePoint(Lumo::PolyEmitterLine::kMarker, 250, 90);
  EXPECT_EQ(poly.projected, (IntPoint{250, 100}));
  // The lengths before the nearest control point (the second), plus the way from it to the
  // projection.
  EXPECT_EQ(poly.startOffset, 250.0f);
  // The polyline is closed. Its first side is now 400 long, from x 100 to 500; the second, to 300,
  // 300, is the root of 200 * 200 + 200 * 200, and the closing side has that same length.
  poly.MovePoint(1, 500, 100);
  EXPECT_NEAR(poly.totalLength, 400.0f + 2.0f * 282.842712f, 1e-3f);

  Lumo::PolyEmitterLine lone;
  lone.AddPoint(5, 5);
  lone.MovePoint(Lumo::PolyEmitterLine::kMarker, 9, 9);
  EXPECT_EQ(lone.startOffset, 0.0f) << "one point gives the marker nowhere to go";

  Lumo::RectEmitterLine rect;
  rect.ParsePoints("1,400,300,200,150");
  EXPECT_EQ(rect.HitTest(503, 298), 3) << "the right edge's midpoint";
  // The drag counts from the point that was hit, not from the handle: 503, 298 to 513, 308 is 10
  // each way, so the centre goes from 400, 300 to 410, 310.
  rect.MovePoint(3, 513, 308);
  EXPECT_EQ(rect.centreX, 410);
  EXPECT_EQ(rect.centreY, 310);
  // This handle resizes about the centre, which stays: 410 - 350 = 60 is half the new width.
  rect.MovePoint(7, 350, 0);
  EXPECT_EQ(rect.width, 120);
  rect.MovePoint(0, 1, 1);
  EXPECT_EQ(rect.width, 120) << "a corner is no handle";
  EXPECT_EQ(rect.HitTest(0, 0), -1);

  Lumo::OvalEmitterLine oval;
  oval.ParsePoints("1,400,300,200,150");
  EXPECT_EQ(oval.HitTest(401, 226), 1) << "the top control point";
  // The top point is pulled to y 200, 100 above the centre at 300, so the height becomes twice
  // that.
  oval.MovePoint(1, 400, 200);
  EXPECT_EQ(oval.height, 200);
  oval.MovePoint(9, 0, 0);
  // The oval's spline has followed the new height, and index 9 leaves it as it was.
  EXPECT_EQ(oval.spline.GetPoint(1), (IntPoint{400, 200}));

  Lumo::SplineEmitterLine spline;
  spline.ParsePoints("1;0;0,0,100,0");
  spline.AddPoint(200, 0);
  EXPECT_EQ(spline.PointCount(), 3);
  spline.RemovePoint(5);
  EXPECT_EQ(spline.PointCount(), 3);
}

}  // namespace
