/*
 * Checks a checkbox, a slider and a scrollbar through the pointer and tick calls of a widget
 * manager. One log implements the three listener interfaces, and the tests compare the values it
 * has collected with the state of the control. The slider and scrollbar fixtures build on the
 * common one, attach their control when constructed and detach it when destroyed, while it still
 * exists. Expected values follow from the pixel geometry set up there, so changing a size there
 * changes the numbers in the tests.
 */
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "engine/widgets/Checkbox.h"
#include "engine/widgets/CheckboxListener.h"
#include "engine/widgets/ScrollListener.h"
#include "engine/widgets/ScrollbarWidget.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/SliderListener.h"

namespace Lumo {
namespace {

// The ids are dropped: a test here has a single control, so the source of a value is clear.
struct ValueLog : CheckboxListener, SliderListener, ScrollListener {
  void OnCheckboxToggled(int, bool checked) override { toggles.push_back(checked); }
  void OnSliderMoved(int, double value) override { sliderValues.push_back(value); }
  void OnScrolled(int, double value) override { scrollValues.push_back(value); }
  std::vector<bool> toggles;
  std::vector<double> sliderValues;
  std::vector<double> scrollValues;
};

class ValueControlsTest : public Testing::ManagerFixture {
 protected:
  ValueLog log;
};

TEST_F(ValueControlsTest, CheckboxTogglesOnAnyButtonUnlessTranslucent) {
  Checkbox box(nullptr, nullptr, 4, &log);
  box.SetBounds(10, 10, 16, 16);
  manager.AttachChild(&box);
  Click(15, 15);
  // Click code -1 stands for the second mouse button, which toggles the box just like the first.
  Click(15, 15, -1);
  EXPECT_EQ(log.toggles, (std::vector<bool>{true, false}));
  box.alpha = 200;
  Click(15, 15);
  EXPECT_EQ(log.toggles.size(), 2u);
  EXPECT_FALSE(box.IsTicked());
  // The second argument decides whether the listener hears of the change: false leaves the count
  // at 2, true below raises it to 3.
  box.SetTicked(true, false);
  EXPECT_EQ(log.toggles.size(), 2u);
  box.SetTicked(false, true);
  EXPECT_EQ(log.toggles.size(), 3u);
  manager.DetachChild(&box);
}

class SliderTest : public ValueControlsTest {
 protected:
  SliderTest() {
    // A thumb 10 wide in a slider 110 wide can travel 100 pixels, so a pixel is worth 0.01.
    thumb.MakeBlank(10, 12);
    slider.SetBounds(0, 0, 110, 20);
    manager.AttachChild(&slider);
  }
  ~SliderTest() override { manager.DetachChild(&slider); }

  MemoryImage thumb{nullptr};
  Slider slider{nullptr, &thumb, 2, &log};
};

TEST_F(SliderTest, AClickOnTheTrackJumpsThereAndReportsOnceOnRelease) {
  manager.PointerMoved(55, 10);
  manager.PointerButtonDown(55, 10, 1);
  // The thumb is centred under the pointer: (55 - 10 / 2) / 100 = 0.5.
  EXPECT_DOUBLE_EQ(slider.value, 0.5);
  EXPECT_TRUE(log.sliderValues.empty());
  manager.PointerButtonUp(55, 10, 1);
  EXPECT_EQ(log.sliderValues, (std::vector<double>{0.5}));
}

TEST_F(SliderTest, DraggingTheThumbPastEitherEndStopsThere) {
  slider.SetFraction(0.5);
  // At 0.5 the thumb covers x = 50 to 59, so x = 52 grabs it and starts a drag where a press
  // beside it would make it jump.
  manager.PointerMoved(52, 10);
  manager.PointerButtonDown(52, 10, 1);
  EXPECT_TRUE(slider.dragging);
  EXPECT_EQ(host.cursors.back(), 2);
  manager.PointerMoved(500, 10);
  manager.PointerMoved(600, 10);
  EXPECT_DOUBLE_EQ(slider.value, 1.0);
  manager.PointerMoved(-300, 10);
  EXPECT_DOUBLE_EQ(slider.value, 0.0);
  manager.PointerButtonUp(-300, 10, 1);
  // The move to 600 finds the value at 1.0 already and reports nothing; the release reports the
  // final 0.0 once more.
  EXPECT_EQ(log.sliderValues, (std::vector<double>{1.0, 0.0, 0.0}));
  EXPECT_FALSE(slider.dragging);
}

TEST_F(SliderTest, ASliderWithoutRoomForItsThumbStaysPut) {
  // The slider is as wide as its thumb, so the travel is 0 and there is no distance to divide by.
  slider.SetBounds(0, 0, 10, 20);
  slider.SetFraction(0.3);
  manager.PointerMoved(4, 10);
  manager.PointerButtonDown(4, 10, 1);
  manager.PointerMoved(40, 10);
  manager.PointerButtonUp(40, 10, 1);
  EXPECT_DOUBLE_EQ(slider.value, 0.3);
  slider.SetBounds(0, 0, 0, 0);
  // Now the travel would be negative, 0 - 10; the press is handed straight to the slider.
  slider.OnClickDown(0, 0, 1);
  EXPECT_DOUBLE_EQ(slider.value, 0.3);
}

class ScrollbarTest : public ValueControlsTest {
 protected:
  ScrollbarTest() {
    // Buttons of 16 pixels at both ends leave a track of 100 - 2 * 16 = 68, from y = 16 to 83.
    scrollbar.SetBoundsWithButtons(180, 0, 16, 100);
    manager.AttachChild(&scrollbar);
  }
  ~ScrollbarTest() override { manager.DetachChild(&scrollbar); }

  ScrollbarWidget scrollbar{6, &log};
};

TEST_F(ScrollbarTest, ThumbIsThePagesShareOfTheTrackAndNothingScrollsWithoutRoom) {
  EXPECT_TRUE(scrollbar.disabled) << "nothing to scroll yet";
  EXPECT_EQ(scrollbar.ThumbLength(), 8) << "no division by a zero maximum";
  EXPECT_EQ(scrollbar.firstButton->BoundsRect(), IntRect(0, 0, 16, 16));
  EXPECT_EQ(scrollbar.secondButton->BoundsRect(), IntRect(0, 84, 16, 16));
  scrollbar.SetMaximum(100);
  scrollbar.SetPageLength(10);
  EXPECT_FALSE(scrollbar.disabled);
  EXPECT_FALSE(scrollbar.firstButton->disabled);
  EXPECT_EQ(scrollbar.TrackLength(), 68);
  EXPECT_EQ(scrollbar.ThumbLength(), 8) << "a tenth of 68 rounds to 7, raised to 8";
  // The value stops at maximum minus page, 100 - 10 = 90. The thumb then starts behind the first
  // button plus its whole travel, 68 - 8 = 60.
  scrollbar.SetScrollValue(1000);
  EXPECT_DOUBLE_EQ(scrollbar.value, 90.0);
  EXPECT_TRUE(scrollbar.IsAtEnd());
  EXPECT_EQ(scrollbar.ThumbOffset(), 16 + 60);
  scrollbar.SetHideWhenNoScroll(true);
  // A page longer than the maximum leaves nothing to scroll: the value falls back to 0 and the bar
  // hides together with its buttons.
  scrollbar.SetPageLength(120);
  EXPECT_TRUE(scrollbar.disabled);
  EXPECT_EQ(scrollbar.ThumbLength(), 0);
  EXPECT_FALSE(scrollbar.visible);
  EXPECT_FALSE(scrollbar.secondButton->visible);
  EXPECT_DOUBLE_EQ(scrollbar.value, 0.0);
  scrollbar.SetPageLength(50);
  EXPECT_TRUE(scrollbar.visible);
}

TEST_F(ScrollbarTest, HoldingTheTroughPagesAtOnceAfter25TicksThenEvery5) {
  scrollbar.SetMaximum(1000);
  scrollbar.SetPageLength(10);
  scrollbar.SetScrollValue(990);
  // Drops what the setup may have reported, so the log starts with the press.
  log.scrollValues.clear();
  // At 990 the thumb starts at y = 76, so y = 30 lies in the trough before it and a press pages
  // back by 10.
  manager.PointerMoved(188, 30);
  manager.PointerButtonDown(188, 30, 1);
  EXPECT_EQ(log.scrollValues, (std::vector<double>{980}));
  std::vector<int> pagedAt;
  for (int tick = 1; tick <= 36; ++tick) {
    const size_t before = log.scrollValues.size();
    manager.TickFrame();
    if (log.scrollValues.size() > before) pagedAt.push_back(tick);
  }
  EXPECT_EQ(pagedAt, (std::vector<int>{25, 30, 35}));
  manager.PointerButtonUp(188, 30, 1);
  EXPECT_EQ(scrollbar.troughState, ScrollbarWidget::kTroughIdle);
}

TEST_F(ScrollbarTest, PagingStopsOnceTheThumbHasPassedThePointer) {
  scrollbar.SetMaximum(100);
  scrollbar.SetPageLength(10);
  manager.PointerMoved(188, 40);
  manager.PointerButtonDown(188, 40, 1);
  EXPECT_EQ(scrollbar.troughState, ScrollbarWidget::kPagingForward);
  // The button stays down, so paging has to end by itself. A page moves the thumb 60 * 10 / 90,
  // about 6.7 pixels; three pages take it from 16 to 36, where its 8 pixels cover the pointer at
  // 40.
  for (int tick = 0; tick < 100; ++tick) manager.TickFrame();
  EXPECT_EQ(scrollbar.troughState, ScrollbarWidget::kTroughIdle);
  EXPECT_LE(scrollbar.ThumbOffset(), 40);
  EXPECT_GT(scrollbar.ThumbOffset() + scrollbar.ThumbLength(), 40 - 10);
}

TEST_F(ScrollbarTest, HoldingAnArrowStepsAtOnceAfter25TicksThenEveryTick) {
  scrollbar.SetMaximum(100);
  scrollbar.SetPageLength(10);
  manager.PointerMoved(188, 95);
  manager.PointerButtonDown(188, 95, 1);
  EXPECT_DOUBLE_EQ(scrollbar.value, 1.0);
  // The press has stepped once already; ticks 1 to 24 are the waiting time and the 25th makes the
  // next step.
  for (int tick = 0; tick < 24; ++tick) manager.TickFrame();
  EXPECT_DOUBLE_EQ(scrollbar.value, 1.0);
  manager.TickFrame();
  EXPECT_DOUBLE_EQ(scrollbar.value, 2.0);
  manager.TickFrame();
  manager.TickFrame();
  EXPECT_DOUBLE_EQ(scrollbar.value, 4.0);
  manager.PointerButtonUp(188, 95, 1);
}

TEST_F(ScrollbarTest, DraggingTheThumbMapsPixelsToValues) {
  scrollbar.SetMaximum(100);
  scrollbar.SetPageLength(50);
  EXPECT_EQ(scrollbar.ThumbLength(), 34);
  manager.PointerMoved(188, 20);
  manager.PointerButtonDown(188, 20, 1);
  EXPECT_TRUE(scrollbar.thumbDragging);
  // The thumb can travel 68 - 34 = 34 pixels for 100 - 50 = 50 units, so 17 pixels give 25.
  manager.PointerMoved(188, 37);
  EXPECT_DOUBLE_EQ(scrollbar.value, 25.0);
  manager.PointerMoved(188, 300);
  EXPECT_DOUBLE_EQ(scrollbar.value, 50.0);
  manager.PointerButtonUp(188, 300, 1);
  // A thumb as long as its track cannot be dragged.
  scrollbar.SetBoundsWithButtons(180, 0, 16, 40);
  // The track is now 40 - 32 = 8 pixels, the thumb's least length, so the travel is 0 and the
  // value has to stay.
  scrollbar.SetThumbOffset(30);
  EXPECT_DOUBLE_EQ(scrollbar.value, 50.0);
}

}  // namespace
}  // namespace Lumo
