// What of a rectangle the opaque covers of a frame leave showing, as the index cuts it, against
// a pixel mask of the same boxes: the parts hold each pixel no opaque box paints exactly once,
// and no other pixel, for frames of thousands of small covers, of stacked ones and of large
// ones among small ones.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/CoverIndex.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/DrawRecorder.h"
#include "engine/graphics/Graphics.h"

namespace Lumo {
namespace {

constexpr int kSceneWidth = 200;
constexpr int kSceneHeight = 100;

struct Box {
  IntRect rect;
  bool opaque;
};

struct Scene {
  std::string name;
  std::vector<Box> boxes;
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
      if ((x * 7 + y * 3) % 23 != 0) mosaic.boxes.push_back({{x, y, 1, 1}, true});
    }
  }
  for (int i = 0; i < 50; ++i) mosaic.boxes.push_back({RandomRect(random, 12, 12), false});
  scenes.push_back(mosaic);

  Scene scattered{"small boxes of many sizes, opaque and not, anywhere", {}};
  for (int i = 0; i < 3000; ++i) scattered.boxes.push_back({RandomRect(random, 8, 8), i % 5 != 0});
  scenes.push_back(scattered);

  Scene layered{"a wall under small boxes, a panel over them", {{{0, 0, 90, 100}, true}}};
  for (int i = 0; i < 2000; ++i) layered.boxes.push_back({RandomRect(random, 6, 6), true});
  layered.boxes.push_back({{60, 20, 100, 60}, true});
  scenes.push_back(layered);

  Scene stacked{"one box drawn a thousand times, and others beside it", {}};
  for (int i = 0; i < 1000; ++i) stacked.boxes.push_back({{50, 30, 40, 20}, true});
  for (int i = 0; i < 100; ++i) stacked.boxes.push_back({RandomRect(random, 20, 20), true});
  scenes.push_back(stacked);

  Scene bars{"long bars crossing", {}};
  for (int i = 0; i < 30; ++i) {
    bars.boxes.push_back({{0, 3 * i + 1, kSceneWidth, 1}, true});
    bars.boxes.push_back({{6 * i + 2, 0, 2, kSceneHeight}, true});
  }
  scenes.push_back(bars);
  return scenes;
}

DrawList RecordedBoxes(const Scene& scene) {
  DrawList list;
  list.Reset(kSceneWidth, kSceneHeight);
  DrawRecorder recorder(list, kSceneWidth, kSceneHeight, false);
  Graphics graphics(&recorder);
  for (const Box& box : scene.boxes) {
    graphics.SetPaintColor(box.opaque ? RgbaColor{10, 20, 30, 255} : RgbaColor{200, 200, 200, 100});
    graphics.PaintBoxRect(box.rect);
  }
  return list;
}

// Which pixels an opaque box of the scene paints, row by row.
std::vector<bool> CoveredMask(const Scene& scene) {
  std::vector<bool> covered(static_cast<size_t>(kSceneWidth) * kSceneHeight, false);
  for (const Box& box : scene.boxes) {
    if (!box.opaque) continue;
    for (int y = box.rect.y; y < box.rect.y + box.rect.height; ++y) {
      for (int x = box.rect.x; x < box.rect.x + box.rect.width; ++x) {
        covered[static_cast<size_t>(y * kSceneWidth + x)] = true;
      }
    }
  }
  return covered;
}

// The first pixel at which the parts differ from the rectangle's pixels that no cover hides,
// or "" where they agree.
std::string Mismatch(const IntRect& rect, const std::vector<IntRect>& parts, const std::vector<bool>& covered) {
  std::vector<int> times(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height), 0);
  for (const IntRect& part : parts) {
    if (!rect.Contains(part)) return "a part outside the rectangle";
    for (int y = part.y; y < part.y + part.height; ++y) {
      for (int x = part.x; x < part.x + part.width; ++x) {
        ++times[static_cast<size_t>((y - rect.y) * rect.width + x - rect.x)];
      }
    }
  }
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const int inParts = times[static_cast<size_t>((y - rect.y) * rect.width + x - rect.x)];
      if (inParts != (covered[static_cast<size_t>(y * kSceneWidth + x)] ? 0 : 1)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") in " + std::to_string(inParts) + " parts";
      }
    }
  }
  return "";
}

TEST(CoverIndexTest, WhatIsLeftOfARectangleIsExactlyItsPixelsNoOpaqueBoxPaints) {
  std::mt19937 random(11);
  for (const Scene& scene : Scenes()) {
    const DrawList list = RecordedBoxes(scene);
    const std::vector<bool> covered = CoveredMask(scene);
    CoverIndex index;
    index.Reset(list);
    std::vector<IntRect> parts;
    // Each drawn box and rectangles anywhere, cut with the operations' limit of parts (where
    // the cut keeps within it) and without one.
    std::vector<IntRect> rects;
    for (size_t i = 0; i < scene.boxes.size(); i += 7) rects.push_back(scene.boxes[i].rect);
    for (int i = 0; i < 100; ++i) rects.push_back(RandomRect(random, 24, 24));
    for (const IntRect& rect : rects) {
      for (const size_t most : {size_t{16}, std::numeric_limits<size_t>::max()}) {
        if (!index.Uncovered(rect, most, parts)) {
          EXPECT_GT(parts.size(), most);
          continue;
        }
        ASSERT_EQ(Mismatch(rect, parts, covered), "")
            << scene.name << ": (" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
      }
    }
  }
}

TEST(CoverIndexTest, AFrameWithoutCoversLeavesEveryRectangleWhole) {
  DrawList list;
  list.Reset(kSceneWidth, kSceneHeight);
  CoverIndex index;
  index.Reset(list);
  std::vector<IntRect> parts;
  ASSERT_TRUE(index.Uncovered({5, 6, 7, 8}, 16, parts));
  EXPECT_EQ(parts, (std::vector<IntRect>{{5, 6, 7, 8}}));
}

}  // namespace
}  // namespace Lumo
