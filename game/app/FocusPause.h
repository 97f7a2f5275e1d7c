#pragma once

// What decides whether losing the application's focus pauses the play screen.
struct FocusLossFacts {
  bool playScreenShown = false;  // the play screen exists and is visible
  bool tallyDone = false;        // the level's end has been counted
  bool helpOpen = false;         // dialog 333
  bool highScoresOpen = false;   // dialog 111
  bool loseDialogOpen = false;   // dialog 305
  bool hasProgress = false;      // there is a current player's progress block
  bool levelInProgress = false;  // its level-in-progress byte
  int boardState = 0;            // the play screen's state; 13 and 14 are the mini-game starts
};

// A shown play screen pauses while a level runs with none of the three dialogs open, and in
// the first two mini-game states whatever else holds.
bool PausesOnFocusLoss(const FocusLossFacts& facts);
