/*
 * Reports to the session how a level ends and puts the outcome on screen. The checks pass facts
 * about the board to session_, while the Show functions start the pictures, cues and effects. A
 * big picture is remembered by pointer when it starts, and its end comes back through
 * OnBigPictureFinished, which turns it into the input that moves the session on.
 */
#include "engine/widgets/HyperlinkWidget.h"
#include "fx/EffectHost.h"
#include "fx/RandomIntInRange.h"
#include "fx/Shadow.h"
#include "game/play/BoardWidjet.h"
#include "game/play/ButtonHint.h"
#include "game/screens/ScreenServices.h"

namespace Lumo {

void BoardWidjet_t::CheckAfterMove() {
  Layout_t* layout = CurrentLayout();
  if (!layout) return;
  session_.Handle(PlayInput::BoardChecked{layout->IsCleared(), !layout->AvailablePairs().empty()});
}

void BoardWidjet_t::OnLevelCleared() { session_.Handle(PlayInput::LevelCleared{}); }

void BoardWidjet_t::ShowLevelCleared() {
  SetCounterCaptions();
  effects_.DeleteToolCursor();
  hintButton_->Reset();
  levelCompletePicture_ = effects_.ShowBigPicture("IMAGE_LEVEL_COMPLETE");
  PlayCue("LevelComplete");
}

void BoardWidjet_t::OnBigPictureFinished(EffectGo* effect) {
  // A picture pointer is null once its picture has ended, so a null effect would match it below
  // and report a finish that never happened.
  if (effect == nullptr) return;
  if (effect == levelCompletePicture_) {
    // Cleared before the session is told, so a picture started while the input is handled keeps
    // its pointer.
    levelCompletePicture_ = nullptr;
    session_.Handle(PlayInput::PictureFinished{BigPicture::kLevelComplete});
  } else if (effect == timeOverPicture_) {
    timeOverPicture_ = nullptr;
    session_.Handle(PlayInput::PictureFinished{BigPicture::kTimeIsOver});
  }
}

void BoardWidjet_t::ShowTallyStart(int timeBonus) {
  if (timeLabel_) {
    effects_.ShowScore(timeBonus, static_cast<float>(timeLabel_->x), static_cast<float>(timeLabel_->y), true);
  }
  if (Layout_t* layout = CurrentLayout()) {
    layout->BuildAppearOrder();
    for (int item : layout->appearOrder) {
      effects_.AddFadingCopy(layout->Tile(item), RandomIntInRange(0, kAppearCopyMaxDelay), kAppearCopyUpdates);
    }
  }
  SetCounterCaptions();
}

// Once per level, the board takes no more tools and the time-over picture leads to the lose
// dialog.
void BoardWidjet_t::ShowTimeUp() {
  SetCustomPointer();
  if (Layout_t* layout = CurrentLayout()) layout->toolMode = Layout_t::kNoTool;
  overlayAnimation_.Kill();
  timeOverPicture_ = effects_.ShowBigPicture("IMAGE_TIME_IS_OVER");
  PlayCue("timeup");
  hintButton_->Reset();
}

void BoardWidjet_t::ShowShadow(int maximum) {
  shadow_ = std::make_unique<Shadow>(services_.effects);
  shadow_->maximum = static_cast<float>(maximum);
}

void BoardWidjet_t::FadeShadowOut() {
  if (shadow_) shadow_->StartFadeOut();
}

void BoardWidjet_t::SetPaused(bool paused) { session_.Handle(PlayInput::PauseAsked{paused}); }

void BoardWidjet_t::HoldForNotice(bool held) {
  // Repeated calls with the same value send nothing, so NoticeShown and NoticeAnswered alternate.
  if (held == heldForNotice_) return;
  heldForNotice_ = held;
  if (held) {
    session_.Handle(PlayInput::NoticeShown{});
  } else {
    session_.Handle(PlayInput::NoticeAnswered{});
  }
}

}  // namespace Lumo
