// What a frame of the play screen costs: the board in play, each frame made as the frame loop
// makes it (an update, the paint, the present of what changed) onto a display of the frame's
// size, and the engine's own counts of the pixels painted into the frame and the rectangles
// handed to the screen.
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "PlayScreenHarness.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/DDInterface.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/DrawRecorder.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/DrawObject.h"
#include "fx/ObjectsManager.h"
#include "game/play/BoardEffects.h"
#include "game/play/ButtonHint.h"
#include "platform/Window.h"

namespace Lumo::Testing {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

IntRect ScreenRect(const Widget& widget) {
  const IntPoint origin = widget.ScreenOrigin();
  return {origin.x, origin.y, widget.width, widget.height};
}

class PlayScreenFrameCostTest : public PlayScreenTest {
 protected:
  void SetUp() override {
    PlayScreenTest::SetUp();
    host_.width = kWidth;
    host_.height = kHeight;
    window_ = Platform::Window::Create("frame cost", {0, 0, kWidth, kHeight}, false);
    ASSERT_TRUE(window_);
    display_ = std::make_unique<DDInterface>(host_, std::make_unique<Platform::HeadlessPresenter>());
    ASSERT_EQ(display_->OpenDisplay(*window_, true), DDInterface::kResultOk);
  }
  void TearDown() override {
    if (app_) app_->widgetManager->screenImage = nullptr;
    display_.reset();
    window_.reset();
    PlayScreenTest::TearDown();
  }

  // The first level of the simple mode in play, its tiles landed and the screen at rest.
  void PlayToRest() {
    StartGame(kSimple);
    OpenPlayScreen();
    PlayToBoard();
    WidgetManager& manager = Manager();
    manager.screenImage = display_->FrameImage();
    manager.SetPointerMapping(IntRect(0, 0, kWidth, kHeight), IntRect(0, 0, kWidth, kHeight));
    for (int frame = 0; frame < 200; ++frame) Frame();
  }

  // One frame as the loop makes it.
  void Frame() {
    Step();
    WidgetManager& manager = Manager();
    manager.PaintScreen();
    ASSERT_TRUE(display_->PresentChanges(manager.UnshownChanges().Rects()));
    manager.MarkChangesShown();
  }

  // Frames until the clock shows another time; false when it did not within the limit.
  bool FramesUntilTheClockMoves(int limit) {
    const std::wstring shown = Screen().TimeLabel()->label;
    for (int frame = 0; frame < limit; ++frame) {
      Frame();
      if (Screen().TimeLabel()->label != shown) return true;
    }
    return false;
  }

  // Where each hint marker draws now, as the board draws it.
  std::vector<IntRect> MarkerAreas() {
    std::vector<IntRect> areas;
    const ObjectsManager& markers = Screen().Effects().HintMarkers();
    for (size_t marker = 0; marker < markers.Count(); ++marker) {
      DrawList list;
      list.Reset(kWidth, kHeight);
      DrawRecorder recorder(list, kWidth, kHeight, false);
      Graphics graphics(&recorder);
      const IntPoint origin = Screen().ScreenOrigin();
      graphics.ShiftOrigin(origin.x, origin.y);
      graphics.SetQuickStretch(true);
      markers.ObjectAt(marker)->DrawTransformed(graphics);
      IntRect area;
      for (size_t i = 0; i < list.Size(); ++i) area = area.Union(list[i].bounds);
      areas.push_back(area);
    }
    return areas;
  }

  // The frame's pixels as the display's surface holds them.
  std::vector<uint32_t> FramePixels() {
    DDImage& frame = *display_->FrameImage();
    EXPECT_TRUE(frame.LockPixels());
    const SurfaceDescription& surface = frame.Description();
    std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      std::memcpy(&pixels[size_t{kWidth} * y], surface.pixels + ptrdiff_t{surface.pitch} * y, kWidth * 4);
    }
    frame.UnlockPixels();
    return pixels;
  }

  WidgetManager& Manager() const { return *app_->widgetManager; }

  FakeDisplayHost host_;
  std::unique_ptr<Platform::Window> window_;
  std::unique_ptr<DDInterface> display_;
};

TEST_F(PlayScreenFrameCostTest, AStillBoardPaintsAndPresentsNothingBetweenTwoClockTicks) {
  PlayToRest();
  ASSERT_TRUE(FramesUntilTheClockMoves(200));
  const std::wstring second = Screen().TimeLabel()->label;
  const int64_t painted = Manager().PaintedPixels();
  const int64_t presented = display_->PresentedRects();
  int frames = 0;
  while (Screen().TimeLabel()->label == second && frames < 200) {
    EXPECT_EQ(Manager().PaintedPixels(), painted) << "frame " << frames << " of the second painted";
    EXPECT_EQ(display_->PresentedRects(), presented) << "frame " << frames << " of the second presented";
    Frame();
    ++frames;
  }
  EXPECT_GE(frames, 90) << "a second of updates, less those of the tick";
  // The tick itself: the clock's digits and nothing else.
  ASSERT_FALSE(Manager().FrameChanges().Empty());
  for (const IntRect& rect : Manager().FrameChanges().Rects()) {
    EXPECT_TRUE(ScreenRect(*Screen().TimeLabel()).Contains(rect))
        << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
  }
}

// The tree's word is what lets the frame loop sleep through a second: it must hold exactly as
// long as the picture does, and say nothing while something moves.
TEST_F(PlayScreenFrameCostTest, AStillBoardSaysItHoldsUntilTheClockTurnsAndAMovingOneSaysNothing) {
  PlayToRest();
  ASSERT_TRUE(FramesUntilTheClockMoves(200));
  const std::wstring second = Screen().TimeLabel()->label;
  const int quiet = Manager().QuietTreeUpdates();
  EXPECT_GE(quiet, 90) << "a second less the tick's own updates";
  for (int frame = 0; frame < quiet; ++frame) {
    Frame();
    EXPECT_TRUE(Manager().FrameChanges().Empty()) << "frame " << frame << " of the quiet spell";
  }
  EXPECT_EQ(Screen().TimeLabel()->label, second);
  Frame();
  EXPECT_NE(Screen().TimeLabel()->label, second) << "the clock turns at the update after the spell";

  // A selected tile's glow plays: the board says nothing.
  ClickTile(Board().AvailablePairs().front().first);
  Frame();
  EXPECT_EQ(Manager().QuietTreeUpdates(), 0) << "a selected tile";
}

// While the hint's markers stand the board says how long its picture holds, as the frame loop
// asks it after each paint: the updates it covers change nothing, and the markers' pictures
// change only every tenth update, at the pace of their frames in "data/hint.anim".
TEST_F(PlayScreenFrameCostTest, HintMarkersHoldTheirPictureBetweenFramesAndSaySo) {
  PlayToRest();
  ClickWidget(*Screen().HintButton());
  ASSERT_EQ(Screen().Effects().HintMarkers().Count(), 2u);
  Frame();
  int update = 1;  // of the markers
  EXPECT_GT(Manager().QuietTreeUpdates(), 0);
  std::vector<int> markerChanges;
  int drawsWanted = 0;
  while (update < 300) {
    const int quiet = Manager().QuietTreeUpdates();
    for (int held = 0; held < quiet; ++held) {
      Frame();
      ++update;
      ASSERT_TRUE(Manager().FrameChanges().Empty()) << "update " << update << " was said to hold";
    }
    const std::vector<IntRect> before = MarkerAreas();
    Frame();
    ++update;
    ++drawsWanted;
    const std::vector<IntRect> after = MarkerAreas();
    ASSERT_EQ(after.size(), 2u);
    for (const IntRect& rect : Manager().FrameChanges().Rects()) {
      if (rect.Intersects(before[0].Union(after[0])) || rect.Intersects(before[1].Union(after[1]))) {
        markerChanges.push_back(update);
        break;
      }
    }
  }
  std::vector<int> expected;
  for (int frame = 10; frame <= update; frame += 10) expected.push_back(frame);
  EXPECT_EQ(markerChanges, expected);
  // Besides the markers' thirty pictures only the clock's three seconds and the used Hint
  // button's recharge, a pixel of its width about every 27 updates, call for a draw.
  EXPECT_LT(drawsWanted, 60);
}

TEST_F(PlayScreenFrameCostTest, ABlinkingHintMarkerDamagesOnlyItsMarkersRectangles) {
  PlayToRest();
  ClickWidget(*Screen().HintButton());
  ASSERT_EQ(Screen().Effects().HintMarkers().Count(), 2u);
  std::vector<IntRect> markers = MarkerAreas();
  int changedFrames = 0;
  for (int frame = 0; frame < 150; ++frame) {
    const std::vector<IntRect> before = markers;
    const std::wstring second = Screen().TimeLabel()->label;
    Frame();
    markers = MarkerAreas();
    ASSERT_EQ(markers.size(), 2u);
    // Each marker's rectangle: where it was drawn in the last frame and where it is now.
    const IntRect spans[] = {before[0].Union(markers[0]), before[1].Union(markers[1])};
    const bool clockMoved = Screen().TimeLabel()->label != second;
    for (const IntRect& rect : Manager().FrameChanges().Rects()) {
      // Beside them only the clock's digits on its tick, and the used hint's button as its
      // recharge fills it.
      EXPECT_TRUE(spans[0].Contains(rect) || spans[1].Contains(rect) ||
                  (clockMoved && ScreenRect(*Screen().TimeLabel()).Contains(rect)) ||
                  ScreenRect(*Screen().HintButton()).Contains(rect))
          << "frame " << frame << ": " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    }
    if (!Manager().FrameChanges().Empty()) ++changedFrames;
  }
  EXPECT_GE(changedFrames, 15) << "the markers' pictures change every tenth update";
}

// The hint's frames, each painted only where it changed and there from the pixels kept under
// the markers, show what the same frame painted whole shows.
TEST_F(PlayScreenFrameCostTest, HintFramesPaintedWhereTheyChangedShowWhatTheFramePaintedWholeShows) {
  PlayToRest();
  ClickWidget(*Screen().HintButton());
  ASSERT_EQ(Screen().Effects().HintMarkers().Count(), 2u);
  for (int check = 0; check < 6; ++check) {
    for (int frame = 0; frame < 10; ++frame) Frame();
    const std::vector<uint32_t> changed = FramePixels();
    Manager().ForgetPaintedFrame();
    for (Widget* widget : Manager().Children()) widget->Invalidate();
    Manager().PaintScreen();
    const std::vector<uint32_t> whole = FramePixels();
    const auto differing = std::inner_product(changed.begin(), changed.end(), whole.begin(), 0, std::plus<>(),
                                              [](uint32_t a, uint32_t b) { return a != b ? 1 : 0; });
    EXPECT_EQ(differing, 0) << "check " << check;
    ASSERT_TRUE(display_->PresentChanges(Manager().UnshownChanges().Rects()));
    Manager().MarkChangesShown();
  }
}

}  // namespace
}  // namespace Lumo::Testing
