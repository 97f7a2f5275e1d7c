/*
 * Acts as the root of the widget tree: it runs the frame passes and routes pointer, key and focus
 * events to widgets. A paint first records drawing operations into one of two lists, then compares
 * them with the other list and repaints where they differ. LeaveHover, ReleasePressedWidget and
 * MoveFocusTo clear their pointer before calling the widget, since its hook may come back into the
 * manager. Widgets leaving the tree pass through ForgetWidget and ForgetModalReferences, which
 * drop the pointers held to them. Modal layers form a stack whose entries hold what was in force
 * before each push.
 */
#include "engine/widgets/WidgetManager.h"

#include <algorithm>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/DrawRecorder.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ControlCharacter.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetHost.h"

namespace Lumo {

namespace {

// The sign is tested first: any negative code is the right button, exactly 3 the middle one, and
// the rest, such as 1 or 2, the left.
int ButtonBit(int clickCode) {
  if (clickCode < 0) return WidgetManager::kRightButtonBit;
  if (clickCode == 3) return WidgetManager::kMiddleButtonBit;
  return WidgetManager::kLeftButtonBit;
}

bool InKeyTable(int keyCode) { return keyCode >= 0 && keyCode < WidgetManager::kKeyTableSize; }

}  // namespace

// The root is its own manager, so the inherited passes and AttachChild treat it like any managed
// node.
WidgetManager::WidgetManager(WidgetHost* host) : host_(host) { SetManagerOfRoot(this); }

WidgetManager::~WidgetManager() = default;

int WidgetManager::BaseFlags() const { return appHasFocus_ ? defaultFlags : lostFocusAdjust.Apply(defaultFlags); }

WidgetPassFlags WidgetManager::PassFlags() const {
  const int base = BaseFlags();
  // With no modal base nothing lies below one, so the pass starts with above set. Otherwise it
  // starts with the below-modal word and switches when the walk reaches the base.
  return WidgetPassFlags{base, belowModalAdjust_.Apply(base), baseModalWidget_ == nullptr};
}

// ---- Passes ----

bool WidgetManager::TickFrame() {
  WidgetPassFlags flags = PassFlags();
  ++tickCount;
  // Marks the root as already ticked for this frame; the base Tick would otherwise raise tickCount
  // a second time.
  lastTickFrame_ = tickCount;
  TickTree(flags);
  return dirty;
}

bool WidgetManager::TickFrameFraction(float fraction) {
  WidgetPassFlags flags = PassFlags();
  TickFractionTree(flags, fraction);
  return dirty;
}

bool WidgetManager::PaintScreen() {
  overlays_.clear();
  lowestQueuedPriority_ = INT_MAX;
  damage_.Clear();
  // Without a screen the trees are still walked with a targetless Graphics, so the dirty flags of
  // painted widgets are cleared as usual.
  if (!screenImage) {
    Graphics nowhere(nullptr);
    return PaintTrees(nowhere);
  }
  const int frameWidth = screenImage->PixelWidth();
  const int frameHeight = screenImage->PixelHeight();
  DrawList& last = records_[1 - recording_];
  // Another image or another size does not hold the last recorded frame, so that list is reset and
  // cannot make new drawing look unchanged.
  if (screenImage->Identity() != recordedImage_ || last.FrameBounds() != IntRect(0, 0, frameWidth, frameHeight)) {
    last.Reset(frameWidth, frameHeight);
    recordedImage_ = screenImage->Identity();
  }
  DrawList& now = records_[recording_];
  now.Reset(frameWidth, frameHeight);
  DrawRecorder recorder(now, frameWidth, frameHeight, screenImage->DrawsThroughRenderer());
  Graphics screen(&recorder);
  // One lock of the frame's surface for the whole paint: the surface routines nest inside it
  // instead of locking and unlocking the surface for each operation.
  DDImage* const surfaceScreen = dynamic_cast<DDImage*>(screenImage);
  const bool locked = surfaceScreen && surfaceScreen->LockPixels();
  const bool painted = PaintTrees(screen);
  // Nothing drawn changes nothing: the last frame stays the one to compare with.
  if (!now.Empty()) PaintChanges(locked ? surfaceScreen : nullptr);
  if (locked) surfaceScreen->UnlockPixels();
  return painted;
}

bool WidgetManager::PaintTrees(Graphics& screen) {
  WidgetPassFlags flags = PassFlags();
  // A copy, because paint code may change the list of top-level widgets during the loop.
  const std::vector<Widget*> topLevel(Children().begin(), Children().end());
  const bool anyDirty = std::any_of(topLevel.begin(), topLevel.end(), [](const Widget* w) { return w->dirty; });
  currentGraphics_ = &screen;
  bool painted = false;
  if (anyDirty) {
    Graphics shifted(screen);
    shifted.ShiftOrigin(-destinationRect_.x, -destinationRect_.y);
    const bool hardware = host_ && host_->HardwareRenderingActive();
    for (Widget* child : topLevel) {
      // Tested before the skip below, so a modal base that is clean or hidden still switches the
      // flags for the widgets in front of it.
      if (child == baseModalWidget_) flags.above = true;
      if (!child->dirty || !child->visible) continue;
      Graphics childGraphics(shifted);
      childGraphics.SetQuickStretch(!hardware);
      childGraphics.SetBilinear(hardware);
      childGraphics.ShiftOrigin(child->x, child->y);
      child->PaintTree(flags, childGraphics);
      painted = true;
      child->dirty = false;
    }
  }
  // The bound lets every priority below INT_MAX through, and it must run while currentGraphics_ is
  // set, or the queue would be dropped unpainted.
  FlushOverlays(INT_MAX);
  currentGraphics_ = nullptr;
  return painted;
}

void WidgetManager::PaintChanges(DDImage* lockedScreen) {
  DrawList& now = records_[recording_];
  const DrawList& last = records_[1 - recording_];
  damage_.Find(last, now);
  underlay_.KeepOnlyBelow(damage_.UnchangedOperations());
  // The lists swap roles before the early return below, so an unchanged frame still becomes the
  // one to compare with. The references now and last were bound earlier and keep naming the same
  // lists.
  recording_ = 1 - recording_;
  // Drawing done outside the recorded lists cannot show up in their comparison, so these areas are
  // added as damage, once.
  for (const IntRect& area : drawnOver_.Rects()) damage_.Add(area);
  drawnOver_.Clear();
  damage_.CoverUnclippable(now);
  if (damage_.Empty()) return;
  // The 3-D renderer's frame is drawn again whole.
  if (screenImage->DrawsThroughRenderer()) {
    damage_.Clear();
    damage_.Add(now.FrameBounds());
  }
  // A frame that could not be locked (the 3-D renderer's, or one with no surface) is painted
  // without the underlay.
  if (!lockedScreen) {
    damage_.Repaint(now, *screenImage);
  } else if (damage_.Repaint(now, *screenImage, underlay_, lockedScreen->Description())) {
    // The pixels put back went straight into the surface, past any software copy of it.
    lockedScreen->DropSoftwareCopies();
  }
  paintedPixels_ += damage_.Pixels();
  for (const IntRect& area : damage_.Rects()) unshown_.Add(area);
}

// With 0 recorded, the identity check in PaintScreen no longer matches the image, so the last list
// is reset before the next comparison.
void WidgetManager::ForgetPaintedFrame() { recordedImage_ = 0; }

void WidgetManager::DrawnOver(const IntRect& area) {
  unshown_.Add(area);
  drawnOver_.Add(area);
}

void WidgetManager::QueueOverlay(Widget* widget, int overlayPriority) {
  overlays_.push_back({widget, overlayPriority});
  lowestQueuedPriority_ = std::min(lowestQueuedPriority_, overlayPriority);
}

void WidgetManager::FlushOverlays(int bound) {
  if (!currentGraphics_) {
    overlays_.clear();
    lowestQueuedPriority_ = INT_MAX;
    return;
  }
  const bool hardware = host_ && host_->HardwareRenderingActive();
  // Each round paints one priority, lowest first. With 2, 1 and 5 queued and a bound of 3, it
  // paints 1, then 2, and returns with 5 still waiting.
  for (;;) {
    const int current = lowestQueuedPriority_;
    // Painting may queue more overlays; go by index.
    for (size_t i = 0; i < overlays_.size(); ++i) {
      if (!overlays_[i].widget || overlays_[i].priority != current) continue;
      Widget* const widget = overlays_[i].widget;
      // Emptied rather than erased, which keeps the indexes steady, and before painting, so the
      // entry is not painted again in a later round.
      overlays_[i].widget = nullptr;
      Graphics overlay(*currentGraphics_);
      overlay.ShiftOrigin(-destinationRect_.x, -destinationRect_.y);
      overlay.ShiftOrigin(widget->x, widget->y);
      overlay.SetQuickStretch(!hardware);
      overlay.SetBilinear(hardware);
      widget->PaintOverlayAt(overlay, current);
    }
    lowestQueuedPriority_ = INT_MAX;
    for (const QueuedOverlay& entry : overlays_) {
      if (entry.widget) lowestQueuedPriority_ = std::min(lowestQueuedPriority_, entry.priority);
    }
    if (lowestQueuedPriority_ == INT_MAX) {
      overlays_.clear();
      return;
    }
    if (lowestQueuedPriority_ >= bound) return;
  }
}

// ---- Pointer mapping ----

void WidgetManager::SetPointerMapping(const IntRect& destination, const IntRect& source) {
  destinationRect_ = destination;
  sourceRect_ = source;
  // The margin counts on both sides: a destination at x 10 with width 780 gives a width of 800.
  width = destination.width + 2 * destination.x;
  height = destination.height + 2 * destination.y;
}

void WidgetManager::MapPointer(int& px, int& py) const {
  // A source width of 0 leaves the coordinate as it is and avoids a division by zero. From a
  // source at 0 of width 1600 to a destination at 20 of width 800, px 400 becomes 400 * 800 / 1600
  // + 20 = 220. The product is formed in long long so that it cannot overflow an int.
  if (sourceRect_.width != 0) {
    px = static_cast<int>(static_cast<long long>(px - sourceRect_.x) * destinationRect_.width / sourceRect_.width +
                          destinationRect_.x);
  }
  if (sourceRect_.height != 0) {
    py = static_cast<int>(static_cast<long long>(py - sourceRect_.y) * destinationRect_.height / sourceRect_.height +
                          destinationRect_.y);
  }
}

// ---- Hover ----

void WidgetManager::LeaveHover() {
  Widget* const old = hoverWidget_;
  if (!old) return;
  hoverWidget_ = nullptr;
  old->hovered = false;
  old->OnPointerLeave();
  if (old->handCursor) old->ShowHandCursor(false);
}

void WidgetManager::EnterHover(Widget* widget) {
  // Callers make sure that no other widget is hovered, since a replaced one would not be told that
  // the pointer left.
  hoverWidget_ = widget;
  widget->hovered = true;
  widget->OnPointerEnter();
  if (widget->handCursor) widget->ShowHandCursor(true);
}

Widget* WidgetManager::WidgetAt(int px, int py, int* localX, int* localY) const {
  Widget* const found = FindWidgetAt(px, py, BaseFlags(), localX, localY);
  // A disabled widget still blocks the point: the result is null, not the widget behind it.
  return found && !found->disabled ? found : nullptr;
}

void WidgetManager::TrackHover(int px, int py) {
  const bool moved = px != lastPointerX || py != lastPointerY;
  lastPointerX = px;
  lastPointerY = py;
  int localX = 0;
  int localY = 0;
  Widget* const found = WidgetAt(px, py, &localX, &localY);
  if (found != hoverWidget_) {
    LeaveHover();
    if (found) {
      EnterHover(found);
      // Sent even if the pointer stood still, as when a widget appears under it, so the new widget
      // learns the position.
      found->OnPointerMove(localX, localY);
    }
  } else if (moved && found) {
    found->OnPointerMove(localX, localY);
  }
}

void WidgetManager::RecheckHover() {
  if (pressedWidget_) {
    // While a widget is pressed, hover can only be taken away here; no other widget gains it.
    if (hoverWidget_ && WidgetAt(lastPointerX, lastPointerY) != pressedWidget_) LeaveHover();
  } else if (pointerInside) {
    TrackHover(lastPointerX, lastPointerY);
  }
}

// ---- Pointer input ----

bool WidgetManager::PointerMoved(int px, int py) {
  if (buttonsOnPressedWidget != 0) {
    PointerDragged(px, py);
  } else {
    pointerInside = true;
    TrackHover(px, py);
  }
  return true;
}

void WidgetManager::PointerDragged(int px, int py) {
  pointerInside = true;
  lastPointerX = px;
  lastPointerY = py;
  if (hoverWidget_ && hoverWidget_ != pressedWidget_) LeaveHover();
  // A press on empty space sets the button bits as well, so a drag can arrive with no widget to
  // receive it.
  if (!pressedWidget_) return;
  const IntPoint origin = pressedWidget_->ScreenOrigin();
  pressedWidget_->OnPointerDrag(px - origin.x, py - origin.y);
  Widget* const found = WidgetAt(px, py);
  // Looked up again because the drag hook may have released or detached the pressed widget.
  if (pressedWidget_ && found == pressedWidget_) {
    if (!hoverWidget_) EnterHover(found);
  } else {
    LeaveHover();
  }
}

bool WidgetManager::PointerButtonDown(int px, int py, int clickCode) {
  const int bit = ButtonBit(clickCode);
  buttonsHeld |= bit;
  TrackHover(px, py);
  // Closed before the target is looked up, so the same click reaches whatever lay under the popup.
  if (popupWidget && !popupWidget->ContainsPoint(px, py)) {
    Widget* const popup = popupWidget;
    popupWidget = nullptr;
    DetachChild(popup);
  }
  int localX = 0;
  int localY = 0;
  Widget* target = WidgetAt(px, py, &localX, &localY);
  // Further buttons go to the widget that is already pressed, wherever the pointer is by now.
  if (pressedWidget_) {
    target = pressedWidget_;
    const IntPoint origin = target->ScreenOrigin();
    localX = px - origin.x;
    localY = py - origin.y;
  }
  buttonsOnPressedWidget |= bit;
  pressedWidget_ = target;
  if (target) {
    if (target->TakesFocus()) MoveFocusTo(target);
    target->pressed = true;
    target->OnClickDown(localX, localY, clickCode);
  }
  return true;
}

// Releases reach the pressed widget in its own coordinates, as presses and drags do, so
// that nested widgets get the point where it is.
bool WidgetManager::PointerButtonUp(int px, int py, int clickCode) {
  const int bit = ButtonBit(clickCode);
  buttonsHeld &= ~bit;
  if (pressedWidget_ && (buttonsOnPressedWidget & bit)) {
    Widget* const widget = pressedWidget_;
    buttonsOnPressedWidget &= ~bit;
    // With left and right both held, releasing the left keeps the widget pressed for the right
    // one; only the last release lets it go, before OnClickUp runs.
    if (buttonsOnPressedWidget == 0) pressedWidget_ = nullptr;
    widget->pressed = false;
    const IntPoint origin = widget->ScreenOrigin();
    widget->OnClickUp(px - origin.x, py - origin.y, clickCode);
  } else {
    buttonsOnPressedWidget &= ~bit;
  }
  TrackHover(px, py);
  return true;
}

bool WidgetManager::PointerExited(int, int) {
  pointerInside = false;
  LeaveHover();
  return true;
}

bool WidgetManager::WheelTurned(int delta) {
  // The wheel follows the focus, not the pointer.
  if (focusWidget_) focusWidget_->OnWheel(delta);
  return true;
}

void WidgetManager::SendButtonUps(Widget* widget, int mask) {
  static constexpr struct {
    int bit;
    int clickCode;
  } kButtons[] = {{kLeftButtonBit, 1}, {kRightButtonBit, -1}, {kMiddleButtonBit, 3}};
  for (const auto& button : kButtons) {
    if (!(mask & button.bit)) continue;
    widget->pressed = false;
    const IntPoint origin = widget->ScreenOrigin();
    widget->OnClickUp(lastPointerX - origin.x, lastPointerY - origin.y, button.clickCode);
  }
}

int WidgetManager::ReleaseHeldButtons() {
  const int former = buttonsOnPressedWidget;
  if (pressedWidget_ && buttonsOnPressedWidget != 0) ReleasePressedWidget();
  return former;
}

void WidgetManager::ReleasePressedWidget() {
  Widget* const widget = pressedWidget_;
  const int mask = buttonsOnPressedWidget;
  // Callers have checked that a widget is pressed. The state is cleared before the ups are sent,
  // so a hook that detaches the widget does not release it again, and a later real button up finds
  // its bit gone.
  pressedWidget_ = nullptr;
  buttonsOnPressedWidget = 0;
  SendButtonUps(widget, mask);
}

// ---- Keyboard ----

bool WidgetManager::CharTyped(wchar_t character) {
  // Tab with Control held goes to ctrlTabTarget and is consumed even when there is none; the
  // focused widget does not see it.
  if (character == Platform::kVkTab && keyTable[Platform::kVkControl]) {
    if (ctrlTabTarget) ctrlTabTarget->OnChar(character);
    return true;
  }
  if (focusWidget_) focusWidget_->OnChar(character);
  return true;
}

bool WidgetManager::KeyPressed(int keyCode) {
  if (InKeyTable(keyCode)) keyTable[static_cast<size_t>(keyCode)] = true;
  if (focusWidget_) focusWidget_->OnKeyPressed(keyCode);
  return true;
}

bool WidgetManager::KeyReleased(int keyCode) {
  if (InKeyTable(keyCode)) keyTable[static_cast<size_t>(keyCode)] = false;
  // The table entry is cleared above, but this release is kept from the focused widget, matching
  // CharTyped.
  if (keyCode == Platform::kVkTab && keyTable[Platform::kVkControl]) return true;
  if (focusWidget_) focusWidget_->OnKeyReleased(keyCode);
  return true;
}

// ---- Focus ----

bool WidgetManager::AppFocusGained() {
  if (appHasFocus_) return true;
  appHasFocus_ = true;
  if (focusWidget_) focusWidget_->OnFocusGained();
  return true;
}

bool WidgetManager::AppFocusLost() {
  if (!appHasFocus_) return true;
  buttonsHeld = 0;
  for (int code = 0; code < kKeyTableSize; ++code) {
    // Keys still held get their release now, while the focus widget is set. Each entry is cleared
    // before the call, so no hook finds it still pressed.
    if (!keyTable[static_cast<size_t>(code)]) continue;
    keyTable[static_cast<size_t>(code)] = false;
    if (code == Platform::kVkTab && keyTable[Platform::kVkControl]) continue;
    if (focusWidget_) focusWidget_->OnKeyReleased(code);
  }
  appHasFocus_ = false;
  // The widget is told but focusWidget_ stays, so AppFocusGained can give it the focus back.
  if (focusWidget_) focusWidget_->OnFocusLost();
  return true;
}

void WidgetManager::MoveFocusTo(Widget* widget) {
  if (widget == focusWidget_) return;
  Widget* const old = focusWidget_;
  focusWidget_ = nullptr;
  if (old) old->OnFocusLost();
  // A null widget, or one of another manager, leaves nothing focused. While the application lacks
  // the focus the widget is only remembered, and AppFocusGained tells it later.
  if (widget && widget->Manager() == this) {
    focusWidget_ = widget;
    if (appHasFocus_) widget->OnFocusGained();
  }
}

void WidgetManager::ForgetWidget(Widget* widget) {
  if (!widget) return;
  if (widget == hoverWidget_) LeaveHover();
  if (widget == pressedWidget_) ReleasePressedWidget();
  if (widget == focusWidget_) {
    focusWidget_ = nullptr;
    widget->OnFocusLost();
  }
  if (widget == baseModalWidget_) baseModalWidget_ = nullptr;
}

// ---- Modal layers ----

void WidgetManager::ForgetModalReferences(const Widget* widget) {
  // The entries themselves stay on the stack; a null previousBase makes PopModal go on to the
  // layer beneath.
  for (ModalEntry& entry : modalStack_) {
    if (entry.previousBase == widget) entry.previousBase = nullptr;
    if (entry.previousFocus == widget) entry.previousFocus = nullptr;
  }
}

void WidgetManager::InstallModalBase(Widget* widget, const FlagAdjust& belowAdjust) {
  baseModalWidget_ = widget;
  belowModalAdjust_ = belowAdjust;
  const bool removesPointer = (belowAdjust.remove & kFlagPointer) != 0;
  const bool removesFocus = (belowAdjust.remove & kFlagFocus) != 0;
  // Applies only to widgets met before the new base; those in front of it keep hover, press and
  // focus.
  if (removesPointer && hoverWidget_ && ComesBefore(hoverWidget_, widget)) LeaveHover();
  if (removesPointer && pressedWidget_ && ComesBefore(pressedWidget_, widget)) ReleasePressedWidget();
  if (removesFocus && focusWidget_ && ComesBefore(focusWidget_, widget)) {
    Widget* const old = focusWidget_;
    focusWidget_ = nullptr;
    old->OnFocusLost();
  }
}

void WidgetManager::PushModalWith(Widget* widget, const FlagAdjust& belowAdjust) {
  // Pushed first, because InstallModalBase overwrites the base and the adjustment and may drop the
  // focus saved here.
  modalStack_.push_back({widget, baseModalWidget_, focusWidget_, belowModalAdjust_});
  InstallModalBase(widget, belowAdjust);
}

void WidgetManager::PushModal(Widget* widget) { PushModalWith(widget, defaultBelowModalAdjust); }

void WidgetManager::PopModal(Widget* widget) {
  if (modalStack_.empty() || modalStack_.back().widget != widget) return;
  // Pops until a layer has a living base to return to. With A, B and C pushed in turn and B
  // detached since, C's previousBase is null: popping C also removes B's entry, which reinstalls
  // A.
  while (!modalStack_.empty()) {
    const ModalEntry entry = modalStack_.back();
    InstallModalBase(entry.previousBase, entry.previousAdjust);
    // The old focus returns only when no widget holds it now.
    if (!focusWidget_ && entry.previousFocus) {
      focusWidget_ = entry.previousFocus;
      focusWidget_->OnFocusGained();
    }
    modalStack_.pop_back();
    if (entry.previousBase) break;
  }
}

}  // namespace Lumo
