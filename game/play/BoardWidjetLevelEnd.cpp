#include "engine/widgets/WidgetManager.h"
#include "game/app/DialogId.h"
#include "game/app/GameContext.h"
#include "game/play/BoardWidjet.h"
#include "game/play/ButtonHint.h"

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

void BoardWidjet_t::SetPaused(bool /*paused*/) {
  // The pause dialog follows here.
}

void BoardWidjet_t::OnDialogButtonClicked(int dialogId, int /*buttonId*/) {
  switch (dialogId) {
    case DialogId::kHelp:
      if (pauseCount_ > 0) --pauseCount_;
      break;
    case DialogId::kLevelName:
      StartAppearing();
      break;
    default:
      GameContext::Current().CloseTipDialog(false);
      break;
  }
  GameContext::Current().CloseDialog(dialogId);
  MoveFocusTo(this);
}

}  // namespace Lumo
