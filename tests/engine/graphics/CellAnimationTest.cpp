/*
 * Checks how an image is divided into cells and how an animation's frame tables are built from a
 * frame count and delays. The image test follows cells and animation through a copy and through
 * CopyCellsAndAnimation. The animation tests set the type and delays first and then call
 * BuildTables, which fills in the frame order, count and total length from them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/graphics/CellAnimation.h"
#include "engine/graphics/Image.h"

namespace Lumo {
namespace {

// An image with a size but no pixels loaded, which is enough for cell geometry.
class SizedImage : public Image {
 public:
  SizedImage(int width, int height) { SetSize(width, height); }
};

TEST(ImageCellsTest, CellGeometryAndCopies) {
  SizedImage sheet(100, 60);
  // Rows come first, then columns: 100 / 4 gives cells 25 wide and 60 / 3 gives cells 20 high.
  // Cells are numbered along the rows, so cell 5 is row 1, column 1 and cell 11 is row 2, column
  // 3.
  sheet.SetCells(3, 4);
  EXPECT_EQ(sheet.CellWidth(), 25);
  EXPECT_EQ(sheet.CellHeight(), 20);
  EXPECT_EQ(sheet.CellRect(5), IntRect(25, 20, 25, 20));
  EXPECT_EQ(sheet.CellRect(11), IntRect(75, 40, 25, 20));

  auto animation = std::make_unique<CellAnimation>();
  animation->frameMap = {3, 1};
  sheet.SetAnimation(std::move(animation));
  sheet.SetPath("sheet.png");
  sheet.MarkDrawn();
  // A copy takes the size, the cells and an animation object of its own, but neither the path nor
  // the drawn mark.
  const Image copy(sheet);
  EXPECT_EQ(copy.PixelWidth(), 100);
  EXPECT_EQ(copy.Rows(), 3);
  EXPECT_TRUE(copy.Path().empty());
  EXPECT_FALSE(copy.WasDrawn());
  ASSERT_NE(copy.Animation(), nullptr);
  EXPECT_NE(copy.Animation(), sheet.Animation());
  EXPECT_EQ(copy.Animation()->frameMap, (std::vector<int>{3, 1}));

  Image other;
  other.CopyCellsAndAnimation(sheet);
  EXPECT_EQ(other.Columns(), 4);
  ASSERT_NE(other.Animation(), nullptr);
  // Copying from a default image also clears: the earlier animation is dropped and the cells
  // return to a single column.
  other.CopyCellsAndAnimation(Image());
  EXPECT_EQ(other.Animation(), nullptr);
  EXPECT_EQ(other.Columns(), 1);
}

TEST(CellAnimationTest, PingPongPlaysBackWithoutRepeatingTheEnds) {
  CellAnimation animation;
  animation.type = CellAnimation::kPingPong;
  // Four cells forward and the two inner ones back make 2 * 4 - 2 = 6 frames, so a repeat goes
  // from 1 to 0 without showing an end twice.
  animation.BuildTables(4, 0, 0);
  EXPECT_EQ(animation.frameMap, (std::vector<int>{0, 1, 2, 3, 2, 1}));
  EXPECT_EQ(animation.frameCount, 6);
  EXPECT_EQ(animation.total, 6);
}

TEST(CellAnimationTest, CountAndDelayDefaults) {
  CellAnimation none;
  none.frameDelay = 0;
  none.BuildTables(0, 0, 0);
  EXPECT_EQ(none.frameCount, 1);
  EXPECT_EQ(none.frameDelay, 1);
  EXPECT_EQ(none.total, 1);

  CellAnimation plain;
  plain.frameDelay = 7;
  // With one delay for all frames the total is 5 * 7 = 35 and no table of delays is made.
  plain.BuildTables(5, 0, 0);
  EXPECT_EQ(plain.total, 35);
  EXPECT_TRUE(plain.frameDelays.empty());
}

TEST(CellAnimationTest, BeginAndEndDelaysOverrideTheEnds) {
  CellAnimation animation;
  animation.frameDelay = 5;
  animation.BuildTables(3, 20, 30);
  EXPECT_EQ(animation.frameDelays, (std::vector<int>{20, 5, 30}));
  EXPECT_EQ(animation.total, 55);

  CellAnimation listed;
  listed.frameDelay = 2;
  listed.frameDelays = {4, 0, 9, 9, 9};  // too long, and a 0 that falls back to the delay
  // Begin and end delays of 0 override nothing, so the first and last listed delays stay: 4 + 2 +
  // 9 = 15.
  listed.BuildTables(3, 0, 0);
  EXPECT_EQ(listed.frameDelays, (std::vector<int>{4, 2, 9}));
  EXPECT_EQ(listed.total, 15);
}

// Totals beyond the int range stop at its limit instead of wrapping into a negative length.
TEST(CellAnimationTest, TotalsStopAtTheIntLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int type;
    int count;
    int frameDelay;
    std::vector<int> frameDelays;
    int total;
  } const cases[] = {
      {CellAnimation::kLoop, 100000, 100000, {}, kMax},
      {CellAnimation::kPingPong, 3, kMax, {}, kMax},
      {CellAnimation::kOnce, 3, 1, {kMax, kMax, 5}, kMax},
      {CellAnimation::kOnce, 3, 1, {kMax - 2, 1, 1}, kMax},
  };
  // The cases overflow by a product (100000 * 100000), by the four frames ping-pong makes of
  // three, and by a sum of listed delays. The last one, kMax - 2 + 1 + 1, reaches the limit
  // exactly.
  for (const Case& c : cases) {
    CellAnimation animation;
    animation.type = c.type;
    animation.frameDelay = c.frameDelay;
    animation.frameDelays = c.frameDelays;
    animation.BuildTables(c.count, 0, 0);
    EXPECT_EQ(animation.total, c.total) << c.count << " x " << c.frameDelay;
  }
}

}  // namespace
}  // namespace Lumo
