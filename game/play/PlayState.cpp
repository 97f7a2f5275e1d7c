#include "game/play/PlayState.h"

namespace Lumo {

// The moment between the level-complete dialog and the next level runs like play, so the
// board keeps moving under the dialog's fly-out, but only real play takes the player's input.
bool StepsAsPlaying(PlayState state) { return state == PlayState::kPlaying || state == PlayState::kNextLevel; }

bool TakesBoardInput(PlayState state) { return state == PlayState::kPlaying; }

bool IsMiniGame(PlayState state) {
  return state >= PlayState::kIntroFading && state <= PlayState::kBoardReturning;
}

}  // namespace Lumo
