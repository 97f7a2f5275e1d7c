#include <algorithm>

#include "fx/BoardAppearEffect2.h"
#include "fx/Shadow.h"
#include "game/app/GameContext.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/play/BoardWidjet.h"
#include "game/play/ButtonHint.h"
#include "game/play/PlayState.h"

namespace Lumo {
namespace {

// The saved time of the progress block follows the clock once a second.
constexpr int kSaveTimeEvery = 100;

}  // namespace

void BoardWidjet_t::Tick() {
  BaseDialogWidget::Tick();
  GameContext& game = GameContext::Current();
  if (leaveForMenu_) {
    leaveForMenu_ = false;
    game.ShowErrorMessage(levelError_);
    game.FadeOutMusic();
    game.SwitchScreen(Transition::kPlayToMain);
    return;
  }
  if (!game.IsSongPlaying(0)) PlayNextMusic();
  if (shadow_) {
    shadow_->Update();
    if (shadow_->finished) shadow_.reset();
  }
  Layout_t* layout = CurrentLayout();
  if (layout) layout->Update();
  // Before the pause holds everything else: a paused board fades out, its markers with it.
  effects_.FadeHintMarkers(layout ? layout->fadeAlpha : 255.0f);
  if (pauseCount_ > 0) {
    hintButton_->countingOn = false;
    return;
  }
  if (state_ != PlayState::kIdle) counter_ += tickStep_;
  fader_.Update();

  switch (state_) {
    case PlayState::kTilesAppear:
      if (Adventure() && displayedTime_ < time_) {
        displayedTime_ = std::min(displayedTime_ + kTimeFillStep, time_);
        UpdateTimeLabel(displayedTime_);
      }
      if (appear_) {
        appear_->Update();
        if (appearFinished_) OnAppearFinished();
      }
      break;
    case PlayState::kIdle:
      counter_ = 0;
      break;
    case PlayState::kPlaying:
    case PlayState::kNextLevel:
      StepPlaying();
      break;
    case PlayState::kLevelCompleteTally:
      StepTally();
      break;
    case PlayState::kIntro:
      if (counter_ == kLevelNameAtUpdate) {
        ShowLevelName();
        if (shadow_) shadow_->StartFadeOut();
      }
      break;
    case PlayState::kFirstMiniGame... PlayState::kLastMiniGame:
      StepMiniGame();
      break;
    case PlayState::kLeavingForMap:
      if (counter_ == kLeaveForMapAtUpdate) {
        state_ = PlayState::kIdle;
        game.FadeOutEffectSounds();
        game.FadeOutMusic();
        game.SwitchScreen(Transition::kPlayToMap);
      }
      break;
    default:
      break;
  }

  topPanel_.Update();
  bottomPanel_.Update();
  effects_.Update();
  stuffValue_.Update();
  UpdateControls();
  if (!game.FractionalUpdatesOn()) TickFraction(1.0f);
}

void BoardWidjet_t::StepPlaying() {
  UpdateTimeLabel(time_);
  if (ModeProgress* progress = Progress(); progress && counter_ % kSaveTimeEvery == 0) {
    progress->savedLevelTime = time_;
  }
  if (showPartnersCountdown_ > 0) --showPartnersCountdown_;
  if (!appear_) ShowCounters();
  if (time_ > 0 && !timerFrozen_) time_ += timeStep_;
  effects_.StepToolCursor();
  const ModeProgress* progress = Progress();
  if (time_ <= 0 && progress && progress->levelInProgress) OnTimeUp();
}

}  // namespace Lumo
