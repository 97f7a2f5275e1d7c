#pragma once

namespace Lumo {

// The states of a play session, by their numbers; 5, 6, 7 and 12 are not used.
enum class PlayState : int {
  // The level name is announced; waiting for that dialog to close.
  kLevelName = 0,
  // The tiles fade in; in adventure mode the time label fills up.
  kTilesAppear = 1,
  // Nothing runs and the counter is held at 0: after construction, when leaving the screen.
  kIdle = 2,
  kPlaying = 3,
  // The screen has just been shown; the level name follows.
  kIntro = 4,
  kLevelCompleteTally = 8,
  // Between the level-complete dialog and the next level of the same stage.
  kNextLevel = 9,
  // The campaign is over; the game-over screen follows.
  kCampaignOver = 10,
  kLeavingForMap = 11,
  // A level's mini-game: its intro fades in, its pages are told, it runs; with the dimmed
  // transition the window darkens before and after it, then the board comes back.
  kIntroFading = 13,
  kIntroPages = 14,
  kMiniGameRunning = 15,
  kDimmingForGame = 16,
  kDimmingAfterGame = 17,
  kBoardReturning = 18,
};

// The update steps the board, the timer and the tools in this state as it does while
// playing.
bool StepsAsPlaying(PlayState state);
// Clicks, hover, the hint and the tools reach the board in this state.
bool TakesBoardInput(PlayState state);
bool IsMiniGame(PlayState state);

}  // namespace Lumo
