// The current player's adventure begun anew and marked as a game in progress, kept by the
// game's own store; every help page and tip of the mode is marked as seen but the help page
// of the first game type, which the first level then opens.
#pragma once

#include <cstddef>

#include "game/app/UserProfile.h"
#include "game/app/UserProfiles.h"
#include "game/play/BoardWidjet.h"

inline bool StartAdventureGameInProgress(UserProfiles& profiles) {
  profiles.SetCurrentMode(UserProfile::kAdventureMode);
  profiles.RestartMode();
  profiles.MarkGameInProgress();
  ModeProgress& progress = *profiles.CurrentProgress();
  progress.tipShown.fill(true);
  progress.tipShown[static_cast<std::size_t>(Lumo::BoardWidjet_t::kFirstHelpTip)] = false;
  return profiles.Save();
}
