#pragma once

namespace Lumo {

// The numbered screen transitions of the screen switch (ScreenFlow::SwitchScreen), named
// from the screen they leave to the screen they show. The numbers are the ones the game has
// always used; transitions 5, 6 and 9 to 12 repeat the previous pair.
namespace Transition {
enum : int {
  kMainToHighScores = 2,
  kHighScoresToMain = 3,
  kGameOverToHighScores = 4,
  kMainToPlay = 7,
  kPlayToMain = 8,
  // The only transition without the curtain.
  kTitleToMain = 13,
  kPlayToMap = 14,
  kMapToPlay = 15,
  kMapToMain = 16,
  kMainToMap = 17,
  kMainToSimple = 18,
  kSimpleToMain = 19,
  kSimpleToPlay = 20,
  kPlayToSimple = 21,
  kMainToClothes = 22,
  kPlayToClothes = 23,
  kClothesToMap = 24,
  kPlayToGameOver = 25,
  kGameOverToMain = 26,
  kMainToComic = 27,
  kComicToMap = 28,
  kPlayToLastScreen = 29,
  // Back to the screen the previous switch left.
  kBack = 30,
};
}  // namespace Transition

}  // namespace Lumo
