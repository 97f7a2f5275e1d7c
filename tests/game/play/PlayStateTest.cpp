#include <gtest/gtest.h>

#include "game/play/PlayState.h"

namespace {

using namespace Lumo;

// Only play itself takes the player's input; the moment before the next level steps as play;
// the six mini-game states are 13 to 18.
TEST(PlayStateTest, WhichStatesStepAsPlayTakeInputOrRunAMiniGame) {
  struct Case {
    int state;
    bool stepsAsPlaying;
    bool takesInput;
    bool miniGame;
  };
  const Case cases[] = {
      {0, false, false, false},  {1, false, false, false},  {2, false, false, false}, {3, true, true, false},
      {4, false, false, false},  {8, false, false, false},  {9, true, false, false},  {10, false, false, false},
      {11, false, false, false}, {12, false, false, false}, {13, false, false, true}, {18, false, false, true},
      {19, false, false, false},
  };
  for (const Case& c : cases) {
    const auto state = static_cast<PlayState>(c.state);
    EXPECT_EQ(StepsAsPlaying(state), c.stepsAsPlaying) << c.state;
    EXPECT_EQ(TakesBoardInput(state), c.takesInput) << c.state;
    EXPECT_EQ(IsMiniGame(state), c.miniGame) << c.state;
  }
}

}  // namespace
