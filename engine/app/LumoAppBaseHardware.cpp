// What the application makes of the hardware tester: its verdicts, the stored choice that new
// results make void, and the choice kept at exit.
#include "engine/app/LumoAppBase.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/DDInterface.h"
#include "platform/Desktop.h"

namespace Lumo {

bool LumoAppBase::HardwareRenderingSupported() const {
  const D3DTester* tester = display_ ? display_->Tester() : nullptr;
  return tester && tester->FailureReason().empty();
}

bool LumoAppBase::HardwareRenderingRecommended() const {
  const D3DTester* tester = display_ ? display_->Tester() : nullptr;
  return tester && tester->FailureReason().empty() && tester->Warning().empty();
}

void LumoAppBase::ForgetChoiceAfterNewHardwareTest() {
  const D3DTester* tester = display_ ? display_->Tester() : nullptr;
  if (tester && tester->NewResults()) DeleteRegistryValue(L"Is3D");
}

// A 3-D choice made this run is kept for the next one; where the tester did not recommend 3-D
// and the user never chose, the user confirms it first. A run whose 3-D frames could not
// start lets the user turn 3-D off for the next one. A question left unanswered (nobody could
// be asked) keeps nothing.
void LumoAppBase::KeepHardwareChoice() {
  if (!display_) return;
  if (screen_.hardwareSwitchedThisRun && ConfirmedSwitchedHardware()) return;
  if (display_->Renderer3D().SceneFailed() && !screensaverMode &&
      AskAboutHardware("HARDWARE_ACCEL_NOT_WORKING",
                       L"Hardware Acceleration may not have been working correctly during this session.\r\n"
                       L"If you noticed graphics problems, you may want to turn off Hardware Acceleration.\r\n"
                       L"Would you like to keep Hardware Acceleration switched on?") == Platform::kIdNo) {
    StoreHardwareChoice(false);
  }
}

bool LumoAppBase::ConfirmedSwitchedHardware() {
  bool stored = false;
  if (ReadRegistryBoolean("Is3D", stored) || HardwareRenderingRecommended()) {
    StoreHardwareChoice(display_->Is3D());
    return false;
  }
  // Switched off again: nothing to keep.
  if (!display_->Is3D()) return false;
  const int answer = AskAboutHardware("HARDWARE_ACCEL_SWITCHED_ON",
                                      L"Hardware Acceleration was switched on during this session.\r\n"
                                      L"If this resulted in slower performance, it should be switched off.\r\n"
                                      L"Would you like to keep Hardware Acceleration switched on?");
  if (answer == Platform::kIdYes) {
    StoreHardwareChoice(true);
  } else if (answer == Platform::kIdNo) {
    display_->Set3D(false);
  }
  return true;
}

int LumoAppBase::AskAboutHardware(const char* textId, const wchar_t* text) {
  // Whoever asked for the end from outside (a service manager, a session that logs out) waits
  // for no answer: the question goes unanswered, as one that cannot be shown does.
  if (endAskedFromOutside_) return 0;
  // The window is hidden by now: the desktop's own box, owned by nothing.
  const std::wstring caption =
      WidenString(titlePrefix_) + L" " + LookupTextOr("HARDWARE_ACCEL_CONFIRMATION", L"Hardware Acceleration Confirmation");
  return Platform::ShowMessageBox(EncodeUtf8(LookupTextOr(textId, text)), EncodeUtf8(caption),
                                  Platform::kMbYesNo | Platform::kMbIconQuestion);
}

void LumoAppBase::StoreHardwareChoice(bool on) {
  const std::int32_t value = on ? 1 : 0;
  WriteRegistryValue("Is3D", Platform::SettingType::kDword, &value, sizeof(value));
}

}  // namespace Lumo
