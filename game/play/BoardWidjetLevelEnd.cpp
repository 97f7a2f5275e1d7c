#include <algorithm>

#include "engine/widgets/HyperlinkWidget.h"
#include "fx/RandomIntInRange.h"
#include "fx/Shadow.h"
#include "game/app/DialogId.h"
#include "game/app/GameContext.h"
#include "game/app/StageLevel.h"
#include "game/app/StageList.h"
#include "game/app/UserProfiles.h"
#include "game/play/BoardWidjet.h"
#include "game/play/ButtonHint.h"
#include "game/play/PlayScoring.h"
#include "game/play/PlayState.h"
#include "game/screens/DialogOpening.h"
#include "game/screens/PauseDialog.h"

namespace Lumo {

void BoardWidjet_t::CheckAfterMove() {
  // Once the clock has run out the level is lost, whatever the board shows: the lose
  // dialog follows, and a last pair cleared meanwhile must not also count as a win.
  if (levelCleared_ || timeUp_) return;
  Layout_t* layout = CurrentLayout();
  if (!layout) return;
  if (layout->IsCleared()) {
    timerFrozen_ = true;
    OnLevelCleared();
    return;
  }
  if (!layout->AvailablePairs().empty()) return;
  PlayCue("nomoremoves");
  ShowOneParaLeftDialog();
}

void BoardWidjet_t::OnLevelCleared() {
  if (levelCleared_ || timeUp_) return;
  levelCleared_ = true;
  UserProfiles& profiles = UserProfiles::Get();
  if (const ModeProgress* progress = Progress()) profiles.AddGameScore(progress->levelScore);
  profiles.ClearLevelInProgressAndSave();
  profiles.Save();
  SetCounterCaptions();
  effects_.DeleteToolCursor();
  advanceResult_ = profiles.AdvanceLevel();
  hintButton_->Reset();
  levelCompletePicture_ = effects_.ShowBigPicture("IMAGE_LEVEL_COMPLETE");
  PlayCue("LevelComplete");
}

void BoardWidjet_t::OnBigPictureFinished(EffectGo* effect) {
  if (effect == nullptr) return;
  if (effect == levelCompletePicture_) {
    levelCompletePicture_ = nullptr;
    OnLevelCompletePictureFinished();
  } else if (effect == timeOverPicture_) {
    timeOverPicture_ = nullptr;
    ShowLoseDialog();
  }
}

void BoardWidjet_t::OnLevelCompletePictureFinished() {
  FadeShadowOut();
  const int timeBonus = TimeBonusNow();
  if (timeLabel_) {
    effects_.ShowScore(timeBonus, static_cast<float>(timeLabel_->x), static_cast<float>(timeLabel_->y), true);
  }
  if (Layout_t* layout = CurrentLayout()) {
    layout->BuildAppearOrder();
    for (int item : layout->appearOrder) {
      effects_.AddFadingCopy(layout->Tile(item), RandomIntInRange(0, kAppearCopyMaxDelay), kAppearCopyUpdates);
    }
  }
  state_ = PlayState::kLevelCompleteTally;
  SetCounterCaptions();
  displayedTime_ = time_;
  counter_ = 0;
}

void BoardWidjet_t::StepTally() {
  if (displayedTime_ > 0) {
    displayedTime_ = std::max(displayedTime_ - kTallyDrainStep, 0);
    UpdateTimeLabel(displayedTime_);
    return;
  }
  // A bonus layout still dropping onto the board is part of the level: the tally waits for it.
  if (tallyDone_ || counter_ < kTallyWaitUpdates || addLayoutRunning_) return;
  tallyDone_ = true;
  const ModeProgress* progress = Progress();
  levelResult_[3] = progress ? progress->levelScore : 0;
  levelResult_[4] = TimeBonusNow();
  if (!Adventure()) RecordSimpleLevel(levelResult_[4]);
  time_ = 0;
  ShowShadow(kTallyShadowAlpha);
  GameContext::Current().CloseTipDialog(false);
  ShowLevelCompleteDialog();
}

void BoardWidjet_t::RecordSimpleLevel(int timeBonus) {
  UserProfiles& profiles = UserProfiles::Get();
  const StageList* stages = GameContext::Current().CurrentStageList();
  if (!stages) return;
  LevelRecord* record = profiles.FindLevelRecord(stages->GlobalLevelIndex(stageIndex_, levelPosition_));
  if (!record) return;
  if (record->bestTime == 0 || record->bestTime > time_) record->bestTime = time_;
  const int score = levelResult_[3] + timeBonus;
  if (record->bestScore == 0 || record->bestScore < score) record->bestScore = score;
  if (!record->flag && PlayScoring::IsFastTime(PlayedMinutes(), record->bestTime)) {
    record->flag = true;
    // Adding records may move the list: the record is not touched after this.
    for (int unlocked = 0; unlocked < 2; ++unlocked) {
      profiles.AddLevelRecord(profiles.FirstLevelWithoutRecord(stages->TotalLevels()));
    }
  }
  profiles.Save();
}

int BoardWidjet_t::PlayedMinutes() const { return playedLevel_ ? playedLevel_->timeMinutes : 0; }

int BoardWidjet_t::TimeBonusNow() const {
  return PlayScoring::TimeBonus(Adventure(), time_, PlayedMinutes(), Bonuses().timeBonus);
}

void BoardWidjet_t::OnTimeUp() {
  timeUp_ = true;
  SetCustomPointer();
  if (Layout_t* layout = CurrentLayout()) layout->toolMode = Layout_t::kNoTool;
  overlayAnimation_.Kill();
  UserProfiles::Get().ClearLevelInProgressAndSave();
  timeOverPicture_ = effects_.ShowBigPicture("IMAGE_TIME_IS_OVER");
  PlayCue("timeup");
  hintButton_->Reset();
}

void BoardWidjet_t::ShowShadow(int maximum) {
  shadow_ = std::make_unique<Shadow>();
  shadow_->maximum = static_cast<float>(maximum);
}

void BoardWidjet_t::FadeShadowOut() {
  if (shadow_) shadow_->StartFadeOut();
}

void BoardWidjet_t::ReleasePauseHold() {
  if (pauseCount_ > 0) --pauseCount_;
}

void BoardWidjet_t::SetPaused(bool paused) {
  Layout_t* layout = CurrentLayout();
  if (paused) {
    // Another reason already holds the board (a help page, a dialog): it keeps it.
    if (pauseCount_ > 0) return;
    if (layout) layout->StartFade(Layout_t::kFadingOut);
    timerFrozen_ = true;
    ShowShadow(kPauseShadowAlpha);
    ++pauseCount_;
    OpenThroughApplication(std::make_unique<PauseDialog>(kPauseDialogFile), this);
    return;
  }
  if (pauseCount_ == 0) return;
  if (layout) layout->StartFade(Layout_t::kFadingIn);
  // A cleared level's clock stays where the clearing stopped it: the time bonus counts it.
  timerFrozen_ = levelCleared_;
  FadeShadowOut();
  --pauseCount_;
}

}  // namespace Lumo
