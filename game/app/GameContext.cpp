#include "game/app/GameContext.h"

namespace Lumo {

// One slot serves both contexts: the effects' context installed is the game's when it is one.
GameContext& GameContext::Current() {
  static GameContext noApplication;
  GameContext* installed = Installed();
  return installed ? *installed : noApplication;
}

const BonusValues& GameContext::Bonuses() const {
  static const BonusValues defaults;
  return defaults;
}

GameContext* GameContext::Installed() { return dynamic_cast<GameContext*>(EffectContext::Installed()); }

void GameContext::Install(GameContext* context) { EffectContext::Install(context); }

void GameContext::PlayMenuMusic() {
  constexpr int kMenuSong = 0;
  constexpr double kFadeInPerUpdate = 0.002;
  CloseSong(kMenuSong);
  OpenSong(kMenuSong, "sounds/music/mainmenu.ogg");
  FadeSongIn(kMenuSong, 0, kFadeInPerUpdate, false);
}

}  // namespace Lumo
