// A damaged rectangle painted again from the pixels kept below the frame's first changed
// operation: the same pixels as painting the whole frame anew, with fewer operations.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/DrawRecorder.h"
#include "engine/graphics/FrameDamage.h"
#include "engine/graphics/FrameUnderlay.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"

namespace Lumo {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// A frame image that counts the fills it is asked for.
class CountingImage : public MemoryImage {
 public:
  int fills = 0;
  void FillArea(const IntRect& area, const RgbaColor& colour, int mode) override {
    ++fills;
    MemoryImage::FillArea(area, colour, mode);
  }
};

// A board: an opaque backdrop, two translucent tiles overlapping each other, a pip on them, and
// over them a translucent marker of the given alpha and place.
struct Board {
  uint8_t pipRed = 40;
  uint8_t markerAlpha = 100;
  IntRect marker{30, 20, 20, 20};
};

void Paint(Graphics& g, const Board& board) {
  g.SetPaintColor({200, 220, 240, 255});
  g.PaintBox(0, 0, kWidth, kHeight);
  g.SetPaintColor({40, 160, 90, 200});
  g.PaintBox(20, 10, 30, 40);
  g.SetPaintColor({90, 30, 160, 180});
  g.PaintBox(35, 15, 30, 40);
  g.SetPaintColor({board.pipRed, 0, 0, 200});
  g.PaintBox(36, 26, 8, 8);
  g.SetPaintColor({255, 255, 0, board.markerAlpha});
  g.PaintBox(board.marker.x, board.marker.y, board.marker.width, board.marker.height);
}

DrawList Recorded(const Board& board) {
  DrawList list;
  list.Reset(kWidth, kHeight);
  DrawRecorder recorder(list, kWidth, kHeight, false);
  Graphics graphics(&recorder);
  Paint(graphics, board);
  return list;
}

std::vector<uint32_t> PaintedWhole(const Board& board) {
  MemoryImage whole;
  whole.MakeBlank(kWidth, kHeight);
  Graphics graphics(&whole);
  Paint(graphics, board);
  const uint32_t* pixels = whole.AccessPixels();
  return {pixels, pixels + kWidth * kHeight};
}

// Frames painted one after the other onto one image as the widget manager paints them: the
// first whole, each later one where its record differs from the last, with an underlay.
class Frames {
 public:
  explicit Frames(const Board& first) : last_(Recorded(first)) {
    image_.MakeBlank(kWidth, kHeight);
    Graphics graphics(&image_);
    Paint(graphics, first);
  }

  // The fills the frame's repaint asked for.
  int Next(const Board& board) {
    DrawList now = Recorded(board);
    FrameDamage damage;
    damage.Find(last_, now);
    underlay_.KeepOnlyBelow(damage.UnchangedOperations());
    const SurfaceDescription frame{
        reinterpret_cast<uint8_t*>(image_.AccessPixels()), kWidth * 4, 32, 0xFF0000, 0xFF00, 0xFF};
    const int before = image_.fills;
    damage.Repaint(now, image_, underlay_, frame);
    last_ = std::move(now);
    return image_.fills - before;
  }

  std::vector<uint32_t> Pixels() {
    const uint32_t* pixels = image_.AccessPixels();
    return {pixels, pixels + kWidth * kHeight};
  }

 private:
  CountingImage image_;
  DrawList last_;
  FrameUnderlay underlay_;
};

TEST(FrameUnderlayTest, ABlinkingMarkerIsPaintedAgainOverTheKeptTilesAndShowsWhatTheWholeFrameShows) {
  Board board;
  Frames frames(board);
  // The first change keeps the rectangle under the marker, composed from the backdrop up.
  board.markerAlpha = 160;
  EXPECT_EQ(frames.Next(board), 5) << "backdrop, two tiles, pip, marker";
  EXPECT_EQ(frames.Pixels(), PaintedWhole(board));
  // From then on only the marker is painted, over the kept pixels; a smaller marker inside the
  // kept rectangle too.
  for (const uint8_t alpha : {uint8_t{60}, uint8_t{220}, uint8_t{1}}) {
    board.markerAlpha = alpha;
    EXPECT_EQ(frames.Next(board), 1) << "alpha " << int{alpha};
    EXPECT_EQ(frames.Pixels(), PaintedWhole(board)) << "alpha " << int{alpha};
  }
  board.marker = {34, 24, 12, 12};
  EXPECT_EQ(frames.Next(board), 1);
  EXPECT_EQ(frames.Pixels(), PaintedWhole(board));
}

// What lies under the kept pixels changing, or the marker leaving them, paints from the backdrop.
TEST(FrameUnderlayTest, AChangeBelowTheKeptPixelsOrOutsideThemIsPaintedFromTheBackdrop) {
  struct Case {
    const char* what;
    std::function<void(Board&)> change;
  };
  const Case cases[] = {
      {"the pip under the marker changes", [](Board& b) { b.pipRed = 41; }},
      {"the marker moves past the kept rectangle",
       [](Board& b) {
         b.marker = {40, 30, 20, 20};
       }},
  };
  for (const Case& each : cases) {
    Board board;
    Frames frames(board);
    board.markerAlpha = 160;
    frames.Next(board);
    board.markerAlpha = 60;
    ASSERT_EQ(frames.Next(board), 1) << each.what;
    each.change(board);
    EXPECT_EQ(frames.Next(board), 5) << each.what;
    EXPECT_EQ(frames.Pixels(), PaintedWhole(board)) << each.what;
  }
}

}  // namespace
}  // namespace Lumo
