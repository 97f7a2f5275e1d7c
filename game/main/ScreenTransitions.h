#pragma once

#include <optional>

#include "game/app/Transition.h"

namespace Lumo {

// The screens the application keeps, in the order it keeps them.
enum GameScreen : int {
  kPlayScreen,
  kMainScreen,
  kHighScoresScreen,
  kMapScreen,
  kSimpleScreen,
  kTitleScreen,
  kClothesScreen,  // never made
  kGameOverScreen,
  kLogosScreen,
  kComicScreen,
  kLastScreen,  // never made
  kGameScreenCount
};

// One numbered screen transition: the screen shown, the one it replaces, and the first
// screen parameter written on a screen, when it writes one.
struct ScreenTransition {
  GameScreen newScreen;
  GameScreen oldScreen;
  // The screen whose parameters the transition writes, and the first one's value; the
  // transition to the high scores from the main menu clears the second parameter too.
  std::optional<GameScreen> parameterScreen;
  int firstParameter = 0;
  bool clearsSecondParameter = false;
  bool withCurtain = true;
};

// The transition with that number; none for 30 (back to the previous pair, swapped) and for
// the numbers that repeat the previous pair (5, 6, 9 to 12 and any other).
std::optional<ScreenTransition> FindScreenTransition(int number);
constexpr int kBackTransition = Transition::kBack;

}  // namespace Lumo
