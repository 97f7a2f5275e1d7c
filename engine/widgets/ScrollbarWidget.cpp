/*
 * Keeps a scroll value within range and turns arrow presses, trough clicks and thumb drags into
 * changes of it. User input and ScrollToEnd go through SetScrollValue, which clamps through
 * KeepValueInRange and then tells the listener. The thumb's length and offset are worked out from
 * value, page, maximum and button size whenever they are needed, so hit testing, dragging and
 * painting agree. Tick repeats the paging while the trough is held, judged by the pointer position
 * that the last press or drag stored.
 */
#include "engine/widgets/ScrollbarWidget.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/widgets/BoxPainting.h"
#include "engine/widgets/ScrollListener.h"

namespace Lumo {

namespace {

// Holding the trough pages at once, again after this many ticks, then every few ticks.
constexpr int kRepeatDelay = 25;
// The counter resumes from here after a repeat, so the next page comes 25 - 20 = 5 ticks later.
constexpr int kTroughRepeatRestart = 20;
// Holding an arrow repeats every tick after the delay.
constexpr int kArrowRepeatRestart = 24;
constexpr int kMinimumThumb = 8;

const RgbaColor kTroughIdleColour(232, 232, 232);
const RgbaColor kTroughPagingColour(48, 48, 48);

}  // namespace

ScrollbarWidget::ScrollbarWidget(int scrollbarId, ScrollListener* scrollListener)
    : firstButton(std::make_unique<ScrollbuttonWidget>(0, this)),
      secondButton(std::make_unique<ScrollbuttonWidget>(1, this)),
      id(scrollbarId),
      listener(scrollListener) {
  AttachChild(firstButton.get());
  AttachChild(secondButton.get());
  // With value, maximum and page all zero this disables the scrollbar and its buttons, and the
  // listener is not called because the value does not change.
  KeepValueInRange();
}

// The body runs before the members are destroyed, so the buttons are detached while they still
// exist.
ScrollbarWidget::~ScrollbarWidget() { DetachAllChildren(false, false); }

// Turning the flag on hides all three widgets at once; the next KeepValueInRange shows them again
// if page is below maximum. Turning it off leaves their visibility as it is.
void ScrollbarWidget::SetHideWhenNoScroll(bool hide) {
  hideWhenNoScroll = hide;
  if (!hide) return;
  SetShown(false);
  firstButton->SetShown(false);
  secondButton->SetShown(false);
}

void ScrollbarWidget::SetMaximum(double newMaximum) {
  maximum = newMaximum;
  KeepValueInRange();
  Invalidate();
}

void ScrollbarWidget::SetPageLength(double newPage) {
  page = newPage;
  KeepValueInRange();
  Invalidate();
}

// The listener hears even an unchanged value. When clamping alters the request, KeepValueInRange
// has already reported the clamped value and this call reports it again.
void ScrollbarWidget::SetScrollValue(double newValue) {
  value = newValue;
  KeepValueInRange();
  listener->OnScrolled(id, value);
  Invalidate();
}

void ScrollbarWidget::SetHorizontalLayout(bool isHorizontal) {
  horizontal = isHorizontal;
  firstButton->horizontal = isHorizontal;
  secondButton->horizontal = isHorizontal;
}

// The buttons are children, so their positions are relative to the scrollbar. Their side is the
// bar's thickness, which ButtonSize reads back: a vertical bar of 16 by 200 has buttons at 0 and
// 184 and a track of 168.
void ScrollbarWidget::SetBoundsWithButtons(int newX, int newY, int newWidth, int newHeight) {
  SetBounds(newX, newY, newWidth, newHeight);
  if (horizontal) {
    firstButton->SetBounds(0, 0, newHeight, newHeight);
    secondButton->SetBounds(newWidth - newHeight, 0, newHeight, newHeight);
  } else {
    firstButton->SetBounds(0, 0, newWidth, newWidth);
    secondButton->SetBounds(0, newHeight - newWidth, newWidth, newWidth);
  }
}

bool ScrollbarWidget::IsAtEnd() const { return maximum - page - value <= 1.0; }

void ScrollbarWidget::ScrollToEnd() {
  value = maximum - page;
  KeepValueInRange();
  SetScrollValue(value);
}

int ScrollbarWidget::TrackLength() const { return (horizontal ? width : height) - 2 * ButtonSize(); }

// Nothing to scroll over (a zero maximum) gives the smallest thumb.
int ScrollbarWidget::ThumbLength() const {
  if (page > maximum) return 0;
  if (maximum <= 0.0) return kMinimumThumb;
  // The thumb takes the page's share of the track: with a track of 168, maximum 100 and page 25 it
  // is 42 pixels long.
  return std::max(kMinimumThumb, static_cast<int>(TrackLength() / maximum * page + 0.5));
}

int ScrollbarWidget::ThumbOffset() const {
  // Also keeps the division below from meeting a zero range.
  if (page >= maximum) return ButtonSize();
  return static_cast<int>((TrackLength() - ThumbLength()) * value / (maximum - page) + 0.5) + ButtonSize();
}

int ScrollbarWidget::ThumbHitTest(int px, int py) const {
  const int along = horizontal ? px : py;
  const int offset = ThumbOffset();
  if (along < offset) return -1;
  return along >= offset + ThumbLength() ? 1 : 0;
}

// A thumb that fills the whole track cannot be moved.
void ScrollbarWidget::SetThumbOffset(int offset) {
  const int travel = TrackLength() - ThumbLength();
  if (travel <= 0) return;
  // Inverts ThumbOffset, apart from pixel rounding. Offsets beyond either end give values out of
  // range, which SetScrollValue clamps.
  SetScrollValue((maximum - page) * (offset - ButtonSize()) / travel);
}

void ScrollbarWidget::KeepValueInRange() {
  const double before = value;
  // The lower bound is applied last, so a page longer than maximum gives 0 and not a negative
  // value.
  value = std::max(std::min(value, maximum - page), 0.0);
  const bool canScroll = page < maximum;
  SetInactive(!canScroll);
  firstButton->SetInactive(!canScroll);
  secondButton->SetInactive(!canScroll);
  if (hideWhenNoScroll) {
    SetShown(canScroll);
    firstButton->SetShown(canScroll);
    secondButton->SetShown(canScroll);
  }
  if (value != before) listener->OnScrolled(id, value);
}

void ScrollbarWidget::OnButtonDown(int px, int py, int button, int clicks) {
  Widget::OnButtonDown(px, py, button, clicks);
  if (!disabled) {
    switch (ThumbHitTest(px, py)) {
      case -1:
        SetScrollValue(value - page);
        troughState = kPagingBack;
        troughCounter = 0;
        break;
      case 1:
        SetScrollValue(value + page);
        troughState = kPagingForward;
        troughCounter = 0;
        break;
      default:
        thumbDragging = true;
        // A drag is measured from this offset and the grab point, so the thumb does not jump to
        // the pointer and rounding does not add up from one move to the next.
        thumbOffsetAtGrab = ThumbOffset();
        grabX = px;
        grabY = py;
        break;
    }
  }
  lastPointerX = px;
  lastPointerY = py;
}

void ScrollbarWidget::OnPointerDrag(int px, int py) {
  if (thumbDragging) SetThumbOffset(thumbOffsetAtGrab + (horizontal ? px - grabX : py - grabY));
  lastPointerX = px;
  lastPointerY = py;
}

void ScrollbarWidget::OnButtonUp(int, int, int, int) {
  troughState = kTroughIdle;
  thumbDragging = false;
  Invalidate();
}

void ScrollbarWidget::Tick() {
  Widget::Tick();
  if (troughState == kTroughIdle) return;
  const bool back = troughState == kPagingBack;
  // Paging stops once the thumb reaches the pointer or the pointer leaves that side, and only a
  // new press starts it again.
  if (ThumbHitTest(lastPointerX, lastPointerY) != (back ? -1 : 1)) {
    troughState = kTroughIdle;
    Invalidate();
    return;
  }
  if (++troughCounter >= kRepeatDelay) {
    SetScrollValue(back ? value - page : value + page);
    troughCounter = kTroughRepeatRestart;
  }
}

void ScrollbarWidget::StepArrow(int buttonId) { SetScrollValue(buttonId == 0 ? value - 1.0 : value + 1.0); }

// The press steps at once; OnButtonHeld then steps on its 25th call and on each call after that.
void ScrollbarWidget::OnButtonPressed(int buttonId) {
  arrowCounter = 0;
  StepArrow(buttonId);
}

void ScrollbarWidget::OnButtonHeld(int buttonId) {
  if (++arrowCounter < kRepeatDelay) return;
  StepArrow(buttonId);
  arrowCounter = kArrowRepeatRestart;
}

void ScrollbarWidget::Paint(Graphics& graphics) {
  const int thumb = ThumbLength();
  const int offset = ThumbOffset();
  const auto trough = [&](bool paging, int tx, int ty, int tw, int th) {
    FillBox(graphics, paging ? kTroughPagingColour : kTroughIdleColour, tx, ty, tw, th);
  };
  if (horizontal) {
    // The two trough parts meet the thumb on either side. Without a thumb they meet each other, so
    // the whole bar is still filled.
    trough(troughState == kPagingBack, 0, 0, offset, height);
    if (thumb > 0) PaintThumb(graphics, offset, 0, thumb, height);
    trough(troughState == kPagingForward, offset + thumb, 0, width - offset - thumb, height);
  } else {
    trough(troughState == kPagingBack, 0, 0, width, offset);
    if (thumb > 0) PaintThumb(graphics, 0, offset, width, thumb);
    trough(troughState == kPagingForward, 0, offset + thumb, width, height - offset - thumb);
  }
}

void ScrollbarWidget::PaintThumb(Graphics& graphics, int tx, int ty, int tw, int th) {
  PaintRaisedBox(graphics, tx, ty, tw, th);
}

}  // namespace Lumo
