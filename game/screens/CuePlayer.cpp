/*
 * Routes cue requests to one process-wide, replaceable player.
 */
#include "game/screens/CuePlayer.h"

namespace Lumo {
namespace {

// Not owned: a player must be uninstalled before it is destroyed.
CuePlayer* installedPlayer = nullptr;

}  // namespace

CuePlayer* CuePlayer::Installed() { return installedPlayer; }

void CuePlayer::Install(CuePlayer* player) { installedPlayer = player; }

int PlayCue(const std::string& name, bool useBase) {
  return installedPlayer ? installedPlayer->PlayCue(name, useBase) : 0;
}

}  // namespace Lumo
