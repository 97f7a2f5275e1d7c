#pragma once

#include <memory>

#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/ScrollbuttonWidget.h"
#include "engine/widgets/Widget.h"

namespace Lumo {

class ScrollListener;

// A value between 0 and maximum - page in the owner's units, with two arrow buttons
// (children, ids 0 and 1) that step by 1, a trough that pages and a thumb to drag. It is
// disabled, and with the hide flag hidden, while nothing scrolls (page not below maximum).
class ScrollbarWidget : public Widget, public ButtonListener {
 public:
  // Trough states.
  enum : int {
    kTroughIdle = 0,
    kPagingBack = 1,
    kPagingForward = 2,
  };

  // The listener must not be null.
  ScrollbarWidget(int id, ScrollListener* listener);
  // Detaches its children and deletes the arrow buttons.
  ~ScrollbarWidget() override;

  virtual void SetHideWhenNoScroll(bool hide);
  virtual void SetMaximum(double newMaximum);
  virtual void SetPageLength(double newPage);
  // Clamped into range, then reported.
  virtual void SetScrollValue(double newValue);
  virtual void SetHorizontalLayout(bool isHorizontal);
  // The bounds, with square arrow buttons at the two ends.
  virtual void SetBoundsWithButtons(int newX, int newY, int newWidth, int newHeight);
  // Within one unit of the end.
  virtual bool IsAtEnd() const;
  virtual void ScrollToEnd();
  virtual void PaintThumb(Graphics& graphics, int tx, int ty, int tw, int th);
  // The trough between the buttons, the thumb along it and the thumb's position from the
  // scrollbar's start, in pixels.
  virtual int TrackLength() const;
  virtual int ThumbLength() const;
  virtual int ThumbOffset() const;
  // Clamps the value into range, enables or disables (and shows or hides) the scrollbar
  // and its buttons, and reports a value that changed.
  virtual void KeepValueInRange();
  virtual void SetThumbOffset(int offset);
  // -1 before the thumb, 0 on it, 1 after it.
  virtual int ThumbHitTest(int px, int py) const;

  void Tick() override;
  // Paging while the trough is held moves the value, which its listener hears.
  int PlainUpdates() const override { return troughState == kTroughIdle ? kQuietForever : 0; }
  void Paint(Graphics& graphics) override;
  void OnButtonDown(int px, int py, int button, int clicks) override;
  void OnButtonUp(int px, int py, int button, int clicks) override;
  void OnPointerDrag(int px, int py) override;
  void OnButtonPressed(int buttonId) override;
  void OnButtonHeld(int buttonId) override;

  std::unique_ptr<ScrollbuttonWidget> firstButton;
  std::unique_ptr<ScrollbuttonWidget> secondButton;
  bool hideWhenNoScroll = false;
  int id;
  double value = 0.0;
  double maximum = 0.0;
  double page = 0.0;
  bool horizontal = false;
  bool thumbDragging = false;
  int thumbOffsetAtGrab = 0;
  int grabX = 0;
  int grabY = 0;
  int troughState = kTroughIdle;
  int troughCounter = 0;
  int arrowCounter = 0;
  int lastPointerX = 0;
  int lastPointerY = 0;
  ScrollListener* listener;

 private:
  int ButtonSize() const { return firstButton->width; }
  void StepArrow(int buttonId);
};

}  // namespace Lumo
