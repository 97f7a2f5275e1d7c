#include "game/app/GameContext.h"

namespace Lumo {
namespace {

GameContext* gInstalled = nullptr;

}  // namespace

GameContext& GameContext::Current() {
  static GameContext noApplication;
  return gInstalled ? *gInstalled : noApplication;
}

GameContext* GameContext::Installed() { return gInstalled; }

void GameContext::Install(GameContext* context) { gInstalled = context; }

void GameContext::PlayMenuMusic() {
  constexpr int kMenuSong = 0;
  constexpr double kFadeInPerUpdate = 0.002;
  CloseSong(kMenuSong);
  OpenSong(kMenuSong, "sounds/music/mainmenu.ogg");
  FadeSongIn(kMenuSong, 0, kFadeInPerUpdate, false);
}

}  // namespace Lumo
