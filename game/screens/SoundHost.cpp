/*
 * Restarts the menu song: closed first, reopened from its file, then faded in looping.
 */
#include "game/screens/SoundHost.h"

namespace Lumo {

void SoundHost::PlayMenuMusic() {
  constexpr int kMenuSong = 0;
  constexpr double kFadeInPerUpdate = 0.002;
  CloseSong(kMenuSong);
  OpenSong(kMenuSong, "sounds/music/mainmenu.ogg");
  FadeSongIn(kMenuSong, 0, kFadeInPerUpdate, false);
}

}  // namespace Lumo
