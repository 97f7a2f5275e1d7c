// The current player's adventure begun anew, as a run before would have left it after the
// first level's tiles appeared: the game in progress, every help page and tip of the mode
// marked as seen but the help page of the first game type, which the first level opens. The
// game's own store keeps it.
#pragma once

#include <cstddef>

#include "game/app/UserProfile.h"
#include "game/app/UserProfiles.h"
#include "game/play/BoardWidjet.h"

inline bool StartAdventureGameInProgress() {
  UserProfiles& profiles = UserProfiles::Get();
  profiles.SetCurrentMode(UserProfile::kAdventureMode);
  profiles.RestartMode();
  profiles.MarkGameInProgress();
  ModeProgress& progress = *profiles.CurrentProgress();
  progress.tipShown.fill(true);
  progress.tipShown[static_cast<std::size_t>(Lumo::BoardWidjet_t::kFirstHelpTip)] = false;
  return profiles.Save();
}
