#include "engine/widgets/WidgetManager.h"
#include "fx/Shadow.h"
#include "game/app/DialogId.h"
#include "game/app/GameContext.h"
#include "game/play/BoardWidjet.h"
#include "game/play/ButtonHint.h"
#include "game/screens/PauseDialog.h"

namespace Lumo {

void BoardWidjet_t::CheckAfterMove() {
  if (levelCleared_) return;
  Layout_t* layout = CurrentLayout();
  if (!layout) return;
  if (layout->IsCleared()) {
    timerFrozen_ = true;
    OnLevelCleared();
    return;
  }
  if (!layout->AvailablePairs().empty()) return;
  // The one-pair-left dialog that offers the shuffle follows here.
  PlayCue("nomoremoves");
}

void BoardWidjet_t::OnLevelCleared() {
  // The tally, the level-complete picture and the next level follow here.
  if (levelCleared_) return;
  levelCleared_ = true;
  timerFrozen_ = true;
}

void BoardWidjet_t::ShowShadow(int maximum) {
  shadow_ = std::make_unique<Shadow>();
  shadow_->maximum = static_cast<float>(maximum);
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
    auto dialog = std::make_unique<PauseDialog>(kPauseDialogFile);
    dialog->dialogListener = this;
    PauseDialog* shown = dialog.get();
    if (!GameContext::Current().AttachDialog(shown)) return;
    dialog.release();
    if (Manager()) Manager()->MoveFocusTo(shown);
    return;
  }
  if (pauseCount_ == 0) return;
  if (layout) layout->StartFade(Layout_t::kFadingIn);
  timerFrozen_ = false;
  if (shadow_) shadow_->StartFadeOut();
  --pauseCount_;
}

void BoardWidjet_t::OnDialogButtonClicked(int dialogId, int /*buttonId*/) {
  switch (dialogId) {
    case DialogId::kHelp:
      if (pauseCount_ > 0) --pauseCount_;
      break;
    case DialogId::kLevelName:
      StartAppearing();
      break;
    case DialogId::kPause:
      SetPaused(false);
      break;
    default:
      GameContext::Current().CloseTipDialog(false);
      break;
  }
  GameContext::Current().CloseDialog(dialogId);
  MoveFocusTo(this);
}

}  // namespace Lumo
