#include <memory>
#include <utility>

#include "engine/widgets/Checkbox.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/Shadow.h"
#include "game/app/DialogId.h"
#include "game/app/GameContext.h"
#include "game/app/HighScoreTable.h"
#include "game/app/LocaleStrings.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/play/BoardWidjet.h"
#include "game/play/PlayState.h"
#include "game/screens/DialogOpening.h"
#include "game/screens/FlyMessage.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/GameMenuWidjet.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/LevelCompleteWidget.h"

namespace Lumo {
namespace {

std::wstring Localised(const std::string& key) { return LocaleStrings::Get().Lookup(key); }

// A dialog whose file did not give it the id the screen answers to is not the dialog the
// screen knows (the file is missing or damaged): it is not shown.
bool IsDialogOf(const FlyWidget_t& dialog, int expectedId) { return dialog.id == expectedId; }

// Hands a dialog that does not take the keyboard to the application, which owns it from
// then on; without an application it is deleted.
template <class DialogType>
void Attach(std::unique_ptr<DialogType> dialog) {
  if (GameContext::Current().AttachDialog(dialog.get())) dialog.release();
}

}  // namespace

void BoardWidjet_t::OnNoMoreMoves() {
  UserProfiles::Get().ClearLevelInProgressAndSave();
  ShowFlyMessage("NoMoreMoves", DialogId::kPlayFlyMessage);
}

void BoardWidjet_t::ShowOneParaLeftDialog() {
  GameContext& game = GameContext::Current();
  const ModeProgress* progress = Progress();
  if (game.FindDialog(DialogId::kOnePairLeft) || (progress && progress->onePairDontShow)) return;
  auto dialog = std::make_unique<FlyWidget_t>(kOnePairLeftFile, 0, true);
  // Without its dialog the player still has the shuffle button.
  if (!IsDialogOf(*dialog, DialogId::kOnePairLeft)) return;
  if (UIDescription_t* description = dialog->GetUIDescription()) {
    if (auto* message = dynamic_cast<HyperlinkWidget*>(description->FindControl("Message1"))) {
      message->label = Localised("OneParaLeftShuffle");
    }
  }
  if (OpenThroughApplication(std::move(dialog), this)) ++pauseCount_;
}

void BoardWidjet_t::ShowLoseDialog() {
  ReleasePauseHold();
  CloseHelpPage();
  effects_.DeleteToolCursor();
  auto dialog = std::make_unique<FlyWidget_t>(kLoseDialogFile, 0, true);
  // Without its dialog the lost level still ends: the player goes to the main menu.
  if (!IsDialogOf(*dialog, DialogId::kLose)) {
    OnDialogButtonClicked(DialogId::kLose, kLoseMainMenuButtonId);
    return;
  }
  const bool noOtherBoard = !Adventure() || UserProfiles::Get().IsLastLevelOfStage();
  if (UIDescription_t* description = dialog->GetUIDescription()) {
    if (Widget* newBoard = description->FindControl("ReplayNewBoard"); newBoard && noOtherBoard) {
      newBoard->SetShown(false);
    }
  }
  OpenThroughApplication(std::move(dialog), this);
}

void BoardWidjet_t::ShowFlyMessage(const std::string& key, int dialogId) {
  ShowShadow(kMessageShadowAlpha);
  auto message = std::make_unique<FlyMessage>(kFlyMessageFile, Localised(key));
  message->id = dialogId;
  message->dialogListener = this;
  Attach(std::move(message));
}

void BoardWidjet_t::CloseHelpPage() {
  GameContext& game = GameContext::Current();
  if (game.FindDialog(DialogId::kHelp)) game.CloseDialog(DialogId::kHelp);
}

void BoardWidjet_t::OpenGameMenu() {
  auto menu = std::make_unique<GameMenuWidjet_t>(kGameMenuFile);
  // Without its menu the board plays on.
  if (!IsDialogOf(*menu, DialogId::kInGameMenu)) return;
  if (!OpenThroughApplication(std::move(menu), this)) return;
  // The menu takes over an open help page's hold on the board.
  ReleasePauseHold();
  CloseHelpPage();
  ShowShadow(kMessageShadowAlpha);
  ++pauseCount_;
  if (Layout_t* layout = CurrentLayout()) layout->StartFade(Layout_t::kFadingOut);
}

void BoardWidjet_t::ShowLevelCompleteDialog() {
  auto dialog = std::make_unique<LevelCompleteWidget_t>(kLevelCompleteFile, levelResult_);
  // Without its dialog the cleared level still ends: as if "Ok" had been pressed.
  if (!IsDialogOf(*dialog, DialogId::kLevelComplete)) {
    OnDialogButtonClicked(DialogId::kLevelComplete, LevelCompleteWidget_t::kClosedAnswer);
    return;
  }
  if (HyperlinkWidget* level = dialog->LevelLabel(); level && levelNameLabel_) level->label = levelNameLabel_->label;
  dialog->SetFlags(advanceResult_ == 2);
  OpenThroughApplication(std::move(dialog), this);
}

void BoardWidjet_t::OnDialogButtonClicked(int dialogId, int buttonId) {
  GameContext& game = GameContext::Current();
  switch (dialogId) {
    case DialogId::kPlayFlyMessage:
      ShowLoseDialog();
      break;
    case kTryMoreAnswerId:
      ShowFlyMessage("TryMore", DialogId::kPlayFlyMessageOther);
      break;
    case kQuietAnswerId:
      break;
    case DialogId::kLevelComplete:
      OnLevelCompleteAnswered();
      break;
    case DialogId::kPlayFlyMessageOther:
      counter_ = 0;
      FadeShadowOut();
      state_ = PlayState::kLeavingForMap;
      break;
    case DialogId::kInGameMenu:
      OnGameMenuClosed(buttonId);
      break;
    case DialogId::kOnePairLeft:
      if (auto* flyDialog = dynamic_cast<FlyWidget_t*>(game.FindDialog(DialogId::kOnePairLeft))) {
        UIDescription_t* description = flyDialog->GetUIDescription();
        auto* dontShow = description ? dynamic_cast<Checkbox*>(description->FindControl("DontShow")) : nullptr;
        if (ModeProgress* progress = Progress(); dontShow && progress) progress->onePairDontShow = dontShow->checked;
      }
      ReleasePauseHold();
      break;
    case DialogId::kPause:
      SetPaused(false);
      break;
    case DialogId::kHighScores:
      counter_ = 0;
      FadeShadowOut();
      LeaveFor(Transition::kPlayToMain);
      break;
    case DialogId::kLose:
      OnLoseAnswered(buttonId);
      break;
    case DialogId::kHelp:
      ReleasePauseHold();
      break;
    case DialogId::kLevelName:
      StartAppearing();
      break;
    case DialogId::kGameOver:
      OnHighScoreEntry();
      break;
    default:
      game.CloseTipDialog(false);
      break;
  }
  game.CloseDialog(dialogId);
  // The focus comes back from the closed dialog; a dialog the answer opened keeps it.
  if (Manager() && !Manager()->FocusWidget()) Manager()->MoveFocusTo(this);
}

void BoardWidjet_t::OnLevelCompleteAnswered() {
  GameContext& game = GameContext::Current();
  UserProfiles& profiles = UserProfiles::Get();
  game.FadeOutEffectSounds();
  counter_ = 0;
  tallyDone_ = false;
  if (!Adventure()) {
    game.CloseDialog(DialogId::kLevelComplete);
    LeaveFor(Transition::kPlayToSimple);
    return;
  }
  switch (advanceResult_) {
    case 0:
      FadeShadowOut();
      state_ = PlayState::kLeavingForMap;
      PlayCue("StageComplete");
      break;
    case 1:
      state_ = PlayState::kNextLevel;
      FadeShadowOut();
      if (!StartLevel(true)) {
        LeaveAfterBadLevel();
      } else if (state_ != PlayState::kIntroFading) {
        ShowLevelName();
      }
      break;
    default: {
      ++globalLevelIndex_;
      profiles.ClearGameInProgress();
      const int rank = EnterHighScoreTable();
      profiles.Save();
      counter_ = 0;
      FadeShadowOut();
      game.SetHighScoreShowFlag(rank != -1);
      LeaveFor(Transition::kPlayToGameOver);
      state_ = PlayState::kCampaignOver;
      break;
    }
  }
}

void BoardWidjet_t::OnLoseAnswered(int buttonId) {
  switch (buttonId) {
    case kLoseNewBoardButtonId:
      UserProfiles::Get().PostponeCurrentLevel();
      ReplayLevel();
      break;
    case kLoseReplayButtonId:
      ReplayLevel();
      break;
    case kLoseMainMenuButtonId:
      UserProfiles::Get().Save();
      LeaveFor(Transition::kPlayToMain);
      break;
    default:
      break;
  }
  FadeShadowOut();
}

void BoardWidjet_t::OnGameMenuClosed(int buttonId) {
  GameContext& game = GameContext::Current();
  overlayAnimation_.Kill();
  UpdateControls();
  SetCustomPointer();
  ReleasePauseHold();
  if (Layout_t* layout = CurrentLayout()) layout->StartFade(Layout_t::kFadingIn);
  FadeShadowOut();
  if (const auto* menu = dynamic_cast<const GameMenuWidjet_t*>(game.FindDialog(DialogId::kInGameMenu))) {
    if (menu->ToMainMenu()) {
      LeaveFor(Transition::kPlayToMain);
    } else if (menu->ToSimpleScreen()) {
      LeaveFor(Transition::kPlayToSimple);
    }
  }
  if (buttonId == GameMenuWidjet_t::kReplayButtonId) ReplayLevel();
}

void BoardWidjet_t::OnHighScoreEntry() {
  GameContext& game = GameContext::Current();
  const int rank = EnterHighScoreTable();
  counter_ = 0;
  FadeShadowOut();
  if (rank == -1) {
    LeaveFor(Transition::kPlayToMain);
    return;
  }
  auto highScores = std::make_unique<HighScoresDialog>(rank);
  highScores->screenParameters[0] = 1;
  const IntPoint frame = game.FrameSize();
  highScores->SetBounds(0, 0, frame.x, frame.y);
  highScores->dialogListener = this;
  highScores->OnScreenShown();
  Attach(std::move(highScores));
}

int BoardWidjet_t::EnterHighScoreTable() {
  UserProfiles& profiles = UserProfiles::Get();
  const UserProfile* player = profiles.UserAt(profiles.CurrentUserIndex());
  const ModeProgress* progress = Progress();
  if (!player || !progress) return -1;
  return HighScoreTable::Get().Insert(player->name, progress->gameScore, progress->stageIndex, progress->levelPosition);
}

void BoardWidjet_t::ReplayLevel() {
  UserProfiles::Get().Save();
  if (!StartLevel(true)) {
    LeaveAfterBadLevel();
    return;
  }
  ShowLevelName();
}

void BoardWidjet_t::LeaveFor(int transition) {
  GameContext& game = GameContext::Current();
  state_ = PlayState::kIdle;
  counter_ = 0;
  game.FadeOutMusic();
  game.SwitchScreen(transition);
}

}  // namespace Lumo
