/*
 * Starts the menu music afresh by closing, reopening and then fading in song 0.
 */
#include "game/app/GameContext.h"

namespace Lumo {
void GameContext::PlayMenuMusic() {
  constexpr int kMenuSong = 0;
  constexpr double kFadeInPerUpdate = 0.002;
  CloseSong(kMenuSong);
  OpenSong(kMenuSong, "sounds/music/mainmenu.ogg");
  FadeSongIn(kMenuSong, 0, kFadeInPerUpdate, false);
}

}  // namespace Lumo
