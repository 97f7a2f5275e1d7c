/*
 * Checks what a present puts on the primary surface and hands to the presenter, windowed and full
 * screen, with the software cursor over the frame. Most tests fill the frame with a pattern, give
 * the display a cursor picture, place it and present, then compare both results pixel by pixel
 * with a picture computed here. The frame itself must stay free of the cursor. Others check which
 * rectangles a present reports as changed, how window positions map to the frame, and the error
 * text of each failing step. A placement made after a present shows at once, but one from another
 * thread waits for the next present.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "tests/support/DisplayFixture.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

// Both sizes stay under 256, so PatternPixel can keep x and y in a byte each and no two pixels of
// the frame are alike.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
// The cursor picture: 8 x 6 opaque pixels with a transparent corner, so that both its own
// pixels and the background through it are checked.
constexpr int kCursorWidth = 8;
constexpr int kCursorHeight = 6;

// A frame every pixel of which differs from the others, so that a background restored one
// pixel off shows.
uint32_t PatternPixel(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y); }

// As a vector the four numbers can be compared in one expectation, and gtest prints them all when
// it fails.
std::vector<int> Edges(const IntRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// Red is 0x80 in the opaque pixels and 0 in the whole pattern, so a cursor pixel cannot pass for
// background. The other channels give the place in the picture: (7, 5) is 0x807050.
uint32_t CursorPixel(int x, int y) {
  return x == 0 && y == 0 ? 0u : 0xFF800000u | static_cast<uint32_t>(x * 16) << 8 | static_cast<uint32_t>(y * 16);
}

class DisplayPresentTest : public Testing::DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    std::vector<uint32_t> cursorPixels;
    for (int y = 0; y < kCursorHeight; ++y) {
      for (int x = 0; x < kCursorWidth; ++x) cursorPixels.push_back(CursorPixel(x, y));
    }
    cursor = Testing::ImageOf(kCursorWidth, kCursorHeight, cursorPixels);
  }

  // The tests also call this on a display that is already open, to change between windowed and
  // full screen.
  void OpenWithPattern(bool windowed) {
    ASSERT_EQ(Open(windowed), DDInterface::kResultOk) << display->LastError();
    PaintPattern();
  }

  // Writes four bytes a pixel straight to the surface, so it suits 32-bit frames only. The lock
  // has to be given back: a present while it is held fails with DDERR_SURFACEBUSY.
  void PaintPattern() {
    DDImage& frame = *display->FrameImage();
    ASSERT_TRUE(frame.LockPixels());
    const SurfaceDescription& surface = frame.Description();
    for (int y = 0; y < kHeight; ++y) {
      // The pitch is in bytes and may exceed the width of a row, so the step is made before the
      // cast to pixels.
      auto* row = reinterpret_cast<uint32_t*>(surface.pixels + static_cast<ptrdiff_t>(y) * surface.pitch);
      for (int x = 0; x < kWidth; ++x) row[x] = PatternPixel(x, y) & 0xFFFFFF;
    }
    frame.UnlockPixels();
  }

  // The frame as the window should show it: the pattern with the cursor centred in its 64 x 64
  // box at the frame position (x, y).
  static uint32_t ExpectedPixel(int px, int py, int cursorX, int cursorY) {
    // The 8 x 6 picture sits 28 pixels in and 29 down in its box, so its corner is at (cursorX -
    // 4, cursorY - 3): a cursor at (100, 75) covers x 96 to 103 and y 72 to 77.
    const int left = cursorX - 32 + (64 - kCursorWidth) / 2;
    const int top = cursorY - 32 + (64 - kCursorHeight) / 2;
    const int cx = px - left;
    const int cy = py - top;
    // The clear corner falls through to the pattern, as does a position far off the frame; tests
    // pass (-1000, -1000) to expect no cursor.
    if (cx >= 0 && cy >= 0 && cx < kCursorWidth && cy < kCursorHeight && CursorPixel(cx, cy) != 0) {
      return CursorPixel(cx, cy) & 0xFFFFFF;
    }
    return PatternPixel(px, py) & 0xFFFFFF;
  }

  static uint32_t SurfacePixel(const Platform::NativeSurface& surface, int x, int y) {
    // Lock and Unlock are not const, though the surface is only read here. The lock is released
    // before returning, so that it does not stand in the way of the next present.
    auto& lockable = const_cast<Platform::NativeSurface&>(surface);
    const uint8_t* pixels = lockable.Lock();
    uint32_t pixel = 0;
    std::memcpy(&pixel, pixels + static_cast<ptrdiff_t>(y) * surface.Pitch() + x * 4, 4);
    lockable.Unlock();
    return pixel & 0xFFFFFF;
  }

  // Every pixel of the primary, and of what the presenter was shown, against the pattern
  // with the cursor at (x, y); the first difference is reported.
  void ExpectShownWithCursorAt(int cursorX, int cursorY, const char* when) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const uint32_t expected = ExpectedPixel(x, y, cursorX, cursorY);
        ASSERT_EQ(SurfacePixel(*display->Primary(), x, y), expected) << when << ": primary at " << x << "," << y;
        ASSERT_EQ(presenter->ShownPixel(x, y), expected) << when << ": shown at " << x << "," << y;
      }
    }
  }

  // Reads the draw surface rather than the primary: a cursor painted into the frame would be taken
  // for part of the picture by later presents.
  void ExpectFrameClean() {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(SurfacePixel(*display->DrawSurface(), x, y), PatternPixel(x, y) & 0xFFFFFF) << x << "," << y;
      }
    }
  }

  // The tests give the display a raw pointer to this picture, and the fixture keeps ownership.
  std::unique_ptr<MemoryImage> cursor;
};

TEST_F(DisplayPresentTest, AWindowedPresentShowsTheFrameWithTheCursorAndLeavesTheFrameClean) {
  OpenWithPattern(true);
  EXPECT_TRUE(display->ChangeCursorImage(cursor.get()));
  EXPECT_FALSE(display->ChangeCursorImage(cursor.get())) << "already the cursor image";
  display->PlaceCursor(50, 40);
  ASSERT_TRUE(display->PresentFrame());
  EXPECT_TRUE(display->CursorDrawn());
  ExpectShownWithCursorAt(50, 40, "after the present");
  ExpectFrameClean();
  EXPECT_EQ(presenter->LastChanged().width, kWidth);
}

TEST_F(DisplayPresentTest, MovingTheCursorRestoresEveryPixelUnderItWhereverItGoes) {
  OpenWithPattern(true);
  display->ChangeCursorImage(cursor.get());
  display->PlaceCursor(100, 75);
  ASSERT_TRUE(display->PresentFrame());
  // Small overlapping steps in every direction, a jump, the edges and corners (partly outside
  // the frame) and back.
  const int path[][2] = {{103, 76},  {101, 79},  {96, 74},   {97, 70},  {30, 120}, {2, 3},   {-20, 10},
                         {199, 149}, {195, 140}, {230, 160}, {100, 75}, {140, 75}, {100, 75}};
  // The check follows each step, so a cursor pixel left behind or wrongly kept as background shows
  // at the move that caused it. At (2, 3) the picture's first two columns are off the frame; at
  // (-20, 10) and (230, 160) the whole picture is.
  for (const auto& step : path) {
    const int presentsBefore = presenter->PresentCount();
    display->PlaceCursor(step[0], step[1]);
    ExpectShownWithCursorAt(step[0], step[1], "after a move");
    EXPECT_EQ(presenter->PresentCount(), presentsBefore + 1);
    EXPECT_EQ(display->DrawnCursorX(), step[0]);
  }
  ExpectFrameClean();
}

TEST_F(DisplayPresentTest, AMoveShowsOnlyTheTwoCursorBoxes) {
  OpenWithPattern(true);
  display->ChangeCursorImage(cursor.get());
  display->PlaceCursor(100, 75);
  ASSERT_TRUE(display->PresentFrame());
  display->PlaceCursor(110, 80);
  const Platform::WindowRect changed = presenter->LastChanged();
  // The box about (100, 75) spans x 68 to 131 and y 43 to 106, the one about (110, 80) x 78 to 141
  // and y 48 to 111. One rectangle round both is 74 by 69 from (68, 43).
  EXPECT_EQ((std::vector<int>{changed.x, changed.y, changed.width, changed.height}),
            (std::vector<int>{68, 43, 74, 69}));
}

TEST_F(DisplayPresentTest, ACursorPlacedFromAnotherThreadIsOnlyStoredForTheNextPresent) {
  OpenWithPattern(true);
  display->ChangeCursorImage(cursor.get());
  display->PlaceCursor(50, 40);
  ASSERT_TRUE(display->PresentFrame());
  const int presentsBefore = presenter->PresentCount();
  // Joined at once, so the checks below run after the placement and do not race with it.
  std::thread([this] { display->PlaceCursor(120, 90); }).join();
  EXPECT_EQ(display->CursorX(), 120);
  EXPECT_EQ(display->CursorY(), 90);
  EXPECT_EQ(display->DrawnCursorX(), 50);
  EXPECT_EQ(presenter->PresentCount(), presentsBefore);
  ExpectShownWithCursorAt(50, 40, "after the other thread");
  ASSERT_TRUE(display->PresentFrame());
  ExpectShownWithCursorAt(120, 90, "after the next present");
}

TEST_F(DisplayPresentTest, APresentOfAPartCopiesExactlyThatPart) {
  OpenWithPattern(true);
  ASSERT_TRUE(display->PresentFrame());
  // The whole frame is erased but only a part presented, so the pattern must survive on screen
  // just outside the part, at (99, 50) and (100, 49).
  Graphics(display->FrameImage()).EraseBox({0, 0, kWidth, kHeight});
  const IntRect part(100, 50, 200 - 100, 100);
  ASSERT_TRUE(display->PresentFrame(&part));
  EXPECT_EQ(presenter->ShownPixel(100, 50), 0u);
  EXPECT_EQ(presenter->ShownPixel(199, 149), 0u);
  EXPECT_EQ(presenter->ShownPixel(99, 50), PatternPixel(99, 50) & 0xFFFFFF);
  EXPECT_EQ(presenter->ShownPixel(100, 49), PatternPixel(100, 49) & 0xFFFFFF);
  EXPECT_EQ(presenter->LastChanged().x, 100);
  EXPECT_EQ(presenter->LastChanged().height, 100);

  // Reaches x 250 and y 200 on a 200 x 150 frame: such a part is refused with an error, not cut to
  // fit.
  const IntRect outside(150, 100, 100, 100);
  EXPECT_FALSE(display->PresentFrame(&outside));
  EXPECT_EQ(display->LastError(), "Redraw Windowed: DDERR_INVALIDRECT");
}

TEST_F(DisplayPresentTest, AFrameRepaintedUnchangedHandsThePresenterOnlyTheRowsThatChanged) {
  OpenWithPattern(true);
  ASSERT_TRUE(display->PresentFrame());
  ASSERT_TRUE(display->PresentFrame());
  EXPECT_EQ(presenter->LastChanged().height, 0) << "nothing changed";
  EXPECT_EQ(presenter->PresentCount(), 2) << "still presented";
  // The erased box is 5 pixels wide, but changes are found by rows here: rows 40 to 42 are
  // reported at the frame's full width.
  Graphics(display->FrameImage()).EraseBox({10, 40, 5, 3});
  ASSERT_TRUE(display->PresentFrame());
  const Platform::WindowRect changed = presenter->LastChanged();
  EXPECT_EQ((std::vector<int>{changed.x, changed.y, changed.width, changed.height}),
            (std::vector<int>{0, 40, kWidth, 3}));
  EXPECT_EQ(presenter->ShownPixel(12, 41), 0u);
  EXPECT_EQ(SurfacePixel(*display->Primary(), 12, 41), 0u);
}

// The presenter sends exact parts as they are and compares the others with what it showed. The
// widgets' changes were found by comparing drawings, and windowed the rows copied to the primary
// by comparing pixels; the cursor's boxes and a frame presented whole were not, and compared they
// send nothing where they did not change.
TEST_F(DisplayPresentTest, OnlyPartsFoundByComparingGoToThePresenterAsExact) {
  using Parts = std::vector<std::vector<int>>;
  // In any order: the presenter sends them all.
  const auto edges = [](const std::vector<Platform::WindowRect>& rects) {
    Parts all;
    for (const Platform::WindowRect& r : rects) all.push_back({r.x, r.y, r.width, r.height});
    std::sort(all.begin(), all.end());
    return all;
  };
  const IntRect changed(10, 10, 20, 20);
  const std::vector<int> cursorBox{68, 43, 64, 64};  // the 64 x 64 box about (100, 75)
  // Erasing the box changes rows 10 to 29, which a windowed whole present finds itself and sends
  // at full width, while a flip of the whole frame leaves the finding to the presenter. The cursor
  // stays where it was, so the two boxes a flip adds are the same one twice.
  const struct {
    const char* name;
    bool windowed;
    bool whole;
    Parts exact;
    Parts toCompare;
  } cases[] = {
      {"windowed changes", true, false, {{10, 10, 20, 20}}, {}},
      {"windowed whole", true, true, {{0, 10, kWidth, 20}}, {}},
      {"flipped changes", false, false, {{10, 10, 20, 20}}, {cursorBox, cursorBox}},
      {"flipped whole", false, true, {}, {{0, 0, kWidth, kHeight}, cursorBox, cursorBox}},
  };
  for (const auto& c : cases) {
    OpenWithPattern(c.windowed);
    display->ChangeCursorImage(cursor.get());
    display->PlaceCursor(100, 75);
    // Settles the frame and cursor first, so that the next present has just the erased box as a
    // change.
    ASSERT_TRUE(display->PresentFrame());
    Graphics(display->FrameImage()).EraseBox(changed);
    ASSERT_TRUE(c.whole ? display->PresentFrame() : display->PresentChanges({changed})) << c.name;
    EXPECT_EQ(edges(presenter->lastChanges.exact), c.exact) << c.name;
    EXPECT_EQ(edges(presenter->lastChanges.toCompare), c.toCompare) << c.name;

    // A move alone gives the same result in all four cases: one rectangle round the old and new
    // boxes, left for the presenter to compare.
    display->PlaceCursor(110, 80);
    EXPECT_TRUE(presenter->lastChanges.exact.empty()) << c.name << ": a cursor moved";
    EXPECT_EQ(edges(presenter->lastChanges.toCompare), (Parts{{68, 43, 74, 69}})) << c.name << ": a cursor moved";
  }
}

// Full screen with no cursor painted, the window is shown the frame's own pixels: only the parts
// that changed, nothing to compare. A cursor painted later stands on the frame as it is then,
// and the primary shows that frame.
TEST_F(DisplayPresentTest, AFlipWithNoCursorShowsTheFrameItselfAndALaterCursorStandsOnTheFrameAsItIs) {
  OpenWithPattern(false);
  ASSERT_TRUE(display->PresentFrame());
  const IntRect changed(10, 10, 20, 20);
  Graphics(display->FrameImage()).EraseBox(changed);
  ASSERT_TRUE(display->PresentChanges({changed}));
  // Asserted, since the next line reads the first element.
  ASSERT_EQ(presenter->lastChanges.exact.size(), 1u);
  EXPECT_EQ(presenter->lastChanges.exact[0].width, 20);
  EXPECT_TRUE(presenter->lastChanges.toCompare.empty());
  EXPECT_EQ(presenter->ShownPixel(15, 15), 0u);
  // Puts the erased part back and shows it, so that the whole window can be compared with the
  // pattern once the cursor is placed.
  PaintPattern();
  ASSERT_TRUE(display->PresentChanges({changed}));

  display->ChangeCursorImage(cursor.get());
  // No present comes between this and the check: the placement itself must bring the primary up to
  // date with the frame, not only under the cursor.
  display->PlaceCursor(100, 75);
  ExpectShownWithCursorAt(100, 75, "a cursor placed");
  ASSERT_TRUE(display->PresentFrame());
  ExpectShownWithCursorAt(100, 75, "the next flip");
}

TEST_F(DisplayPresentTest, FailedPresentsNameTheirStep) {
  OpenWithPattern(true);
  DDImage& frame = *display->FrameImage();
  ASSERT_TRUE(frame.LockPixels());
  EXPECT_FALSE(display->PresentFrame());
  EXPECT_EQ(display->LastError(), "Redraw Windowed: DDERR_SURFACEBUSY");
  frame.UnlockPixels();

  presenter->failPresent = true;
  EXPECT_FALSE(display->PresentFrame());
  EXPECT_EQ(display->LastError(), "Redraw Windowed: DDERR_SURFACELOST");
  // The presenter is still failing: opening succeeds all the same, and the present is what reports
  // the error.
  OpenWithPattern(false);
  EXPECT_FALSE(display->PresentFrame());
  EXPECT_EQ(display->LastError(), "Redraw FullScreen Flip: DDERR_SURFACELOST");
  // Changed with the display already open, and the next present takes the copying path, as its
  // error text shows.
  host.pageFlip = false;
  EXPECT_FALSE(display->PresentFrame());
  EXPECT_EQ(display->LastError(), "Redraw FullScreen Blt: DDERR_SURFACELOST");
  presenter->failPresent = false;
  EXPECT_TRUE(display->PresentFrame());
}

TEST_F(DisplayPresentTest, FullScreenMapsThePointerThroughTheViewportAndFlipsWithTheCursor) {
  presenter->outputWidth = 500;
  presenter->outputHeight = 300;  // the frame shows at (50, 0), twice its size
  OpenWithPattern(false);
  display->ChangeCursorImage(cursor.get());
  // Window positions lose the 50-pixel margin and are halved: (250, 150) falls on frame pixel
  // (100, 75), and (262, 140) on (106, 70).
  display->PlaceCursor(250, 150);
  ASSERT_TRUE(display->PresentFrame());
  ExpectShownWithCursorAt(100, 75, "after a flip");
  display->PlaceCursor(262, 140);
  ExpectShownWithCursorAt(106, 70, "after a move");
  EXPECT_EQ(display->DrawnCursorX(), 262) << "positions stay in window coordinates";
}

TEST_F(DisplayPresentTest, AWindowEnlargedAfterTheOpenMapsThePointerWhereTheFrameNowShows) {
  OpenWithPattern(false);
  EXPECT_EQ(Edges(display->Viewport()), (std::vector<int>{0, 0, kWidth, kHeight}));
  // A window manager grants full screen after the display opened.
  presenter->outputWidth = 500;
  presenter->outputHeight = 300;
  display->ChangeCursorImage(cursor.get());
  // The pointer is placed after this present, by which time the viewport must have followed the
  // window's new size.
  ASSERT_TRUE(display->PresentFrame());
  EXPECT_EQ(Edges(display->Viewport()), (std::vector<int>{50, 0, 400, 300}));
  display->PlaceCursor(250, 150);
  ExpectShownWithCursorAt(100, 75, "placed after the window grew");
}

TEST_F(DisplayPresentTest, A16BitFrameShowsTheCursorInItsDepth) {
  host.colourDepth = 16;
  ASSERT_EQ(Open(false), DDInterface::kResultOk) << display->LastError();
  // Erased instead of patterned, because PaintPattern writes 32-bit pixels.
  Graphics(display->FrameImage()).EraseBox({0, 0, kWidth, kHeight});
  display->ChangeCursorImage(cursor.get());
  display->PlaceCursor(100, 75);
  ASSERT_TRUE(display->PresentFrame());
  const int left = 100 - 32 + (64 - kCursorWidth) / 2;
  const int top = 75 - 32 + (64 - kCursorHeight) / 2;
  // The cursor's channels are multiples of 16, so cutting them to 5 or 6 bits loses nothing: 0x80,
  // 0x10, 0x70 and 0x50 come back as they were.
  EXPECT_EQ(presenter->ShownPixel(left + 1, top), 0x801000u) << "the cursor's colour kept to 5-6-5 bits";
  EXPECT_EQ(presenter->ShownPixel(left + 7, top + 5), 0x807050u);
  EXPECT_EQ(presenter->ShownPixel(left, top), 0u) << "its clear pixel shows the frame";
  EXPECT_EQ(presenter->ShownPixel(left - 1, top), 0u);
}

TEST_F(DisplayPresentTest, FullScreenWithoutPageFlippingCopiesTheFrameWithoutTheCursor) {
  host.pageFlip = false;
  OpenWithPattern(false);
  display->ChangeCursorImage(cursor.get());
  display->PlaceCursor(100, 75);
  ASSERT_TRUE(display->PresentFrame());
  EXPECT_FALSE(display->CursorDrawn());
  // The position lies far outside the frame, so the bare pattern is expected at every pixel.
  ExpectShownWithCursorAt(-1000, -1000, "after the copy");
  display->PlaceCursor(101, 75);
  ExpectShownWithCursorAt(101, 75, "the next placement draws it");
}

TEST_F(DisplayPresentTest, WithoutACursorImageNothingIsDrawn) {
  OpenWithPattern(true);
  display->ChangeCursorImage(cursor.get());
  display->PlaceCursor(100, 75);
  ASSERT_TRUE(display->PresentFrame());
  // Taking the picture away counts as a change and returns true; the present that follows must
  // also clear the cursor already on screen.
  EXPECT_TRUE(display->ChangeCursorImage(nullptr));
  ASSERT_TRUE(display->PresentFrame());
  EXPECT_FALSE(display->CursorDrawn());
  ExpectShownWithCursorAt(-1000, -1000, "without a cursor");
}

}  // namespace
}  // namespace Lumo
