/*
 * Takes the window's messages in two stages. MainWindowProc runs as a message arrives, does what
 * cannot wait (painting, activation, modifier keys, immediate keys) and offers the rest to
 * inputQueue_. DrainInputQueue later takes them out in turn, records them for a demo, and passes
 * them to HandleQueuedMessage, which drives the widgets, the focus, the muting and the screen
 * mode. State such as active and ctrlHeld therefore runs ahead of the queued messages, while
 * minimised_ and focusApplied_ change only when the queue is handled.
 */
#include "engine/app/LumoAppBase.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "platform/Window.h"

namespace Lumo {

using namespace Platform;

namespace {

// After this long without a timer tick the program was held up (a move loop, a box).
constexpr std::uint32_t kTimerGapMs = 500;
// These three time a request to open a page. No verdict falls until ticks have run for
// kUrlSettleMs since the last gap; after that an inactive window counts as opened past
// kUrlOpenedMs, and a window still active counts as failed past kUrlFailedMs.
constexpr std::uint32_t kUrlSettleMs = 5000;
constexpr std::uint32_t kUrlOpenedMs = 8000;
constexpr std::uint32_t kUrlFailedMs = 12000;

bool IsKeyMessage(std::uint32_t message) {
  return message == kWmKeyDown || message == kWmKeyUp || message == kWmSysKeyDown || message == kWmSysKeyUp;
}

bool IsKeyDown(std::uint32_t message) { return message == kWmKeyDown || message == kWmSysKeyDown; }

// What the player does to the screens (keys, characters, buttons and the wheel), and the
// changes of the window, the display and the activation, which may open the display anew
// (a maximise goes to full screen) or reach the screens' focus.
bool IsInputOrWindowChange(std::uint32_t message) {
  // The comparison with kWmMouseMove is strict, so plain pointer movement does not count, while
  // the button messages above it do.
  return IsKeyMessage(message) || message == kWmChar || message == kWmMouseWheel ||
         (message > kWmMouseMove && message <= kWmMButtonUp) || message == kWmSize || message == kWmSysColorChange ||
         message == kWmDisplayChange || message == kWmActivateApp;
}

// Messages not named here skip the queue and go straight to DefaultWindowProc, so a new case in
// HandleQueuedMessage also needs an entry in this list.
bool IsQueued(std::uint32_t message) {
  switch (message) {
    case kWmMove:
    case kWmSize:
    case kWmClose:
    case kWmSysColorChange:
    case kWmDisplayChange:
    case kWmKeyDown:
    case kWmKeyUp:
    case kWmChar:
    case kWmSysKeyDown:
    case kWmSysKeyUp:
    case kWmTimer:
    case kWmMouseWheel:
    case kWmActivateApp:
      return true;
    default:
      return message >= kWmMouseMove && message <= kWmMButtonUp;
  }
}

}  // namespace

intptr_t LumoAppBase::MainWindowProc(const WindowMessage& message) {
  // What the tree said of its coming updates holds only while nothing but they change it.
  if (message.message != kWmTimer) timing_.ForgetQuiet();
  if (screensaverMode) {
    switch (FilterScreensaverMessage(message)) {
      case ScreensaverFilter::Verdict::kConsume:
        return 0;
      case ScreensaverFilter::Verdict::kPassAndClose: {
        // The message is dealt with before the close is sent, and its own result is what the
        // caller gets.
        const intptr_t result = MainWindowProc(message);
        MainWindowProc({kWmClose, 0, 0});
        return result;
      }
      case ScreensaverFilter::Verdict::kPass:
        break;
    }
  }

  if (message.message == kWmPaint) {
    // Until set-up is complete there is no finished application to draw, and after a crash nothing
    // more is drawn.
    if (!setUpComplete || crashed) return DefaultWindowProc(message);
    // The window system lost what the window showed.
    screen_.showWholeFrame = true;
    if (inMainLoop) PresentFrame();
    return 0;
  }
  if (!IsQueued(message.message)) return DefaultWindowProc(message);

  // The flag changes on arrival, but its effects wait for ApplyFocusState when the queued message
  // is handled. During playback the real window's activation is ignored, so it cannot disturb the
  // recorded run.
  if (message.message == kWmActivateApp && !demo_.playing) active = message.wParam != 0;
  // This comes after the activation flag is updated, so active stays right while a native popup
  // holds back everything else from the queue.
  if (screen_.nativePopupShown) return DefaultWindowProc(message);
  // The modifiers are brought up to date first because HandleKeyImmediately is given them. A key
  // press it accepts returns before the queue, so it is neither recorded nor passed to the
  // widgets.
  if (IsKeyMessage(message.message)) {
    const bool down = IsKeyDown(message.message);
    if (message.wParam == kVkControl) ctrlHeld = down;
    if (message.wParam == kVkMenu) altHeld_ = down;
    if (message.wParam == kVkShift) shiftHeld_ = down;
    if (down && HandleKeyImmediately(static_cast<int>(message.wParam), ctrlHeld, altHeld_)) return 0;
  }
  // While a demo plays, the viewer steers it; a playback dialog takes the keys itself.
  if (demo_.playing && !demo_.playbackDialogShown) {
    if (message.message == kWmChar) HandlePlaybackKey(static_cast<wchar_t>(message.wParam));
    if (message.message == kWmKeyDown) HandleDebugKey(static_cast<int>(message.wParam));
  }
  inputQueue_.Offer(message);

  switch (message.message) {
    case kWmSize:
      minimisedSeen_ = message.wParam == kSizeMinimized;
      return DefaultWindowProc(message);
    case kWmSysKeyDown:
      // Alt+F4 goes on to the desktop's handling, which closes the window.
      return message.wParam == kVkF4 ? DefaultWindowProc(message) : 0;
    case kWmClose:
      // The queued close shuts the application down; the window is not destroyed here.
      return 0;
    default:
      return DefaultWindowProc(message);
  }
}

intptr_t LumoAppBase::DefaultWindowProc(const WindowMessage& message) {
  // Alt+F4 becomes a close message sent through MainWindowProc. The recursion ends there, since a
  // close is not a key message and brings back 0.
  if (message.message == kWmSysKeyDown && message.wParam == kVkF4) MainWindowProc({kWmClose, 0, 0});
  return 0;
}

// Handles the waiting messages, or just the first one when oneOnly is set, and returns true while
// some are still waiting.
bool LumoAppBase::DrainInputQueue(bool oneOnly) {
  while (const auto message = inputQueue_.Take()) {
    // The message is recorded before it is handled, because handling may write records of its own,
    // such as the pointer entering, and these must follow it.
    if (demo_.recording && !shuttingDown) RecordInputMessage(*message);
    // A played demo brings its own input; the real input reaches only a playback dialog.
    if (!demo_.playing || demo_.playbackDialogShown) HandleQueuedMessage(*message);
    // A close counts even while a demo plays. playbackClosed is set before ShutDownApp so that the
    // settings saved there report success without taking bits from the demo stream.
    if (message->message == kWmClose) {
      demo_.playbackClosed = true;
      ShutDownApp();
    }
    if (oneOnly) break;
  }
  return !inputQueue_.Empty();
}

void LumoAppBase::HandleQueuedMessage(const WindowMessage& message) {
  // Played input reaches the screen only here. The frame timer comes at nearly every step and
  // changes the screen only in the cases its handling marks.
  if (message.message != kWmTimer) timing_.ForgetQuiet();
  if (IsInputOrWindowChange(message.message)) BeforeInputOrWindowChange();
  switch (message.message) {
    case kWmMove:
      // The position of a full-screen or minimised window is not kept, so the preferred place
      // stays the last one the player saw in windowed mode.
      if (screen_.windowed && mainWindow_ && !mainWindow_->IsMinimized()) {
        const WindowRect placement = mainWindow_->Placement();
        screen_.preferredX = placement.x;
        screen_.preferredY = placement.y;
      }
      return;
    case kWmSize: {
      if (shuttingDown) return;
      const bool nowMinimised = message.wParam == kSizeMinimized;
      // Only a change mutes or unmutes, so the automatic mutes stay paired: a second minimise
      // message in a row adds no second mute.
      if (nowMinimised != minimised_) {
        minimised_ = nowMinimised;
        if (volumes_.muteWhileInactive) {
          if (minimised_) {
            MuteSound(true);
          } else {
            UnmuteSound(true);
          }
        }
        if (!minimised_) widgetManager->InvalidateTree();
      }
      ApplyFocusState();
      // The argument is the wanted windowed state, so false asks for full screen.
      if (message.wParam == kSizeMaximized) ChangeScreenMode(false);
      return;
    }
    case kWmSysColorChange:
    case kWmDisplayChange:
      widgetManager->SystemColoursChangedTree();
      widgetManager->InvalidateTree();
      return;
    case kWmActivateApp:
      if (crashed || shuttingDown) return;
      ApplyFocusState();
      if (active && !screen_.windowed) widgetManager->InvalidateTree();
      if (urlOpenInProgress && !active) OnUrlOpened(openedUrl_);
      return;
    case kWmKeyDown:
    case kWmSysKeyDown:
      // Input is stamped with the last timer tick, not a new clock reading; CheckIdlePause hands
      // this stamp to the idle check.
      timing_.lastInputTick = timing_.lastTimerTick;
      // Alt+Enter switches between window and full screen, except where the mode was forced at the
      // start or fell back to a window; then it goes on as an ordinary key. The key state is
      // cleared after the switch so that Alt does not stay marked as held.
      if (message.message == kWmSysKeyDown && message.wParam == kVkReturn && !screen_.forcedFullScreen &&
          !screen_.fellBackToWindowed) {
        ChangeScreenMode(!screen_.windowed);
        ClearKeyState();
        return;
      }
      // The widget manager's table is asked and not ctrlHeld, which follows arriving messages and
      // may have moved on while this one waited in the queue.
      if (message.wParam == 'D' && widgetManager->keyTable[kVkControl] && widgetManager->keyTable[kVkMenu]) {
        developerKeys = !developerKeys;
      }
      if (developerKeys && HandleDebugKey(static_cast<int>(message.wParam))) return;
      widgetManager->KeyPressed(static_cast<int>(message.wParam));
      return;
    case kWmKeyUp:
    case kWmSysKeyUp:
      timing_.lastInputTick = timing_.lastTimerTick;
      widgetManager->KeyReleased(static_cast<int>(message.wParam));
      return;
    case kWmChar:
      timing_.lastInputTick = timing_.lastTimerTick;
      widgetManager->CharTyped(static_cast<wchar_t>(message.wParam));
      return;
    case kWmTimer: {
      if (crashed || !inMainLoop) return;
      const std::uint32_t now = ClockNow();
      // A tick 700 ms after the last one counts as a gap and restarts the settling time. The
      // differences are unsigned, so they stay right when the millisecond counter wraps round.
      if (now - timing_.lastTimerTick > kTimerGapMs) timing_.timerResumeTick = now;
      timing_.lastTimerTick = now;
      // Losing the activation soon after asking for a page means the browser came up.
      if (urlOpenInProgress && now - timing_.timerResumeTick > kUrlSettleMs) {
        // For a page asked for at 10000 with no recent gap, a tick at 18001 with the window
        // inactive reports it opened, and a tick at 22001 with the window still active reports
        // failure.
        if (now - urlOpenedTick > kUrlOpenedMs && !active) {
          timing_.ForgetQuiet();
          OnUrlOpened(openedUrl_);
        } else if (now - urlOpenedTick > kUrlFailedMs && active) {
          timing_.ForgetQuiet();
          OnUrlOpenFailed(openedUrl_);
        }
      }
      const IntRect area = screen_.screenRect;
      const bool inside = mainWindow_ && mainWindow_->PointerInside(area.x + area.width, area.y + area.height);
      // Leaving the window is noticed by this poll. Entering may be noticed first by
      // HandleMouseMessage, which sets mouseInside itself, so the next tick does not record the
      // entry twice.
      if (inside != mouseInside) {
        timing_.ForgetQuiet();
        if (demo_.recording && !shuttingDown)
          WriteDemoRecordHeader(false, inside ? kDemoPointerEntered : kDemoPointerLeft);
        if (!inside) widgetManager->PointerExited(widgetManager->lastPointerX, widgetManager->lastPointerY);
        mouseInside = inside;
        ApplyCursor();
      }
      return;
    }
    case kWmMouseWheel:
      // The turn is the signed upper half of wParam: 0xFF880000 gives 0xFF88, which is -120.
      // Without the cast to 16 bits a backward turn would look like a large forward one.
      widgetManager->WheelTurned(static_cast<std::int16_t>((message.wParam >> 16) & 0xFFFF) / kWheelDelta);
      return;
    default:
      if (message.message >= kWmMouseMove && message.message <= kWmMButtonUp) HandleMouseMessage(message);
      return;
  }
}

void LumoAppBase::HandleMouseMessage(const WindowMessage& message) {
  if (crashed) return;
  int x = PointX(message.lParam);
  int y = PointY(message.lParam);
  // The point is mapped before anything uses it, and the move is reported before a button, so the
  // widgets know where the pointer is when the press or release reaches them.
  widgetManager->MapPointer(x, y);
  timing_.lastInputTick = timing_.lastTimerTick;
  widgetManager->PointerMoved(x, y);
  if (!mouseInside) {
    if (demo_.recording && !shuttingDown) WriteDemoRecordHeader(false, kDemoPointerEntered);
    mouseInside = true;
    ApplyCursor();
  }
  bool down = false;
  int clickCode = 0;
  if (!MouseButtonOf(message.message, down, clickCode)) return;
  if (down) {
    // The capture keeps messages coming when the pointer is dragged outside the window, so the
    // release is not missed.
    if (mainWindow_) mainWindow_->CaptureMouse(true);
    widgetManager->PointerButtonDown(x, y, clickCode);
    return;
  }
  // The capture goes once no other button is held.
  const int buttonBit = clickCode == 1    ? WidgetManager::kLeftButtonBit
                        : clickCode == -1 ? WidgetManager::kRightButtonBit
                                          : WidgetManager::kMiddleButtonBit;
  // PointerButtonUp has not run yet, so the released button's own bit is masked out before asking
  // whether others are held.
  if ((widgetManager->buttonsHeld & ~buttonBit) == 0 && mainWindow_) mainWindow_->CaptureMouse(false);
  widgetManager->PointerButtonUp(x, y, clickCode);
}

// Gives the press or release and its click code: 1 left, -1 right, 3 middle, with 2 and -2 for
// double clicks. For a message not in the table, such as a plain move, it returns false and leaves
// both outputs alone.
bool LumoAppBase::MouseButtonOf(std::uint32_t message, bool& down, int& clickCode) {
  struct Button {
    std::uint32_t message;
    bool down;
    int clickCode;
  };
  static constexpr Button kButtons[] = {
      {kWmLButtonDown, true, 1}, {kWmLButtonDblClk, true, 2}, {kWmRButtonDown, true, -1}, {kWmRButtonDblClk, true, -2},
      {kWmMButtonDown, true, 3}, {kWmLButtonUp, false, 1},    {kWmRButtonUp, false, -1},  {kWmMButtonUp, false, 3},
  };
  for (const Button& button : kButtons) {
    if (button.message != message) continue;
    down = button.down;
    clickCode = button.clickCode;
    return true;
  }
  return false;
}

void LumoAppBase::ApplyFocusState() {
  // The program has the focus only when it is active and not minimised. Size and activation
  // messages both lead here, and the comparison with focusApplied_ makes the gain or loss take
  // effect once however many of them arrive.
  const bool focus = active && !minimised_;
  if (focus == focusApplied_) return;
  focusApplied_ = focus;
  if (focus) {
    if (volumes_.muteWhileInactive) UnmuteSound(true);
    widgetManager->AppFocusGained();
    OnFocusGained();
  } else {
    if (volumes_.muteWhileInactive) MuteSound(true);
    widgetManager->AppFocusLost();
    OnFocusLost();
    // Button releases may go to another window from now on, so the capture and the held buttons
    // are let go here.
    if (mainWindow_) mainWindow_->CaptureMouse(false);
    widgetManager->ReleaseHeldButtons();
  }
}

// Clears the widget manager's key table together with the modifier flags, so that the two views of
// the keyboard agree.
void LumoAppBase::ClearKeyState() {
  widgetManager->keyTable.fill(false);
  ctrlHeld = false;
  altHeld_ = false;
  shiftHeld_ = false;
}

ScreensaverFilter::Verdict LumoAppBase::FilterScreensaverMessage(const WindowMessage& message) {
  return screensaverFilter_.Filter(message);
}

void LumoAppBase::CheckIdlePause(std::uint32_t now) {
  // The idle pause applies only to a framed window outside screensaver mode. When the check
  // reports true, the whole tree is drawn again.
  if (screensaverMode || !screen_.framedWindow) return;
  if (idlePause_.Check(now, timing_.lastInputTick)) widgetManager->InvalidateTree();
}

}  // namespace Lumo
