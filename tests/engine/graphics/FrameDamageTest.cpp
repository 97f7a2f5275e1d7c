// Where two frames' drawing records differ: rectangles found from the operations each holds
// alone, the pictures they draw from counted by identity and content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LoopRepaint.h"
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

// Where the repaint of the damage draws, operation by operation, in order.
Rects RepaintedAreas(const FrameDamage& damage, const DrawList& now) {
  DrawList repainted;
  repainted.Reset(200, 100);
  DrawRecorder recorder(repainted, 200, 100, false);
  damage.Repaint(now, recorder);
  Rects areas;
  for (size_t i = 0; i < repainted.Size(); ++i) {
    const IntRect& at = repainted[i].bounds;
    areas.push_back({at.x, at.y, at.width, at.height});
  }
  return areas;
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

// Paints the frames one after another by damage, as the frame loop does, and whole, both onto
// frames taken for opaque as the display's frame is (an opaque picture then copies): where the
// two first differ, or "" where every frame agrees.
std::string FirstDifferenceFromWholePaint(const std::vector<std::function<void(Graphics&)>>& frames) {
  MemoryImage byDamage;
  byDamage.MakeBlank(200, 100);
  byDamage.ForceAlphaMode(false, false);
  MemoryImage whole;
  whole.MakeBlank(200, 100);
  whole.ForceAlphaMode(false, false);
  Testing::LoopRepaint loop(byDamage);
  Graphics wholeGraphics(&whole);
  for (size_t f = 0; f < frames.size(); ++f) {
    loop.Paint(frames[f]);
    frames[f](wholeGraphics);
    for (int i = 0; i < 200 * 100; ++i) {
      if (byDamage.AccessPixels()[i] != whole.AccessPixels()[i]) {
        return "frame " + std::to_string(f) + ", pixel (" + std::to_string(i % 200) + ", " + std::to_string(i / 200) +
               ")";
      }
    }
  }
  return "";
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

// Clear pixels leave what lies under them in the normal blend: a picture's rows of nothing but
// them touch nothing, and a cloud drifting by a pixel damages only its rows that show. Added,
// clear pixels still add their colour; and rows scanned before the pixels changed say nothing.
TEST(FrameDamageTest, APictureMovedDamagesOnlyTheRowsWhereItShows) {
  MemoryImage cloud(nullptr);
  std::vector<uint32_t> pixels(8 * 10, 0x00FFFFFFu);
  for (int i = 4 * 8; i < 7 * 8; ++i) pixels[static_cast<size_t>(i)] = 0x80FFFFFFu;
  cloud.LoadPixels(pixels.data(), 8, 10, true);
  const auto sky = [&cloud](int x, int mode) {
    return [&cloud, x, mode](Graphics& g) {
      g.PaintBox(0, 0, 200, 100);
      g.SetBlendMode(mode);
      g.PaintImage(cloud, x, 20);
    };
  };
  EXPECT_EQ(DamageBetween(sky(50, kBlendNormal), sky(51, kBlendNormal)), (Rects{{50, 24, 9, 3}}));
  EXPECT_EQ(DamageBetween(sky(50, kBlendAdditive), sky(51, kBlendAdditive)), (Rects{{50, 20, 9, 10}}));

  const DrawList before = Recorded(sky(50, kBlendNormal));
  cloud.AccessPixels()[0] = 0xFF000000u;
  cloud.MarkPixelsChanged();
  FrameDamage damage;
  damage.Find(before, Recorded(sky(50, kBlendNormal)));
  EXPECT_EQ(RectsOf(damage), (Rects{{50, 20, 8, 10}}));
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
  EXPECT_EQ(RepaintedAreas(damage, now), (Rects{{95, 5, 20, 20}, {20, 20, 10, 10}, {20, 20, 10, 10}, {100, 5, 10, 5}}));
}

// A rectangle that no one cover hides whole is cut along the large covers that hide parts of
// it: a sea drawn as two pictures side by side hides the backdrop under the band, and a
// dialog's box hides the sea and the glass over it. Each part is painted from its own cover
// up, and the band shows what painting the whole frame shows.
TEST(FrameDamageTest, ARectangleIsCutAlongTheLargeCoversThatHideItsParts) {
  const auto scene = [](Graphics& g) {
    g.PaintBox(0, 0, 200, 100);  // the backdrop
    g.SetPaintColor({20, 40, 120, 255});
    g.PaintBox(0, 20, 100, 80);  // the sea's left picture
    g.SetPaintColor({30, 50, 130, 255});
    g.PaintBox(100, 20, 100, 80);  // and its right one
    g.SetPaintColor({255, 255, 255, 100});
    g.PaintBox(0, 40, 200, 20);  // glass across the sea
    g.SetPaintColor({60, 40, 30, 255});
    g.PaintBox(80, 20, 60, 80);  // the dialog's box, across the seam
    g.SetPaintColor({255, 200, 0, 120});
    g.PaintBox(100, 50, 20, 20);  // glass on the box
  };
  const DrawList now = Recorded(scene);
  const IntRect band{0, 20, 200, 80};
  FrameDamage damage;
  damage.Add(band);

  // No backdrop; each sea picture only beside the box; the glass on each side of it.
  EXPECT_EQ(RepaintedAreas(damage, now), (Rects{{0, 20, 80, 80},
                                                {140, 20, 60, 80},
                                                {140, 40, 60, 20},
                                                {0, 40, 80, 20},
                                                {80, 20, 60, 80},
                                                {100, 50, 20, 20}}));

  MemoryImage whole;
  whole.MakeBlank(200, 100);
  Graphics wholeGraphics(&whole);
  scene(wholeGraphics);
  MemoryImage partly;
  partly.MakeBlank(200, 100);
  damage.Repaint(now, partly);
  for (int y = band.y; y < band.y + band.height; ++y) {
    for (int x = band.x; x < band.x + band.width; ++x) {
      ASSERT_EQ(partly.AccessPixels()[y * 200 + x], whole.AccessPixels()[y * 200 + x]) << x << "," << y;
    }
  }
}

// A nine-patch of a one-pixel picture draws each pixel of its place as an opaque picture of its
// own: thousands of covers, here with a wall and panes of glass over and beside them. A still
// frame paints again just the pixels that glass alone reaches (a mask of the scene's own
// rectangles tells which), and frame by frame, moving or still, painting by damage gives what
// painting the whole frame gives.
TEST(FrameDamageTest, AFrameOfThousandsOfOnePixelCoversIsPaintedAgainOnlyWhereBlendingAloneReaches) {
  MemoryImage dot(nullptr);
  const uint32_t dotPixel = 0xFF406080u;
  dot.LoadPixels(&dotPixel, 1, 1, true);
  const IntRect tiled{0, 0, 120, 80};
  struct Frame {
    IntRect wall;
    std::vector<IntRect> glass;
  };
  const std::vector<IntRect> panes{{10, 10, 20, 20}, {110, 30, 20, 10}, {150, 60, 10, 10}, {140, 5, 20, 10}};
  const std::vector<IntRect> panesMoved{{12, 11, 20, 20}, {110, 30, 20, 10}, {150, 60, 10, 10}, {140, 5, 20, 10}};
  const Frame frames[] = {
      {{130, 0, 40, 20}, panes},
      {{130, 0, 40, 20}, panes},
      {{100, 50, 40, 20}, panesMoved},
      {{100, 50, 40, 20}, panesMoved},
  };
  const auto scene = [&dot, &tiled](const Frame& frame) {
    return [&dot, &tiled, &frame](Graphics& g) {
      g.PaintNinePatch(tiled, dot);
      g.SetPaintColor({90, 30, 10, 255});
      g.PaintBoxRect(frame.wall);
      g.SetPaintColor({255, 255, 255, 100});
      for (const IntRect& pane : frame.glass) g.PaintBoxRect(pane);
    };
  };
  const auto inside = [](const IntRect& rect, int x, int y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
  };

  std::vector<std::function<void(Graphics&)>> paints;
  for (const Frame& frame : frames) paints.push_back(scene(frame));
  EXPECT_EQ(FirstDifferenceFromWholePaint(paints), "");

  for (size_t f = 0; f < std::size(frames); ++f) {
    const DrawList still = Recorded(paints[f]);
    FrameDamage damage;
    damage.Find(still, still);
    int64_t glassAlone = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        const bool glazed = std::any_of(frames[f].glass.begin(), frames[f].glass.end(),
                                        [&](const IntRect& pane) { return inside(pane, x, y); });
        if (!glazed || inside(tiled, x, y) || inside(frames[f].wall, x, y)) continue;
        ++glassAlone;
        ASSERT_TRUE(std::any_of(damage.Rects().begin(), damage.Rects().end(),
                                [&](const IntRect& rect) { return inside(rect, x, y); }))
            << "frame " << f << ", pixel (" << x << ", " << y << ")";
      }
    }
    EXPECT_EQ(damage.Pixels(), glassAlone) << "frame " << f;
  }
}

// Frames whose opaque draws overlap in the ways that cost the damage finder most, painted by
// damage and whole, still and changing: a tiling of pictures at one-pixel steps, each opaque
// but for its first column (glass there) and every fifth all glass; a picture stacked 171
// deep; thousands of draws on five pixels under one box; large panes of glass over a mosaic
// of boxes and beyond it.
TEST(FrameDamageTest, FramesOfManyOverlappingCoversPaintedByDamageEqualThemPaintedWhole) {
  const auto picture = [](int width, int height, uint32_t pixel) {
    auto image = std::make_unique<MemoryImage>(nullptr);
    const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), pixel);
    image->LoadPixels(pixels.data(), width, height, true);
    return image;
  };
  const auto opaque = picture(11, 22, 0xFF506070u);
  const auto glass = picture(12, 22, 0x80C0A040u);
  const auto tiling = [&](int frame) {
    return [&, frame](Graphics& g) {
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
          if ((y * 30 + x + frame / 2) % 5 == 0) {
            g.PaintImage(*glass, 40 + x, 20 + y);
            continue;
          }
          g.SetPaintColor({255, 255, 255, 90});
          g.PaintBox(40 + x, 20 + y, 1, 22);
          g.PaintImage(*opaque, 41 + x, 20 + y);
        }
      }
    };
  };
  const auto stack = [&](int frame) {
    return [&, frame](Graphics& g) {
      for (int i = 0; i < 171; ++i) {
        g.SetPaintColor({255, 255, 255, 90});
        g.PaintBox(20, 20, 1, 22);
        g.PaintImage(*opaque, 21, 20);
      }
      g.SetPaintColor({40, 200, 90, 120});
      g.PaintBox(10 + frame, 25, 30, 10);
    };
  };
  const auto fivePixels = [](int frame) {
    return [frame](Graphics& g) {
      g.SetPaintColor({90, 30, 10, 255});
      g.PaintBox(10, 10, 5, 1);
      for (int i = 0; i < 2000; ++i) {
        g.SetPaintColor({255, 255, 255, 90});
        g.PaintBox(10, 10, 1, 1);
        g.SetPaintColor({20, 60, 90, 255});
        g.PaintBox(11, 10, 4, 1);
      }
      g.SetPaintColor({40, 200, 90, 120});
      g.PaintBox(8 + frame, 9, 10, 3);
    };
  };
  const auto mosaic = [](int frame) {
    return [frame](Graphics& g) {
      for (int i = 0; i < 36 * 12; ++i) {
        const auto shade = static_cast<uint8_t>(i * 37);
        g.SetPaintColor({shade, static_cast<uint8_t>(255 - shade), 90, 255});
        g.PaintBox(i % 36 * 5, i / 36 * 7, 5, 7);
      }
      g.SetPaintColor({255, 255, 255, 100});
      g.PaintBox(10 + 3 * frame, 20, 120, 70);
      g.PaintBox(100, 50 - frame, 95, 50);
    };
  };
  const struct {
    const char* name;
    std::function<std::function<void(Graphics&)>(int)> scene;
  } cases[] = {{"tiling", tiling}, {"stack", stack}, {"five pixels", fivePixels}, {"mosaic", mosaic}};
  for (const auto& c : cases) {
    EXPECT_EQ(FirstDifferenceFromWholePaint({c.scene(0), c.scene(0), c.scene(2), c.scene(3)}), "") << c.name;
  }
}

// Glass over covers is painted again where no cover hides it, in as many parts as that takes
// up to sixteen, and whole past them. Expected by hand: one-pixel boxes on every odd pixel of a
// row leave 16 pixels of a pane 32 pixels long and 17 of one 33 long; and a pane over a square
// of one-pixel boxes drawn in a scattered order is hidden, however those cut it.
TEST(FrameDamageTest, GlassIsPaintedAgainWhereNoCoverHidesItUpToSixteenPartsAndWholePastThem) {
  const auto glassOverRow = [](int length) {
    return [length](Graphics& g) {
      for (int x = 1; x < 32; x += 2) g.PaintBox(x, 0, 1, 1);
      g.SetPaintColor({255, 255, 255, 100});
      g.PaintBox(0, 0, length, 1);
    };
  };
  Rects evenPixels;
  for (int x = 0; x < 32; x += 2) evenPixels.push_back({x, 0, 1, 1});
  EXPECT_EQ(DamageBetween(glassOverRow(32), glassOverRow(32)), evenPixels);
  EXPECT_EQ(DamageBetween(glassOverRow(33), glassOverRow(33)), (Rects{{0, 0, 33, 1}}));

  const auto glassOverSquare = [](Graphics& g) {
    for (int i = 0; i < 100; ++i) g.PaintBox(i * 37 % 100 % 10, i * 37 % 100 / 10, 1, 1);
    g.SetPaintColor({255, 255, 255, 100});
    g.PaintBox(0, 0, 10, 10);
  };
  EXPECT_EQ(DamageBetween(glassOverSquare, glassOverSquare), Rects{});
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
