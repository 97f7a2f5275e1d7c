#include <algorithm>

#include "fx/BoardAppearEffect2.h"
#include "fx/Shadow.h"
#include "game/play/BoardWidjet.h"
#include "game/play/ButtonHint.h"
#include "game/play/PlayState.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UiHost.h"

namespace Lumo {

void BoardWidjet_t::Tick() {
  BaseDialogWidget::Tick();
  if (!host_.IsSongPlaying(0)) PlayNextMusic();
  if (shadow_) {
    shadow_->Update();
    if (shadow_->finished) shadow_.reset();
  }
  Layout_t* layout = CurrentLayout();
  if (layout) layout->Update();
  // Before the pause holds everything else: a paused board fades out, its markers with it.
  effects_.FadeHintMarkers(layout ? layout->fadeAlpha : 255.0f);
  session_.Handle(PlayInput::Update{});
  // The HUD's labels fade as widgets of their own whatever holds the level; its panels fade
  // with them, so that a hold (a pause, a dialog, a notice) never leaves the text standing
  // over no panels.
  topPanel_.Update();
  bottomPanel_.Update();
  if (session_.PauseCount() > 0) {
    hintButton_->countingOn = false;
    return;
  }
  fader_.Update();

  const PlayState state = session_.State();
  if (state == PlayState::kTilesAppear && appear_) {
    appear_->Update();
    if (appearFinished_) OnAppearFinished();
  } else if (StepsAsPlaying(state)) {
    if (!appear_) ShowCounters();
    effects_.StepToolCursor();
  } else if (IsMiniGame(state)) {
    StepMiniGame();
  }

  effects_.Update();
  stuffValue_.Update();
  UpdateControls();
  if (!services_.ui.FractionalUpdatesOn()) TickFraction(1.0f);
}

int BoardWidjet_t::QuietUpdates() const {
  const Layout_t* layout = host_.LayoutForGameType(gameType_);
  const bool plainPlay = session_.State() == PlayState::kPlaying && session_.PauseCount() == 0 && !MiniGameRunning() &&
                         !shadow_ && !backShadow_ && !overlayAnimation_.IsPlaying();
  const bool settled =
      layout && layout->Still() && topPanel_.Settled() && bottomPanel_.Settled() && stuffValue_.Settled();
  if (!plainPlay || !settled) return 0;
  // Hint markers take the layout's fade alpha, which holds while the layout is still.
  return std::min({effects_.QuietUpdates(), fader_.QuietUpdates(), ClockQuietUpdates()});
}

int BoardWidjet_t::PlainUpdates() const {
  // Moving tiles, effects and shades end in listener calls, cues and checks of the board; hint
  // markers only change their pictures, which the rest's picture horizon keeps on time.
  const Layout_t* layout = host_.LayoutForGameType(gameType_);
  const bool settled = layout && layout->Still() && !effects_.BeyondMarkersRunning() && !shadow_ && !backShadow_ &&
                       !overlayAnimation_.IsPlaying() && !MiniGameRunning();
  if (session_.State() != PlayState::kPlaying || !settled) return 0;
  // With no song playing the next update starts one; how long one plays is the loop's to watch.
  const MusicList* list = host_.PlayMusicList();
  const ModeProgress* progress = Progress();
  if (list && !host_.IsSongPlaying(0) && music_.HasTrack(*list, progress ? progress->levelPosition : 0)) return 0;
  // A paused board stands still.
  if (session_.PauseCount() > 0) return kQuietForever;
  return ClockPlainUpdates();
}

}  // namespace Lumo
