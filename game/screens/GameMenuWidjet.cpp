/*
 * Turns the fly-in dialog into the in-game menu by overriding what a button does. Help, options
 * and quit open further dialogs with the menu as their listener, while continue and replay start
 * the flight out that the base class carries through. The quit dialog's choice comes back through
 * OnDialogButtonClicked, which sets a flag and sends the menu away too.
 */
#include "game/screens/GameMenuWidjet.h"

#include <memory>

#include "engine/widgets/WidgetManager.h"
#include "fx/EffectHost.h"
#include "game/app/DialogId.h"
#include "game/app/UserProfiles.h"
#include "game/screens/ButtonLayout.h"
#include "game/screens/DialogOpening.h"
#include "game/screens/GameModeHost.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UiHost.h"
#include "platform/KeyCodes.h"

namespace Lumo {

GameMenuWidjet_t::GameMenuWidjet_t(const std::string& path, const ScreenServices& services)
    : FlyWidget_t(path, DialogId::kInGameMenu, true, services) {
  // Whatever the file says: the level must not run on under the menu.
  modal = true;
  const UIDescription_t* description = GetUIDescription();
  Widget* replay = description->FindControl("Replay");
  if (replay && services_.flow.PlayScreenState() != kPlayingState) replay->SetShown(false);
  std::optional<ButtonLayout_t> layout = ButtonLayout_t::FromPoints(description, "ButtonsXY", "ButtonsWH");
  // Without both points nothing is rearranged.
  if (!layout) return;
  for (const char* name : {"Help", "Options", "Quit", "Continue", "Replay"})
    layout->Add(description->FindControl(name));
  // A hidden "Replay" keeps its slot, so the column looks the same in every state.
  layout->Arrange(true, true, false, true);
}

void GameMenuWidjet_t::Tick() {
  FlyWidget_t::Tick();
  // Runs after the base class has reported. On the next update the base puts the answer back into
  // result before it calls the listener, so the listener sees the button id and everyone else sees
  // kDoneResult.
  if (state == kDone) result = kDoneResult;
}

void GameMenuWidjet_t::OnKeyReleased(int keyCode) {
  if (keyCode == Platform::kVkEscape) OnButtonClicked(kContinueButtonId);
}

// Does not call the base version, which would send the menu away for every button.
void GameMenuWidjet_t::OnButtonClicked(int buttonId) {
  if (buttonId == -1) return;
  services_.effects.PlayCue(buttonId == 5 || buttonId == 6 ? "PrevNext" : "MouseDown", true);
  switch (buttonId) {
    case kOptionsButtonId:
      OptionsDialog::Open(services_, this);
      break;
    case kHelpButtonId:
      HelpWidget_t::Open(services_, this);
      break;
    case kQuitButtonId:
      OpenQuitDialog();
      break;
    case kContinueButtonId:
    case kReplayButtonId:
      state = kFlyingOut;
      break;
    default:
      break;
  }
  // Recorded for quit as well: when the quit dialog later sends the menu away, the menu reports 3
  // and the two flags tell which way was chosen.
  answer = buttonId;
}

void GameMenuWidjet_t::OpenQuitDialog() {
  const char* file = services_.mode.IsAdventureMode() ? kQuitFile : kQuitSimpleFile;
  // The id 0 is only a placeholder until the file's "ID" replaces it. Should it stay 0,
  // OnDialogButtonClicked closes the dialog without acting on its answer.
  OpenThroughApplication(services_.ui, std::make_unique<FlyWidget_t>(file, 0, true, services_), this);
}

void GameMenuWidjet_t::OnDialogButtonClicked(int dialogId, int buttonId) {
  // Options and help skip this block and are just closed. So is a quit answer not listed here, and
  // the menu stays where it is.
  if (dialogId == kQuitDialogId) {
    if (buttonId == kQuitShutDown) {
      services_.flow.ShutDownApp();
    } else if (buttonId == kQuitToMainMenu) {
      toMainMenu_ = true;
      state = kFlyingOut;
    } else if (buttonId == kQuitToSimpleScreen) {
      toSimpleScreen_ = true;
      state = kFlyingOut;
      services_.profiles.ClearLevelInProgressAndSave();
    }
  }
  if (Manager()) Manager()->MoveFocusTo(this);
  services_.ui.CloseDialog(dialogId);
}

}  // namespace Lumo
