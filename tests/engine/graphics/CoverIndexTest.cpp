// What of a rectangle the opaque covers of a frame leave showing, against a pixel mask of the
// same covers: the parts are those pixels in bands of rows, found from the mask row by row, or
// nothing past the limit of parts; for frames of thousands of small covers, of stacked ones,
// of large ones among small ones and of pictures opaque but for their first column at
// one-pixel steps. The index reads only where each operation lies and what of it is opaque, so
// the frames are written as records of those alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/CoverIndex.h"
#include "engine/graphics/DrawList.h"

namespace Lumo {
namespace {

constexpr int kSceneWidth = 200;
constexpr int kSceneHeight = 100;

// Where an operation lies and the part of it that it paints opaquely.
struct Draw {
  IntRect bounds;
  IntRect opaque;
};

Draw Box(const IntRect& rect, bool opaque) { return {rect, opaque ? rect : IntRect()}; }
Draw PictureClearInFirstColumn(const IntRect& rect) {
  return {rect, {rect.x + 1, rect.y, rect.width - 1, rect.height}};
}

struct Scene {
  std::string name;
  std::vector<Draw> draws;
};

IntRect RandomRect(std::mt19937& random, int mostWidth, int mostHeight) {
  const int width = 1 + static_cast<int>(random() % static_cast<unsigned>(mostWidth));
  const int height = 1 + static_cast<int>(random() % static_cast<unsigned>(mostHeight));
  const int x = static_cast<int>(random() % static_cast<unsigned>(kSceneWidth - width + 1));
  const int y = static_cast<int>(random() % static_cast<unsigned>(kSceneHeight - height + 1));
  return {x, y, width, height};
}

std::vector<Scene> Scenes() {
  std::mt19937 random(7);
  std::vector<Scene> scenes;

  Scene mosaic{"a mosaic of one-pixel boxes with holes, glass over it", {}};
  for (int y = 10; y < 90; ++y) {
    for (int x = 20; x < 180; ++x) {
      if ((x * 7 + y * 3) % 23 != 0) mosaic.draws.push_back(Box({x, y, 1, 1}, true));
    }
  }
  for (int i = 0; i < 50; ++i) mosaic.draws.push_back(Box(RandomRect(random, 12, 12), false));
  scenes.push_back(mosaic);

  Scene scattered{"small boxes of many sizes, opaque and not, anywhere", {}};
  for (int i = 0; i < 3000; ++i) scattered.draws.push_back(Box(RandomRect(random, 8, 8), i % 5 != 0));
  scenes.push_back(scattered);

  Scene layered{"a wall under small boxes, a panel over them", {Box({0, 0, 90, 100}, true)}};
  for (int i = 0; i < 2000; ++i) layered.draws.push_back(Box(RandomRect(random, 6, 6), true));
  layered.draws.push_back(Box({60, 20, 100, 60}, true));
  scenes.push_back(layered);

  Scene stacked{"one box drawn a thousand times, and others beside it", {}};
  for (int i = 0; i < 1000; ++i) stacked.draws.push_back(Box({50, 30, 40, 20}, true));
  for (int i = 0; i < 100; ++i) stacked.draws.push_back(Box(RandomRect(random, 20, 20), true));
  scenes.push_back(stacked);

  Scene bars{"long bars crossing", {}};
  for (int i = 0; i < 30; ++i) {
    bars.draws.push_back(Box({0, 3 * i + 1, kSceneWidth, 1}, true));
    bars.draws.push_back(Box({6 * i + 2, 0, 2, kSceneHeight}, true));
  }
  scenes.push_back(bars);

  // Each rectangle reaches hundreds of covers, each hiding a sliver of it.
  Scene tiling{"pictures at one-pixel steps, opaque but for their first column, every fifth blended", {}};
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 90; ++x) {
      const IntRect rect{x + 40, y + 10, 12, 22};
      tiling.draws.push_back((y * 90 + x) % 5 == 0 ? Box(rect, false) : PictureClearInFirstColumn(rect));
    }
  }
  scenes.push_back(tiling);

  Scene uneven{"pictures of uneven sizes at one-pixel steps, opaque but for their first column", {}};
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 90; ++x) {
      const int size = static_cast<int>(random() % 60);
      uneven.draws.push_back(PictureClearInFirstColumn({x + 40, y + 10, 12 - size % 6, 22 - size / 6}));
    }
  }
  scenes.push_back(uneven);

  Scene underOne{"a box under many pictures on five pixels", {Box({100, 50, 5, 1}, true)}};
  for (int i = 0; i < 3000; ++i) underOne.draws.push_back(PictureClearInFirstColumn({100, 50, 5, 1}));
  scenes.push_back(underOne);
  return scenes;
}

DrawList Recorded(const std::vector<Draw>& draws) {
  DrawList list;
  list.Reset(kSceneWidth, kSceneHeight);
  for (const Draw& draw : draws) {
    list.Add(DrawList::Kind::kFill, nullptr).Put(draw.bounds).Put(draw.opaque).Finish(draw.bounds, true, draw.opaque);
  }
  return list;
}

// Which pixels a draw of the scene paints opaquely, row by row.
std::vector<bool> CoveredMask(const std::vector<Draw>& draws) {
  std::vector<bool> covered(static_cast<size_t>(kSceneWidth) * kSceneHeight, false);
  for (const Draw& draw : draws) {
    const IntRect& opaque = draw.opaque;
    for (int y = opaque.y; y < opaque.y + opaque.height; ++y) {
      for (int x = opaque.x; x < opaque.x + opaque.width; ++x) covered[static_cast<size_t>(y * kSceneWidth + x)] = true;
    }
  }
  return covered;
}

using Quads = std::vector<std::array<int, 4>>;

Quads QuadsOf(const std::vector<IntRect>& rects) {
  Quads quads;
  for (const IntRect& rect : rects) quads.push_back({rect.x, rect.y, rect.width, rect.height});
  return quads;
}

// The pixels of the rectangle that no cover hides, found pixel by pixel: each row's runs of
// them, and rows of the same runs one under another taken together as one band, top to bottom
// and each band left to right.
Quads BandsOfUncoveredPixels(const IntRect& rect, const std::vector<bool>& covered) {
  Quads bands;
  Quads growing;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    Quads row;
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      if (covered[static_cast<size_t>(y * kSceneWidth + x)]) continue;
      if (!row.empty() && row.back()[0] + row.back()[2] == x) {
        ++row.back()[2];
      } else {
        row.push_back({x, y, 1, 1});
      }
    }
    const bool sameRuns = !row.empty() && row.size() == growing.size() &&
                          std::equal(row.begin(), row.end(), growing.begin(),
                                     [](const auto& a, const auto& b) { return a[0] == b[0] && a[2] == b[2]; });
    if (sameRuns) {
      for (auto& quad : growing) ++quad[3];
      continue;
    }
    bands.insert(bands.end(), growing.begin(), growing.end());
    growing = row;
  }
  bands.insert(bands.end(), growing.begin(), growing.end());
  return bands;
}

TEST(CoverIndexTest, WhatIsLeftOfARectangleIsItsUncoveredPixelsInBandsOfRows) {
  std::mt19937 random(11);
  for (const Scene& scene : Scenes()) {
    const DrawList list = Recorded(scene.draws);
    const std::vector<bool> covered = CoveredMask(scene.draws);
    CoverIndex index;
    index.Reset(list);
    std::vector<IntRect> parts;
    // Each seventh draw's place and rectangles anywhere, cut with the operations' limit of
    // parts and without one.
    std::vector<IntRect> rects;
    for (size_t i = 0; i < scene.draws.size(); i += 7) rects.push_back(scene.draws[i].bounds);
    for (int i = 0; i < 100; ++i) rects.push_back(RandomRect(random, 24, 24));
    for (const IntRect& rect : rects) {
      const Quads expected = BandsOfUncoveredPixels(rect, covered);
      for (const size_t most : {size_t{16}, std::numeric_limits<size_t>::max()}) {
        const bool within = index.Uncovered(rect, most, parts);
        const auto where = [&] {
          return scene.name + ": (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
                 std::to_string(rect.width) + ", " + std::to_string(rect.height) + "), at most " +
                 std::to_string(most) + " parts";
        };
        ASSERT_EQ(within, expected.size() <= most) << where() << ", " << expected.size() << " expected";
        if (within) {
          ASSERT_EQ(QuadsOf(parts), expected) << where();
        }
      }
    }
  }
}

// Where the covers leave a rectangle in more parts than the limit, it is left whole (false);
// at the limit, each part is given. Expected by hand: a row of one-pixel covers on every odd
// pixel leaves the even ones.
TEST(CoverIndexTest, PastTheLimitOfPartsNoneAreGiven) {
  std::vector<Draw> row;
  for (int x = 1; x < 32; x += 2) row.push_back(Box({x, 0, 1, 1}, true));
  const DrawList list = Recorded(row);
  CoverIndex index;
  index.Reset(list);
  const auto evenPixels = [](int count) {
    Quads pixels;
    for (int i = 0; i < count; ++i) pixels.push_back({2 * i, 0, 1, 1});
    return pixels;
  };
  std::vector<IntRect> parts;
  EXPECT_FALSE(index.Uncovered({0, 0, 33, 1}, 16, parts));
  ASSERT_TRUE(index.Uncovered({0, 0, 33, 1}, 17, parts));
  EXPECT_EQ(QuadsOf(parts), evenPixels(17));
  ASSERT_TRUE(index.Uncovered({0, 0, 32, 1}, 16, parts));
  EXPECT_EQ(QuadsOf(parts), evenPixels(16));
}

// What is left does not depend on the covers' order or on how they split what they hide: the
// top left 6 x 6 of a 10 x 10 rectangle hidden whole, in halves either way round, or pixel by
// pixel in a scattered order leaves the band beside it and the band under it. And a rectangle
// hidden pixel by pixel in a scattered order is hidden, not cut into more parts than the limit
// on the way and left whole.
TEST(CoverIndexTest, TheCoversOrderDoesNotChangeWhatIsLeft) {
  std::vector<Draw> pixels;
  for (int i = 0; i < 36; ++i) pixels.push_back(Box({i * 7 % 36 % 6, i * 7 % 36 / 6, 1, 1}, true));
  std::vector<Draw> wholeRectangle;
  for (int i = 0; i < 100; ++i) wholeRectangle.push_back(Box({i * 37 % 100 % 10, i * 37 % 100 / 10, 1, 1}, true));
  const struct {
    const char* name;
    std::vector<Draw> covers;
    Quads expected;
  } cases[] = {
      {"whole", {Box({0, 0, 6, 6}, true)}, {{6, 0, 4, 6}, {0, 6, 10, 4}}},
      {"top half first", {Box({0, 0, 6, 3}, true), Box({0, 3, 6, 3}, true)}, {{6, 0, 4, 6}, {0, 6, 10, 4}}},
      {"bottom half first", {Box({0, 3, 6, 3}, true), Box({0, 0, 6, 3}, true)}, {{6, 0, 4, 6}, {0, 6, 10, 4}}},
      {"right half first", {Box({3, 0, 3, 6}, true), Box({0, 0, 3, 6}, true)}, {{6, 0, 4, 6}, {0, 6, 10, 4}}},
      {"overlapping",
       {Box({2, 2, 4, 4}, true), Box({0, 0, 4, 4}, true), Box({0, 2, 3, 4}, true), Box({2, 0, 4, 3}, true)},
       {{6, 0, 4, 6}, {0, 6, 10, 4}}},
      {"pixel by pixel", pixels, {{6, 0, 4, 6}, {0, 6, 10, 4}}},
      {"the whole rectangle pixel by pixel", wholeRectangle, {}},
  };
  for (const auto& c : cases) {
    const DrawList list = Recorded(c.covers);
    CoverIndex index;
    index.Reset(list);
    std::vector<IntRect> parts;
    ASSERT_TRUE(index.Uncovered({0, 0, 10, 10}, 16, parts)) << c.name;
    EXPECT_EQ(QuadsOf(parts), c.expected) << c.name;
  }
}

TEST(CoverIndexTest, AFrameWithoutCoversLeavesEveryRectangleWhole) {
  const DrawList list = Recorded({Box({50, 50, 10, 10}, false)});
  CoverIndex index;
  index.Reset(list);
  std::vector<IntRect> parts;
  ASSERT_TRUE(index.Uncovered({5, 6, 7, 8}, 16, parts));
  EXPECT_EQ(QuadsOf(parts), (Quads{{5, 6, 7, 8}}));
}

}  // namespace
}  // namespace Lumo
