// The current player's simple-mode game begun anew with its first level in progress, as a run
// before would have left it, and every help page of the mode marked as seen so that none
// covers the board. The game's own store keeps it.
#pragma once

#include <cstddef>

#include "game/app/UserProfile.h"
#include "game/app/UserProfiles.h"
#include "game/play/BoardWidjet.h"

inline bool StartSimpleGameInProgress(UserProfiles& profiles) {
  profiles.SetCurrentMode(UserProfile::kSimpleMode);
  profiles.RestartMode();
  profiles.AddLevelRecord(0);
  profiles.AddLevelRecord(1);
  profiles.MarkGameInProgress();
  ModeProgress& progress = *profiles.CurrentProgress();
  for (int tip = Lumo::BoardWidjet_t::kFirstHelpTip; tip <= Lumo::BoardWidjet_t::kToolsHelpTip; ++tip) {
    progress.tipShown[static_cast<std::size_t>(tip)] = true;
  }
  return profiles.Save();
}
