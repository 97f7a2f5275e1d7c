/*
 * Turns a snapshot of the play screen into one yes or no, with earlier checks overriding later
 * ones.
 */
#include "game/app/FocusPause.h"

bool PausesOnFocusLoss(const FocusLossFacts& facts) {
  if (!facts.playScreenShown) return false;
  if (facts.boardState == 13 || facts.boardState == 14) return true;
  return !facts.tallyDone && !facts.helpOpen && !facts.highScoresOpen && !facts.loseDialogOpen && facts.hasProgress &&
         facts.levelInProgress;
}
