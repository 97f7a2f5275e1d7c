#include "game/play/PlayState.h"

namespace Lumo::PlayState {

// The moment between the level-complete dialog and the next level runs like play, so the
// board keeps moving under the dialog's fly-out, but only real play takes the player's input.
bool StepsAsPlaying(int state) { return state == kPlaying || state == kNextLevel; }

bool TakesBoardInput(int state) { return state == kPlaying; }

bool IsMiniGame(int state) { return state >= kFirstMiniGame && state <= kLastMiniGame; }

}  // namespace Lumo::PlayState
