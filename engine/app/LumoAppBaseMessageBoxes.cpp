#include "engine/app/LumoAppBase.h"
#include "engine/base/TextConversion.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/Desktop.h"
#include "platform/Window.h"

namespace Lumo {

int LumoAppBase::ShowMessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags) {
  if (screensaverMode) {
    LogScreensaverMessage(NarrowString(text));
    return Platform::kIdOk;
  }
  PrepareNativePopup();
  const int answer = Platform::ShowMessageBox(EncodeUtf8(text), EncodeUtf8(caption), flags);
  ResetAfterNativePopup();
  return answer;
}

int LumoAppBase::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return ShowMessageBox(WidenString(text), WidenString(caption), flags);
}

void LumoAppBase::ShowFatalError(const std::wstring& text) {
  if (screensaverMode) {
    LogScreensaverMessage(NarrowString(text));
    return;
  }
  PrepareNativePopup();
  if (!shuttingDown) {
    Platform::ShowMessageBox(EncodeUtf8(text), EncodeUtf8(LookupTextOr("FATAL_ERROR", L"FATAL ERROR")),
                             Platform::kMbOk | Platform::kMbIconError);
  }
  ResetAfterNativePopup();
}

void LumoAppBase::ShowFatalError(const std::string& text) { ShowFatalError(WidenString(text)); }

void LumoAppBase::LogScreensaverMessage(const std::string& text) { screensaverLog_.Append(text, ClockNow()); }

// Over the full-screen window the box shows on top; input meanwhile is the box's.
void LumoAppBase::PrepareNativePopup() {
  if (!screen_.framedWindow && MainWindow()) screen_.nativePopupShown = true;
}

void LumoAppBase::ResetAfterNativePopup() {
  if (!screen_.windowed) screen_.nativePopupShown = false;
  // The time the box was up is not owed to the updates, and the key-ups and button-ups it
  // swallowed must not leave anything held.
  timing_.lastTimingTick = ClockNow();
  timing_.timeBank = 0.0;
  widgetManager->keyTable.fill(false);
  ctrlHeld = false;
  altHeld_ = false;
  if (widgetManager->buttonsOnPressedWidget != 0) {
    widgetManager->ReleaseHeldButtons();
    if (MainWindow()) MainWindow()->CaptureMouse(false);
  }
}

}  // namespace Lumo
