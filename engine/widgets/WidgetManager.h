#pragma once

#include <array>
#include <climits>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameDamage.h"
#include "engine/graphics/FrameUnderlay.h"
#include "engine/graphics/IntRect.h"
#include "engine/widgets/WidgetContainer.h"

namespace Lumo {

class DDImage;
class MemoryImage;
class WidgetHost;

// The root of the widget tree and the only way time, painting and input reach widgets.
// Its children are the top-level widgets; it is its own manager. It keeps the widgets that
// input goes to (hover, pressed, focus), a stack of modal layers, the keys held down, the
// pointer mapping and a queue of overlays painted after the tree.
//
// The input entry points take positions in manager coordinates (map window positions with
// MapPointer first) and always return true.
class WidgetManager : public WidgetContainer {
 public:
  static constexpr int kKeyTableSize = 256;
  static constexpr int kDefaultFlags = kFlagTick | kFlagPaint | kFlagClip | kFlagPointer | kFlagFocus;
  // Button bits of the two masks.
  static constexpr int kLeftButtonBit = 1;
  static constexpr int kRightButtonBit = 2;
  static constexpr int kMiddleButtonBit = 4;

  explicit WidgetManager(WidgetHost* host);
  // Neither detaches nor deletes the widgets.
  ~WidgetManager() override;

  // Pointer input; click codes: 1, 2 left single and double, -1, -2 right, 3 middle.
  bool PointerMoved(int px, int py);
  bool PointerButtonDown(int px, int py, int clickCode);
  bool PointerButtonUp(int px, int py, int clickCode);
  bool PointerExited(int px = 0, int py = 0);
  // Wheel notches, positive away from the user, to the focus widget.
  bool WheelTurned(int delta);

  // Keyboard input for the focus widget, keeping the key table.
  bool CharTyped(wchar_t character);
  bool KeyPressed(int keyCode);
  bool KeyReleased(int keyCode);

  bool AppFocusGained();
  // Releases every key held (to the focus widget) and takes the focus from it until the
  // application has it again.
  bool AppFocusLost();
  // Button-ups for the buttons held on the pressed widget; returns the mask it had.
  int ReleaseHeldButtons();

  // The passes. Ticking and the fractional pass return whether anything has ever been
  // invalidated up to the root; painting returns whether a widget was painted.
  //
  // Painting draws into a record of the frame first; the screen image is then painted only
  // where that record differs from the last frame's (FrameChanges), back to front and
  // clipped, with the pixels a whole repaint would give. A frame drawn as the last one was
  // changes nothing. A frame drawn through the 3-D renderer is drawn again whole when any of
  // it differs.
  bool TickFrame();
  bool TickFrameFraction(float fraction);
  bool PaintScreen();
  // Where the last PaintScreen changed the screen image; empty when it changed nothing.
  const FrameDamage& FrameChanges() const { return damage_; }
  // A frame known to be the last one again, not painted: it changed nothing.
  void NoteFrameUnchanged() { damage_.Clear(); }
  // The manager draws nothing of its own that moves: its children say.
  int QuietUpdates() const override { return kQuietForever; }
  // Where the screen image changed since the changes were last shown (MarkChangesShown).
  const FrameDamage& UnshownChanges() const { return unshown_; }
  void MarkChangesShown() { unshown_.Clear(); }
  // Something outside the tree drew over the screen image there (an overlay of the
  // application's): that is shown with the next present, and the next frame paints the tree
  // there again.
  void DrawnOver(const IntRect& area);
  // Pixels painted into the screen image by all PaintScreens so far.
  int64_t PaintedPixels() const { return paintedPixels_; }
  // The screen image holds nothing of the last frame (a new display's frame): the next paint
  // paints everything it draws.
  void ForgetPaintedFrame();

  // Window positions map from the source rectangle onto the destination; the manager's
  // size becomes the destination's plus its offset on both sides.
  void SetPointerMapping(const IntRect& destination, const IntRect& source);
  void MapPointer(int& px, int& py) const;

  // Modal layers: everything behind the pushed widget loses what the adjustment removes
  // (by default pointer input and the keyboard focus).
  void PushModal(Widget* widget);
  void PushModalWith(Widget* widget, const FlagAdjust& belowAdjust);
  // Nothing unless the widget is the top layer's.
  void PopModal(Widget* widget);
  void InstallModalBase(Widget* widget, const FlagAdjust& belowAdjust);

  // The enabled widget the pointer would hit at (x, y), or null.
  Widget* WidgetAt(int px, int py, int* localX = nullptr, int* localY = nullptr) const;

  void MoveFocusTo(Widget* widget) override;
  // Clears every reference the manager keeps to the widget.
  void ForgetWidget(Widget* widget) override;
  // Re-runs hover tracking after layout, visibility or tree changes.
  void RecheckHover();
  void TrackHover(int px, int py);

  // Overlays queued while painting; FlushOverlays paints those below the bound.
  void QueueOverlay(Widget* widget, int overlayPriority);
  void FlushOverlays(int bound);

  WidgetHost* Host() const { return host_; }
  // The frame number: the tick passes run so far.
  int FrameNumber() const { return tickCount; }
  Widget* FocusWidget() const { return focusWidget_; }
  Widget* HoverWidget() const { return hoverWidget_; }
  Widget* PressedWidget() const { return pressedWidget_; }
  Widget* BaseModalWidget() const { return baseModalWidget_; }
  bool AppHasFocus() const { return appHasFocus_; }
  const FlagAdjust& BelowModalAdjust() const { return belowModalAdjust_; }
  // The screen graphics while PaintScreen runs, null otherwise.
  Graphics* CurrentGraphics() const { return currentGraphics_; }

  // Public state, read and changed by the application.
  // Keys held down, by virtual-key code.
  std::array<bool, kKeyTableSize> keyTable{};
  // Buttons held whose release goes to the pressed widget, and buttons physically held.
  int buttonsOnPressedWidget = 0;
  int buttonsHeld = 0;
  int lastPointerX = 0;
  int lastPointerY = 0;
  bool pointerInside = false;
  // The image the tree paints into; the application sets it with every new display.
  MemoryImage* screenImage = nullptr;
  // A top-level widget detached when a press lands outside it.
  Widget* popupWidget = nullptr;
  // Receives a Tab typed while Ctrl is held.
  Widget* ctrlTabTarget = nullptr;
  // Applied to the default flags while the application lacks the focus.
  FlagAdjust lostFocusAdjust;
  FlagAdjust defaultBelowModalAdjust{0, kFlagPointer | kFlagFocus};
  int defaultFlags = kDefaultFlags;

 private:
  struct ModalEntry {
    Widget* widget;
    Widget* previousBase;
    Widget* previousFocus;
    FlagAdjust previousAdjust;
  };
  struct QueuedOverlay {
    Widget* widget;
    int priority;
  };

  int BaseFlags() const;
  WidgetPassFlags PassFlags() const;
  // Paints the dirty top-level widgets and the overlays through the graphics; whether a
  // widget was painted.
  bool PaintTrees(Graphics& screen);
  // Paints the screen image where the frame just recorded differs from the last one; the
  // screen image is given when its pixels are locked for the paint.
  void PaintChanges(DDImage* lockedScreen);
  void LeaveHover();
  void EnterHover(Widget* widget);
  void PointerDragged(int px, int py);
  void SendButtonUps(Widget* widget, int mask);
  void ReleasePressedWidget();
  void ForgetModalReferences(const Widget* widget);

  WidgetHost* host_;
  Graphics* currentGraphics_ = nullptr;
  std::vector<QueuedOverlay> overlays_;
  int lowestQueuedPriority_ = INT_MAX;
  bool appHasFocus_ = true;
  Widget* focusWidget_ = nullptr;
  Widget* pressedWidget_ = nullptr;
  Widget* hoverWidget_ = nullptr;
  Widget* baseModalWidget_ = nullptr;
  FlagAdjust belowModalAdjust_;
  std::vector<ModalEntry> modalStack_;
  IntRect destinationRect_;
  IntRect sourceRect_;
  // The frame drawn last and the one being drawn, taking turns; the screen image they are of.
  DrawList records_[2];
  int recording_ = 0;
  uint64_t recordedImage_ = 0;
  FrameDamage damage_;
  // The frame's damaged parts as composed below the first changed operation.
  FrameUnderlay underlay_;
  FrameDamage unshown_;
  FrameDamage drawnOver_;
  int64_t paintedPixels_ = 0;

  friend class WidgetContainer;
};

}  // namespace Lumo
