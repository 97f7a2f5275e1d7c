#pragma once

namespace Lumo {

// The ids under which screens and dialogs are attached and answer their listeners; a
// listener tells the dialogs apart by them.
namespace DialogId {
enum : int {
  // Every full screen.
  kScreen = 1,
  kPlayFlyMessage = 10,
  kLevelComplete = 15,
  kPlayFlyMessageOther = 16,
  kInGameMenu = 55,
  // Dialog 12 open holds the main menu's check for a first player back.
  kHoldsPlayerCheck = 12,
  kUserName = 101,
  kOnePairLeft = 102,
  kPause = 103,
  kHighScores = 111,
  kNewGame = 302,
  kSelectGame = 303,
  kLose = 305,
  kHelp = 333,
  // The level-name announcement and the simple-mode screen.
  kLevelName = 444,
  kFlyInMessage = 555,
  // The notice that the player data could not be saved.
  kSaveFailure = 556,
  kGameOver = 999,
  kTip = 1024,
};
}  // namespace DialogId

}  // namespace Lumo
