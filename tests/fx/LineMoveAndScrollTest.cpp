/*
 * Checks two kinds of moving animation: LineMoveObj, which travels in a straight line and reports
 * its arrival to a listener, and ScrollAnimObject, which fills an area with copies of one frame
 * and shifts them. The tests call Advance with 1, so a step equals the speed. The drawing test
 * loads a layer from a file written by the fixture and checks single pixels. Moves are Reset
 * before their first Advance, but Reset does not return them to their start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FxTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "fx/EffectHost.h"
#include "fx/LineMoveObj.h"
#include "fx/LineMoveObjListener.h"
#include "fx/ScrollAnimObject.h"
#include "tests/support/TestImages.h"

namespace {

using Lumo::LineMoveObj;
using Lumo::ScrollAnimObject;

// Keeps the addresses of arrived objects without owning them, so a test can tell how often and for
// which object the report came.
struct ArrivalRecorder : Lumo::LineMoveObjListener {
  void OnArrived(LineMoveObj& object) override { arrivals.push_back(&object); }
  std::vector<LineMoveObj*> arrivals;
};

TEST(LineMoveObjTest, StartEqualToEndArrivesOnTheFirstAdvanceWithOneReport) {
  const Lumo::EffectHost noApplication;
  ArrivalRecorder recorder;
  // The numbers are start, end and speed. The distance here is 0, which leaves no direction to get
  // by dividing, so arrival has to be settled without one.
  LineMoveObj move(noApplication, 40, 30, 40, 30, 5.0f, &recorder);
  move.Reset();
  move.Advance(1.0f);
  ASSERT_EQ(recorder.arrivals.size(), 1u);
  EXPECT_EQ(recorder.arrivals[0], &move);
  EXPECT_TRUE(move.IsDead());
  EXPECT_TRUE(move.IsFinished());
  move.Advance(1.0f);
  EXPECT_EQ(recorder.arrivals.size(), 1u) << "a dead move reports no more";
}

TEST(LineMoveObjTest, AnOvershootLandsExactlyOnTheEnd) {
  const Lumo::EffectHost noApplication;
  ArrivalRecorder recorder;
  // 3-4-5 triangle: 5 away, steps of 2 reach 4 after two advances and would pass the end
  // on the third.
  LineMoveObj move(noApplication, 10, 20, 13, 24, 2.0f, &recorder);
  move.Reset();
  move.Advance(1.0f);
  move.Advance(1.0f);
  EXPECT_TRUE(recorder.arrivals.empty());
  // The way is 3 across and 4 down over a length of 5, so a unit of travel is 0.6 and 0.8; after 4
  // units the object is at 12.4, 23.2.
  EXPECT_FLOAT_EQ(move.currentX, 10.0f + 4.0f * 0.6f);
  EXPECT_FLOAT_EQ(move.currentY, 20.0f + 4.0f * 0.8f);
  move.Advance(1.0f);
  ASSERT_EQ(recorder.arrivals.size(), 1u);
  // The third step would reach 6 of 5. The position is set to the end itself, so an exact
  // comparison holds.
  EXPECT_EQ(move.currentX, 13.0f);
  EXPECT_EQ(move.currentY, 24.0f);
  EXPECT_EQ(move.x, 13.0f) << "the animation is placed on the end";
  EXPECT_EQ(move.y, 24.0f);
}

TEST(LineMoveObjTest, SpeedZeroNeverArrivesAndResetDoesNotMoveBack) {
  const Lumo::EffectHost noApplication;
  ArrivalRecorder recorder;
  LineMoveObj still(noApplication, 0, 0, 100, 0, 0.0f, &recorder);
  still.Reset();
  for (int i = 0; i < 1000; ++i) still.Advance(1.0f);
  EXPECT_TRUE(recorder.arrivals.empty());
  EXPECT_TRUE(still.IsRunning());
  EXPECT_EQ(still.currentX, 0.0f);

  LineMoveObj move(noApplication, 0, 0, 10, 0, 4.0f, &recorder);
  move.Reset();
  move.Advance(1.0f);
  // Reset in mid-course keeps the 4 already travelled, so the next advance gives 8 and not 4.
  move.Reset();
  EXPECT_EQ(move.currentX, 4.0f);
  move.Advance(1.0f);
  EXPECT_EQ(move.currentX, 8.0f);
}

TEST(ScrollAnimObjectTest, OffsetsWrapAtATileWidthAndPastATileHeight) {
  const Lumo::EffectHost noApplication;
  ScrollAnimObject layer(noApplication);
  layer.tileWidth = 100;
  layer.tileHeight = 100;
  layer.speedX = 1.0f;
  layer.speedY = 1.0f;
  // Whole numbers this small are exact in a float, so 99 additions of 1 give exactly 99.
  for (int i = 0; i < 99; ++i) layer.Advance(1.0f);
  EXPECT_EQ(layer.scrollX, 99.0f);
  layer.Advance(1.0f);
  EXPECT_EQ(layer.scrollX, 0.0f) << "x wraps on reaching the width";
  EXPECT_EQ(layer.scrollY, 100.0f) << "y wraps only beyond the height";
  layer.Advance(1.0f);
  // The step would take y to 101; it goes back to 0 and not to the remainder of 1.
  EXPECT_EQ(layer.scrollY, 0.0f);

  layer.speedX = -1.0f;
  layer.speedY = -1.0f;
  layer.scrollX = -99.0f;
  layer.scrollY = -99.0f;
  // One step from -99 reaches -100, the full tile size.
  layer.Advance(1.0f);
  EXPECT_EQ(layer.scrollX, 0.0f);
  EXPECT_EQ(layer.scrollY, 0.0f) << "backwards both wrap on reaching the size";
}

class ScrollDrawTest : public Lumo::Testing::FxTest {};

// A 20 x 20 picture of four quarters (red, green / blue, white) copied over a 50 x 30 area
// at (5, 5): with zero offsets the first copy's red quarter starts at the area's corner,
// and nothing is drawn outside the area.
TEST_F(ScrollDrawTest, ZeroOffsetsPutTheFirstCopyAtTheAreaCorner) {
  WriteQuarters("images/quarters.png", 20, 20);
  // The single frame of 20 by 20 becomes the tile. Width and Height give the area, which is no
  // multiple of it: columns start at x 5, 25 and 45, rows at y 5 and 25, and the last of both are
  // cut.
  WriteText("data/layer.anim",
            "[Main]\nSprite=Sheet\nX=5\nY=5\nWidth=50\nHeight=30\nSpeedX=0.5\n[Sheet]\nImageFile=images/quarters.png\n"
            "Rects=0,0,20,20\n");
  ScrollAnimObject layer(effects_);
  ASSERT_TRUE(layer.LoadFromFile("data/layer.anim"));
  layer.Reset();
  EXPECT_EQ(layer.tileWidth, 20);
  EXPECT_EQ(layer.tileHeight, 20);
  EXPECT_EQ(layer.areaX, 5);
  EXPECT_EQ(layer.areaWidth, 50);
  EXPECT_EQ(layer.speedX, 0.5f);

  constexpr uint32_t kBack = 0xFF000000;
  // The canvas goes beyond the area on each side, so a pixel drawn outside would show.
  const auto canvas = Lumo::Testing::FilledImage(64, 48, kBack);
  Lumo::Graphics graphics(canvas.get());
  layer.Draw(graphics);
  using Lumo::Testing::PixelAt;
  EXPECT_EQ(PixelAt(*canvas, 5, 5), 0xFFFF0000u);
  // Quarters are 10 pixels wide, so x 15 is where the first copy turns green, and 15, 15 below is
  // the corner of its white quarter.
  EXPECT_EQ(PixelAt(*canvas, 15, 5), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(*canvas, 25, 5), 0xFFFF0000u) << "the second copy";
  EXPECT_EQ(PixelAt(*canvas, 5, 25), 0xFFFF0000u) << "the second row";
  EXPECT_EQ(PixelAt(*canvas, 15, 15), 0xFFFFFFFFu);
  // The last copy starts at 45, 25 and keeps 10 by 10 pixels, which is just its red quarter; 54,
  // 34 is the area's last pixel.
  EXPECT_EQ(PixelAt(*canvas, 54, 34), 0xFFFF0000u) << "the last copy, cut to the area, starts at its corner";
  // These three lie one pixel beyond the left, right and bottom edges.
  EXPECT_EQ(PixelAt(*canvas, 4, 5), kBack);
  EXPECT_EQ(PixelAt(*canvas, 55, 20), kBack);
  EXPECT_EQ(PixelAt(*canvas, 20, 35), kBack);
}

}  // namespace
