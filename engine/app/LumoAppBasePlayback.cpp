// What the viewer of a played demo steers: the playback keys and the two playback dialogs.
#include <memory>

#include "engine/app/DemoJumpDialog.h"
#include "engine/app/DemoMarkerListDialog.h"
#include "engine/app/LumoAppBase.h"
#include "engine/base/TextConversion.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo {

namespace {

constexpr const char* kJumpTimeValue = "DemoJumpTime";
// The most of the stored jump time the dialog reads.
constexpr std::size_t kLongestStoredJumpTime = 1000;

}  // namespace

// Returns true when the key was a playback key and false when the caller may still use it. Jump
// keys only set a target in demo_. With a frameTime of 10, '4' aims 120000 / 10 = 12000 updates
// before the recorded end.
bool LumoAppBase::HandlePlaybackKey(wchar_t key) {
  const std::int64_t length = demo_.stream.recordedLength;
  // The target some milliseconds of play before the end of the demo.
  const auto beforeEnd = [&](int milliseconds) {
    demo_.SetFastForwardTarget(length - milliseconds / timing_.frameTime);
  };
  switch (key) {
    case L'+':
      timing_.updateMultiplier *= 1.5;
      return true;
    case L'-':
      // Two thirds undoes one press of '+': 1.5 * 0.6667 is about 1, while '=' sets exactly 1.
      timing_.updateMultiplier *= 0.6666666666666666;
      return true;
    case L'=':
      timing_.updateMultiplier = 1.0;
      return true;
    case L'0':
      demo_.SetFastForwardTarget(length);
      return true;
    case L'4':
      beforeEnd(120000);
      return true;
    case L'5':
      beforeEnd(90000);
      return true;
    case L'6':
      beforeEnd(60000);
      return true;
    case L'7':
      beforeEnd(30000);
      return true;
    case L'8':
      beforeEnd(10000);
      return true;
    case L'9':
      beforeEnd(5000);
      return true;
    case L'M':
    case L'm':
      demo_.fastForwardToEnd = true;
      return true;
    case L'N':
    case L'n':
      // Steps a single update: the target is the one after the current count, and the flag asks
      // for that update to be drawn.
      demo_.SetFastForwardTarget(static_cast<std::int64_t>(timing_.updateCount) + 1);
      demo_.fastForwardDrawNext = true;
      return true;
    case L'P':
    case L'p':
      timing_.paused = !timing_.paused;
      timing_.Reset(ClockNow());
      return true;
    case L'L':
    case L'l':
      ShowMarkerListDialog();
      return true;
    case L'J':
    case L'j':
      ShowJumpToTimeDialog();
      return true;
    case L'S':
    case L's':
      // Music and effects toggle separately, each judged by its own volume. A volume above zero is
      // parked before it is set to 0, because the parked value is what the next press brings back.
      if (volumes_.musicVolume != 0) {
        volumes_.parkedMusicVolume = volumes_.musicVolume;
        ChangeMusicVolume(0);
      } else {
        ChangeMusicVolume(volumes_.parkedMusicVolume);
      }
      if (volumes_.effectsVolume != 0) {
        volumes_.parkedEffectsVolume = volumes_.effectsVolume;
        ChangeEffectsVolume(0);
      } else {
        ChangeEffectsVolume(volumes_.parkedEffectsVolume);
      }
      return true;
    default:
      return false;
  }
}

// Blocks until the dialog sets its finished flag or the application shuts down. The flag is taken
// by reference because it changes while the loop runs. The caller must have given the dialog its
// size: a 300 by 300 dialog on an 800 by 600 screen goes to x = 500 / 2 = 250 and y = 300 / 3 =
// 100.
void LumoAppBase::RunPlaybackDialog(Widget& dialog, const bool& finished, Widget* focus) {
  dialog.SetBounds((screen_.width - dialog.width) / 2, (screen_.height - dialog.height) / 3, dialog.width,
                   dialog.height);
  // The real input the dialog takes must not stay in the played run's key table.
  const auto keysBefore = widgetManager->keyTable;
  widgetManager->AttachChild(&dialog);
  widgetManager->PushModal(&dialog);
  if (focus) widgetManager->MoveFocusTo(focus);
  demo_.playbackDialogShown = true;
  // The dialog's own loop: the window is heard and the frame drawn, but the demo stands still.
  while (!finished && !shuttingDown) {
    PumpWindowMessages();
    DrainInputQueue(false);
    // The input just drained may have closed the dialog or begun the shutdown, so both are tested
    // again before another frame is drawn and waited for.
    if (finished || shuttingDown) break;
    DrawIfNeeded();
    clock_.Wait(static_cast<std::uint32_t>(timing_.frameTime));
  }
  demo_.playbackDialogShown = false;
  // The dialog belongs to the caller's stack frame, so the manager has to let go of it before this
  // method returns.
  widgetManager->PopModal(&dialog);
  widgetManager->DetachChild(&dialog);
  widgetManager->keyTable = keysBefore;
  // The viewer's mouse moved the pointer during the dialog; the played run goes on from the last
  // position its demo gave.
  widgetManager->PointerMoved(demo_.stream.lastPointerX, demo_.stream.lastPointerY);
  timing_.lastPresentTick = ClockNow();
}

void LumoAppBase::ShowMarkerListDialog() {
  DemoMarkerListDialog dialog(demo_.stream.markers, demo_.stream.recordedLength, timing_.updateCount,
                              timing_.frameTime);
  dialog.SetBounds(0, 0, DemoMarkerListDialog::kWidth, DemoMarkerListDialog::kHeight);
  RunPlaybackDialog(dialog, dialog.finished, nullptr);
  // Without a chosen marker the optional is empty and the fast-forward target stays as it was.
  if (dialog.chosenUpdate) demo_.SetFastForwardTarget(*dialog.chosenUpdate);
}

void LumoAppBase::ShowJumpToTimeDialog() {
  // The last time typed is kept in the settings directly: it is the viewer's, not the run's.
  std::string lastTime;
  Platform::SettingType type{};
  std::vector<std::uint8_t> stored;
  // A missing value, or one longer than the limit, counts as no stored time, and the field starts
  // empty.
  if (registry_.ReadValue(registryKey, kJumpTimeValue, type, stored) && stored.size() <= kLongestStoredJumpTime) {
    lastTime.assign(stored.begin(), stored.end());
    while (!lastTime.empty() && lastTime.back() == '\0') lastTime.pop_back();
  }
  DemoJumpDialog dialog(ToAppString(lastTime));
  dialog.SetBounds(0, 0, DemoJumpDialog::kWidth, DemoJumpDialog::kHeight);
  RunPlaybackDialog(dialog, dialog.finished, &dialog.TimeField());
  // A dialog that ends without a confirmed time neither overwrites the stored text nor moves the
  // playback.
  if (!dialog.confirmedTime) return;
  registry_.WriteValue(registryKey, kJumpTimeValue, Platform::SettingType::kText, dialog.confirmedTime->data(),
                       dialog.confirmedTime->size());
  demo_.SetFastForwardTarget(
      DemoJumpDialog::TargetFor(*dialog.confirmedTime, demo_.stream.recordedLength, timing_.frameTime));
}

}  // namespace Lumo
