// Where two frames' drawing records differ: rectangles found from the operations each holds
// alone, the pictures they draw from counted by identity and content.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/DrawRecorder.h"
#include "engine/graphics/FrameDamage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"

namespace Lumo {
namespace {

using Rects = std::vector<std::vector<int>>;

Rects RectsOf(const FrameDamage& damage) {
  Rects rects;
  for (const IntRect& rect : damage.Rects()) rects.push_back({rect.x, rect.y, rect.width, rect.height});
  std::sort(rects.begin(), rects.end());
  return rects;
}

DrawList Recorded(const std::function<void(Graphics&)>& paint) {
  DrawList list;
  list.Reset(200, 100);
  DrawRecorder recorder(list, 200, 100, false);
  Graphics graphics(&recorder);
  paint(graphics);
  return list;
}

// Boxes by letter: A at x 0, B at 20, C at 40, D at 60, all 10 x 10 at the top.
void Boxes(Graphics& graphics, const char* letters) {
  for (const char* letter = letters; *letter; ++letter) graphics.PaintBox((*letter - 'A') * 20, 0, 10, 10);
}

Rects DamageBetween(const std::function<void(Graphics&)>& before, const std::function<void(Graphics&)>& now) {
  FrameDamage damage;
  damage.Find(Recorded(before), Recorded(now));
  return RectsOf(damage);
}

TEST(FrameDamageTest, OnlyWhatOneFrameDrawsAndTheOtherDoesNotIsDamaged) {
  const struct {
    const char* before;
    const char* now;
    Rects expected;
  } cases[] = {
      {"ABCD", "ABCD", {}},
      {"ABCD", "ACD", {{20, 0, 10, 10}}},
      {"ABCD", "ABHCD", {{140, 0, 10, 10}}},
      {"ABCD", "DABC", {{60, 0, 10, 10}}},  // D moved under the others: only D differs
      {"ABCD", "AHCJ", {{20, 0, 10, 10}, {60, 0, 10, 10}, {140, 0, 10, 10}, {180, 0, 10, 10}}},
      {"", "AB", {{0, 0, 10, 10}, {20, 0, 10, 10}}},
      {"AB", "", {{0, 0, 10, 10}, {20, 0, 10, 10}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DamageBetween([&c](Graphics& g) { Boxes(g, c.before); }, [&c](Graphics& g) { Boxes(g, c.now); }),
              c.expected)
        << c.before << " -> " << c.now;
  }
  // The same box in another colour, or with another blend, is another drawing.
  EXPECT_EQ(DamageBetween([](Graphics& g) { Boxes(g, "AB"); },
                          [](Graphics& g) {
                            Boxes(g, "A");
                            g.SetPaintColor({1, 2, 3, 255});
                            Boxes(g, "B");
                          }),
            (Rects{{20, 0, 10, 10}}));
}

TEST(FrameDamageTest, APictureDrawnAgainAfterItsPixelsChangedIsDamagedWhereItLies) {
  MemoryImage picture(nullptr);
  std::vector<uint32_t> pixels(8 * 6, 0xFF102030u);
  picture.LoadPixels(pixels.data(), 8, 6, true);
  const auto paint = [&picture](Graphics& g) {
    g.PaintImage(picture, 50, 40);
    g.PaintBox(0, 0, 10, 10);
  };
  const DrawList first = Recorded(paint);
  EXPECT_EQ(DamageBetween(paint, paint), Rects{});
  picture.AccessPixels()[3] = 0xFFFFFFFFu;
  picture.MarkPixelsChanged();
  FrameDamage damage;
  damage.Find(first, Recorded(paint));
  EXPECT_EQ(RectsOf(damage), (Rects{{50, 40, 8, 6}}));

  // Another picture of the same pixels at the same place is another picture.
  MemoryImage copy(picture);
  damage.Find(Recorded(paint), Recorded([&copy](Graphics& g) {
                g.PaintImage(copy, 50, 40);
                g.PaintBox(0, 0, 10, 10);
              }));
  EXPECT_EQ(RectsOf(damage), (Rects{{50, 40, 8, 6}}));
}

// Drawn again over itself, a translucent box changes, as it does when the whole frame is painted
// again; over an opaque backdrop it does not.
TEST(FrameDamageTest, WhatOnlyBlendingDrawsIsPaintedAgainEachFrame) {
  const auto glass = [](Graphics& g) {
    g.SetPaintColor({255, 255, 255, 100});
    g.PaintBox(10, 10, 20, 20);
  };
  EXPECT_EQ(DamageBetween(glass, glass), (Rects{{10, 10, 20, 20}}));
  const auto glassOnWall = [&glass](Graphics& g) {
    g.PaintBox(0, 0, 15, 100);
    glass(g);
  };
  EXPECT_EQ(DamageBetween(glassOnWall, glassOnWall), (Rects{{15, 10, 15, 20}}));
}

// Painting a damaged rectangle again starts at the last operation that covers it opaquely: what
// lies under that would be painted over. A rectangle no such cover holds is painted from the
// bottom.
TEST(FrameDamageTest, ARepaintLeavesOutWhatAnOpaqueCoverHidesInARectangle) {
  const DrawList now = Recorded([](Graphics& g) {
    g.PaintBox(0, 0, 200, 100);  // the backdrop
    g.PaintBox(10, 10, 50, 50);  // an opaque cover
    g.SetPaintColor({255, 255, 255, 100});
    g.PaintBox(20, 20, 10, 10);  // glass over the cover
    g.SetPaintColor({0, 0, 0, 255});
    g.PaintBox(100, 0, 10, 10);
  });
  FrameDamage damage;
  damage.Add({20, 20, 10, 10});
  damage.Add({95, 5, 20, 20});
  DrawList repainted;
  repainted.Reset(200, 100);
  DrawRecorder target(repainted, 200, 100, false);
  damage.Repaint(now, target);
  Rects painted;
  for (size_t i = 0; i < repainted.Size(); ++i) {
    const IntRect& at = repainted[i].bounds;
    painted.push_back({at.x, at.y, at.width, at.height});
  }
  EXPECT_EQ(painted, (Rects{{95, 5, 20, 20}, {20, 20, 10, 10}, {20, 20, 10, 10}, {100, 5, 10, 5}}));
}

TEST(FrameDamageTest, OverlappingRectanglesJoinAndALineReachingIntoTheDamageIsCoveredWhole) {
  FrameDamage damage;
  damage.Add({0, 0, 10, 10});
  damage.Add({10, 0, 10, 10});  // touches: stays apart
  damage.Add({5, 5, 10, 10});   // overlaps both: all three join
  EXPECT_EQ(RectsOf(damage), (Rects{{0, 0, 20, 15}}));
  EXPECT_EQ(damage.Pixels(), 300);

  // A line drawn the same in both frames still needs its whole length painted where a box
  // under one end changed: it cannot be drawn in part.
  const auto line = [](Graphics& g, int boxX) {
    g.PaintBox(boxX, 50, 10, 10);
    g.PaintLine(0, 55, 100, 55);
  };
  const Rects rects = DamageBetween([&line](Graphics& g) { line(g, 0); }, [&line](Graphics& g) { line(g, 1); });
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_LE(rects[0][0], 0);
  EXPECT_GE(rects[0][0] + rects[0][2], 101);
}

}  // namespace
}  // namespace Lumo
