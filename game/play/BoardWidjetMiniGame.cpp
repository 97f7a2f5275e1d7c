/*
 * Runs a level's mini-game inside the board's screen, from the end of the intro pages to the
 * return of the board. Buttons, finished fades and the game's own end become inputs to session_,
 * and ShowMiniGameEvent carries out the events that come back. There are two routes: one swaps
 * board and game directly, the other hides each change behind backShadow_, as the factory's
 * UsesTransition decides. StepMiniGame drives the timed states, and the pointer functions pass
 * input on to the game.
 */
#include <string>

#include "engine/widgets/HyperlinkWidget.h"
#include "fx/EffectHost.h"
#include "game/app/Stage.h"
#include "game/app/UserProfiles.h"
#include "game/board/MiniGameFactory.h"
#include "game/play/BoardWidjet.h"
#include "game/play/ButtonHint.h"
#include "game/play/PlayState.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIDescription.h"

namespace Lumo {
namespace {

constexpr float kHudOutUpdates = 50.0f;
constexpr float kHudOutFromAlpha = 255.0f;
constexpr float kHudBackUpdates = 200.0f;
constexpr float kHudBackFromAlpha = 1.0f;
constexpr float kDimmedAlpha = 255.0f;
constexpr float kDimmingStep = 2.0f;

void ShowControl(Widget* widget, bool shown) {
  if (widget) widget->SetShown(shown);
}

// The dimming over the window rises (again) to black; a new one starts from clear.
void RaiseShadow(std::unique_ptr<BackShadow>& shadow, EffectHost& host) {
  if (!shadow) shadow = std::make_unique<BackShadow>(host);
  shadow->maximum = kDimmedAlpha;
  shadow->step = kDimmingStep;
  // A shadow kept from an earlier run may still be marked finished, and StepShadow could then
  // report the end of this run too early.
  shadow->finished = false;
}

// Steps the dimming; true once it has nothing left to do (also when there is none).
bool StepShadow(BackShadow* shadow) {
  if (!shadow) return true;
  shadow->Update();
  return shadow->finished;
}

}  // namespace

Widget* BoardWidjet_t::SkipGameButton() const { return description_->FindControl("SkipGame"); }

Widget* BoardWidjet_t::SkipDialogButton() const { return description_->FindControl("SkipDialog"); }

void BoardWidjet_t::OnPagesFinished() {
  UserProfiles& profiles = services_.profiles;
  // A level without an item of its own finds nothing.
  if (const std::string item = stage_ ? stage_->ItemNameForKey(std::to_string(levelPosition_)) : std::string();
      !item.empty()) {
    profiles.AddFoundItem(item);
  }
  profiles.Save();
  ShowControl(SkipDialogButton(), false);
  // An id of -1 means that the level has no mini-game; the && below then keeps the factory from
  // being asked about it.
  const bool miniGame = miniGameId_ != -1;
  session_.Handle(PlayInput::PagesFinished{miniGame, miniGame && gMiniGameFactory.UsesTransition(miniGameId_)});
}

// A game already marked as started does not make the player read the intro again: the HUD goes out
// with a length of 1 instead of 50, and the level goes on as if the pages had just ended.
void BoardWidjet_t::ResumeStartedMiniGame() {
  if (miniGameId_ == -1 || !services_.profiles.IsMiniGameStarted(miniGameId_)) return;
  FadeHudOut(1.0f, kHudOutFromAlpha);
  OnPagesFinished();
}

void BoardWidjet_t::CreateMiniGame() {
  miniGame_ = gMiniGameFactory.Create(miniGameId_);
  UserProfiles& profiles = services_.profiles;
  // Marked and saved before the game is played, so that ResumeStartedMiniGame finds the mark if
  // the player leaves midway.
  profiles.MarkMiniGameStarted(miniGameId_);
  profiles.Save();
  if (!miniGame_) {
    // The game has none of that id: it is over before it began, and the level follows.
    OnMiniGameEnded();
    return;
  }
  miniGame_->listener = this;
}

// The done mark is saved before the session moves on. This also runs from CreateMiniGame when the
// factory returns nothing, so it must not rely on miniGame_ being set.
void BoardWidjet_t::OnMiniGameEnded() {
  UserProfiles& profiles = services_.profiles;
  profiles.MarkMiniGameDone(miniGameId_);
  profiles.Save();
  session_.Handle(PlayInput::MiniGameEnded{gMiniGameFactory.UsesTransition(miniGameId_)});
}

void BoardWidjet_t::ShowMiniGameEvent(const PlayEventVariant& event) {
  if (std::holds_alternative<PlayEvent::MiniGameDimming>(event)) {
    miniGame_.reset();
    FadeHudOut(kHudOutUpdates, kHudOutFromAlpha);
    // Dropped first so that RaiseShadow builds a new shadow that starts from clear instead of
    // carrying on with an old one.
    backShadow_.reset();
    RaiseShadow(backShadow_, services_.effects);
  } else if (const auto* started = std::get_if<PlayEvent::MiniGameStarted>(&event)) {
    // On the dimming route the MiniGameDimming event has already dropped the old game and sent the
    // HUD out.
    if (!started->afterDimming) {
      miniGame_.reset();
      FadeHudOut(kHudOutUpdates, kHudOutFromAlpha);
    }
    ShowTools(false);
    ShowControl(SkipGameButton(), true);
    if (started->afterDimming) {
      hintButton_->SetShown(true);
      if (backShadow_) backShadow_->StartFadeOut();
    }
    CreateMiniGame();
    // Tested again because CreateMiniGame can leave miniGame_ empty.
    if (started->afterDimming && miniGame_) miniGame_->Start();
  } else if (const auto* ended = std::get_if<PlayEvent::MiniGameEnded>(&event)) {
    // With dimming, only the shadow starts here. The game stays drawn beneath it until
    // DimmingCleared finishes the game, and BoardReturned later brings the HUD back.
    if (ended->dimming) {
      RaiseShadow(backShadow_, services_.effects);
      return;
    }
    FadeHudIn(true, kHudBackUpdates, kHudBackFromAlpha);
    ShowTools(true);
    ShowControl(SkipGameButton(), false);
    if (miniGame_) {
      miniGame_->Finish();
      // The finished game object is kept, so this flag is what hands the hint button back to the
      // board and lets the panels be drawn again.
      miniGame_->finished = true;
    }
  } else if (std::holds_alternative<PlayEvent::DimmingCleared>(event)) {
    if (backShadow_) backShadow_->StartFadeOut();
    if (miniGame_) {
      miniGame_->finished = true;
      miniGame_->Finish();
    }
  } else if (std::holds_alternative<PlayEvent::BoardReturned>(event)) {
    ShowControl(SkipGameButton(), false);
    hintButton_->SetShown(false);
    backShadow_.reset();
    FadeHudIn(true, kHudBackUpdates, kHudBackFromAlpha);
    for (HyperlinkWidget* label : {levelNameLabel_, gameTypeLabel_}) {
      if (label) label->StartFade(0.0f, 0.0f, 0.0f);
    }
  } else if (std::holds_alternative<PlayEvent::IntroPagesShown>(event)) {
    ShowControl(SkipDialogButton(), true);
  }
}

// The mini-game states' own pictures step: the intro's fade, the dimming of the window, the
// game itself; their ends move the session on.
void BoardWidjet_t::StepMiniGame() {
  switch (session_.State()) {
    case PlayState::kIntroFading:
      introFader_.Update();
      if (introFader_.alpha == introFader_.target) session_.Handle(PlayInput::IntroFaded{});
      break;
    case PlayState::kMiniGameRunning:
      // While the game runs, the shadow is only clearing away, so its end just frees it and sends
      // the session nothing.
      if (StepShadow(backShadow_.get())) backShadow_.reset();
      if (miniGame_) miniGame_->Update();
      break;
    case PlayState::kDimmingForGame:
    case PlayState::kDimmingAfterGame:
    case PlayState::kBoardReturning:
      // Here the shadow's end is what moves the session. StepShadow also returns true without a
      // shadow, so these states cannot get stuck waiting for one.
      if (StepShadow(backShadow_.get())) session_.Handle(PlayInput::DimmingFinished{});
      break;
    default:
      break;
  }
}

// Returns true when the press has been dealt with here, even if it had no effect, and false when
// the button is left to the caller.
bool BoardWidjet_t::OnMiniGameButton(int buttonId) {
  switch (buttonId) {
    case kSkipGameButtonId:
      if (!miniGame_) return true;
      // Set before End is called, so that whatever runs during the ending can already see that the
      // game was skipped.
      miniGame_->skipped = true;
      ShowControl(SkipGameButton(), false);
      if (hintButton_->visible) hintButton_->SetShown(false);
      host_.CloseTipDialog(false);
      miniGame_->End();
      return true;
    case kSkipDialogButtonId:
      // The state check keeps a late press from reporting the end of the pages a second time.
      if (session_.State() == PlayState::kIntroPages) OnPagesFinished();
      return true;
    case kHintButtonId:
      // A finished game leaves the hint to the board.
      if (!miniGame_ || miniGame_->finished) return false;
      PlayCue("Shuffle");
      miniGame_->Hint();
      return true;
    default:
      return false;
  }
}

bool BoardWidjet_t::MiniGameRunning() const {
  return miniGame_ && session_.State() == PlayState::kMiniGameRunning && session_.PauseCount() == 0;
}

bool BoardWidjet_t::MiniGameCoversScreen() const {
  return miniGame_ && !miniGame_->finished && miniGame_->coversScreen;
}

void BoardWidjet_t::DrawMiniGame(Graphics& graphics) {
  const PlayState state = session_.State();
  // The game is still drawn in kDimmingAfterGame, so the shadow rises over its last picture and
  // not over an empty window.
  if (miniGame_ && (state == PlayState::kMiniGameRunning || state == PlayState::kDimmingAfterGame)) {
    miniGame_->Draw(graphics);
  }
}

void BoardWidjet_t::OnClickDown(int px, int py, int clickCode) {
  BaseDialogWidget::OnClickDown(px, py, clickCode);
  // In the intro pages a press would show the rest of the current text at once.
  if (MiniGameRunning()) miniGame_->OnClickDown(px, py, clickCode);
}

void BoardWidjet_t::OnPointerDrag(int px, int py) {
  BaseDialogWidget::OnPointerDrag(px, py);
  if (MiniGameRunning()) miniGame_->OnPointerDrag(px, py);
}

void BoardWidjet_t::OnPointerEnter() {
  BaseDialogWidget::OnPointerEnter();
  // Unlike presses and drags, entering and leaving reach the game even while it is paused or not
  // running.
  if (miniGame_) miniGame_->OnPointerEnter();
}

void BoardWidjet_t::OnPointerLeave() {
  BaseDialogWidget::OnPointerLeave();
  if (miniGame_) miniGame_->OnPointerLeave();
}

}  // namespace Lumo
