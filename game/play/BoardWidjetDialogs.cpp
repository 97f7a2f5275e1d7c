#include <memory>
#include <utility>

#include "engine/widgets/Checkbox.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/EffectHost.h"
#include "game/app/DialogId.h"
#include "game/app/LocaleStrings.h"
#include "game/play/BoardWidjet.h"
#include "game/screens/DialogOpening.h"
#include "game/screens/FlyMessage.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/GameMenuWidjet.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/LevelCompleteWidget.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SoundHost.h"
#include "game/screens/UiHost.h"

namespace Lumo {
namespace {

// A dialog whose file did not give it the id the screen answers to is not the dialog the
// screen knows (the file is missing or damaged): it is not shown.
bool IsDialogOf(const FlyWidget_t& dialog, int expectedId) { return dialog.id == expectedId; }

// Where the closed in-game menu sends the player.
MenuExit ExitOf(const GameMenuWidjet_t* menu) {
  // The main menu wins if both flags are set. A null menu, which a failed lookup or cast gives,
  // falls through to kStay.
  if (menu && menu->ToMainMenu()) return MenuExit::kMainMenu;
  if (menu && menu->ToSimpleScreen()) return MenuExit::kSimpleScreen;
  return MenuExit::kStay;
}

}  // namespace

void BoardWidjet_t::OnNoMoreMoves() { session_.Handle(PlayInput::NoMoreMoves{}); }

void BoardWidjet_t::ShowOneParaLeftDialog() { session_.Handle(PlayInput::OnePairLeftWanted{}); }

void BoardWidjet_t::OpenOnePairLeftDialog() {
  // Asking again while the dialog is open must not stack a second copy.
  if (services_.ui.FindDialog(DialogId::kOnePairLeft)) return;
  auto dialog = std::make_unique<FlyWidget_t>(kOnePairLeftFile, 0, true, services_);
  // Without its dialog the player still has the shuffle button.
  if (!IsDialogOf(*dialog, DialogId::kOnePairLeft)) return;
  if (UIDescription_t* description = dialog->GetUIDescription()) {
    if (auto* message = dynamic_cast<HyperlinkWidget*>(description->FindControl("Message1"))) {
      message->label = Localised("OneParaLeftShuffle");
    }
  }
  // The session is told only after the dialog really opened, so it never counts on an answer from
  // one that was not shown.
  if (OpenThroughApplication(services_.ui, std::move(dialog), this)) session_.Handle(PlayInput::OnePairLeftOpened{});
}

void BoardWidjet_t::ShowLoseDialog() { session_.Handle(PlayInput::LoseWanted{}); }

void BoardWidjet_t::OpenLoseDialog(bool newBoardOffered) {
  effects_.DeleteToolCursor();
  auto dialog = std::make_unique<FlyWidget_t>(kLoseDialogFile, 0, true, services_);
  // Without its dialog the lost level still ends: the player goes to the main menu.
  if (!IsDialogOf(*dialog, DialogId::kLose)) {
    // Going through the answer handler gives the session the same DialogAnswered input as a real
    // press. CloseDialog is then called for an id that was not opened here.
    OnDialogButtonClicked(DialogId::kLose, PlaySession::kLoseMainMenuButtonId);
    return;
  }
  if (UIDescription_t* description = dialog->GetUIDescription()) {
    // A dialog file without this control is accepted; the button is hidden only when it exists and
    // no new board is on offer.
    if (Widget* newBoard = description->FindControl("ReplayNewBoard"); newBoard && !newBoardOffered) {
      newBoard->SetShown(false);
    }
  }
  OpenThroughApplication(services_.ui, std::move(dialog), this);
}

void BoardWidjet_t::ShowFlyMessage(const std::string& key, int dialogId) {
  ShowShadow(PlaySession::kMessageShadowAlpha);
  auto message = std::make_unique<FlyMessage>(kFlyMessageFile, Localised(key), services_);
  // The id and the listener are set before Attach, because the local pointer is empty once the
  // message has been moved.
  message->id = dialogId;
  message->dialogListener = this;
  Attach(std::move(message));
}

void BoardWidjet_t::OpenPauseDialog() {
  OpenThroughApplication(services_.ui, std::make_unique<PauseDialog>(kPauseDialogFile, services_), this);
}

void BoardWidjet_t::CloseHelpPage() {
  UiHost& ui = services_.ui;
  if (ui.FindDialog(DialogId::kHelp)) ui.CloseDialog(DialogId::kHelp);
}

void BoardWidjet_t::OpenGameMenu() {
  auto menu = std::make_unique<GameMenuWidjet_t>(kGameMenuFile, services_);
  // Without its menu the board plays on.
  if (!IsDialogOf(*menu, DialogId::kInGameMenu)) return;
  // MenuOpened goes out only after a successful opening; otherwise the session would wait for a
  // MenuClosed that nobody sends.
  if (!OpenThroughApplication(services_.ui, std::move(menu), this)) return;
  session_.Handle(PlayInput::MenuOpened{});
}

void BoardWidjet_t::ShowLevelCompleteDialog(const std::array<int, 5>& levelResult, bool campaignComplete) {
  auto dialog = std::make_unique<LevelCompleteWidget_t>(kLevelCompleteFile, levelResult, services_);
  // Without its dialog the cleared level still ends: as if "Ok" had been pressed.
  if (!IsDialogOf(*dialog, DialogId::kLevelComplete)) {
    OnDialogButtonClicked(DialogId::kLevelComplete, LevelCompleteWidget_t::kClosedAnswer);
    return;
  }
  // The text is copied from the display's label, so the dialog shows the same name, including the
  // fallback StartLevel puts there for an empty one.
  if (HyperlinkWidget* level = dialog->LevelLabel(); level && levelNameLabel_) level->label = levelNameLabel_->label;
  dialog->SetFlags(campaignComplete);
  OpenThroughApplication(services_.ui, std::move(dialog), this);
}

// Three kinds of answer reach the session: the game menu adds where the player wants to go, the
// one-pair dialog adds its checkbox, and other dialogs pass just their id and button.
void BoardWidjet_t::OnDialogButtonClicked(int dialogId, int buttonId) {
  UiHost& ui = services_.ui;
  if (dialogId == DialogId::kInGameMenu) {
    session_.Handle(PlayInput::MenuClosed{
        buttonId, ExitOf(dynamic_cast<const GameMenuWidjet_t*>(ui.FindDialog(DialogId::kInGameMenu)))});
  } else if (dialogId == DialogId::kOnePairLeft) {
    PlayInput::OnePairLeftClosed closed;
    if (auto* flyDialog = dynamic_cast<FlyWidget_t*>(ui.FindDialog(DialogId::kOnePairLeft))) {
      UIDescription_t* description = flyDialog->GetUIDescription();
      // Without the dialog, its description or the checkbox, turnedOff keeps its default value.
      if (auto* dontShow = description ? dynamic_cast<Checkbox*>(description->FindControl("DontShow")) : nullptr) {
        closed.turnedOff = dontShow->checked;
      }
    }
    session_.Handle(closed);
  } else {
    session_.Handle(PlayInput::DialogAnswered{dialogId, buttonId});
  }
  // Closing comes after the branches above, which still look into the dialog through FindDialog.
  // It also comes after the session's handling, so an answer may already have opened another
  // dialog by now.
  ui.CloseDialog(dialogId);
  // The focus comes back from the closed dialog; a dialog the answer opened keeps it.
  if (Manager() && !Manager()->FocusWidget()) Manager()->MoveFocusTo(this);
}

void BoardWidjet_t::ShowHighScores(int rank) {
  auto highScores = std::make_unique<HighScoresDialog>(rank, services_);
  highScores->screenParameters[0] = 1;
  const IntPoint frame = services_.effects.FrameSize();
  highScores->SetBounds(0, 0, frame.x, frame.y);
  highScores->dialogListener = this;
  // The parameter, bounds and listener are in place before the widget is told it is shown, and
  // ownership passes on only afterwards.
  highScores->OnScreenShown();
  Attach(std::move(highScores));
}

void BoardWidjet_t::LeaveFor(int transition) {
  services_.sound.FadeOutMusic();
  services_.flow.SwitchScreen(transition);
}

}  // namespace Lumo
