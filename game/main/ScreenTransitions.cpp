/*
 * Holds a fixed table from transition numbers to the screens they show and hide, with the
 * parameters they write, and looks a number up in it. The two helpers build the common kinds of
 * row; rows that differ from both are spelled out field by field.
 */
#include "game/main/ScreenTransitions.h"

#include <array>
#include <utility>

namespace Lumo {
namespace {

constexpr ScreenTransition Plain(GameScreen shown, GameScreen hidden) {
  return {shown, hidden, std::nullopt, 0, false, true};
}

// The parameter goes to the screen being shown, never the one hidden: Writing(kMapScreen,
// kPlayScreen, 1) sets the map screen's first parameter to 1.
constexpr ScreenTransition Writing(GameScreen shown, GameScreen hidden, int firstParameter) {
  return {shown, hidden, shown, firstParameter, false, true};
}

// The size must match the rows. One set too large would leave zeroed entries at the end, which a
// search for number 0 could match; one too small does not compile.
constexpr std::array<std::pair<int, ScreenTransition>, 22> kTransitions{{
    {Transition::kMainToHighScores, {kHighScoresScreen, kMainScreen, kHighScoresScreen, 0, true, true}},
    {Transition::kHighScoresToMain, Plain(kMainScreen, kHighScoresScreen)},
    {Transition::kGameOverToHighScores, Plain(kHighScoresScreen, kGameOverScreen)},
    {Transition::kMainToPlay, Plain(kPlayScreen, kMainScreen)},
    {Transition::kPlayToMain, Plain(kMainScreen, kPlayScreen)},
    {Transition::kTitleToMain, {kMainScreen, kTitleScreen, std::nullopt, 0, false, false}},
    {Transition::kPlayToMap, Writing(kMapScreen, kPlayScreen, 1)},
    {Transition::kMapToPlay, Plain(kPlayScreen, kMapScreen)},
    {Transition::kMapToMain, Plain(kMainScreen, kMapScreen)},
    {Transition::kMainToMap, Writing(kMapScreen, kMainScreen, 0)},
    {Transition::kMainToSimple, Plain(kSimpleScreen, kMainScreen)},
    {Transition::kSimpleToMain, Plain(kMainScreen, kSimpleScreen)},
    {Transition::kSimpleToPlay, Plain(kPlayScreen, kSimpleScreen)},
    {Transition::kPlayToSimple, Plain(kSimpleScreen, kPlayScreen)},
    {Transition::kMainToClothes, Plain(kClothesScreen, kMainScreen)},
    {Transition::kPlayToClothes, Plain(kClothesScreen, kPlayScreen)},
    {Transition::kClothesToMap, Plain(kMapScreen, kClothesScreen)},
    {Transition::kPlayToGameOver, Plain(kGameOverScreen, kPlayScreen)},
    {Transition::kGameOverToMain, Plain(kMainScreen, kGameOverScreen)},
    {Transition::kMainToComic, Plain(kComicScreen, kMainScreen)},
    {Transition::kComicToMap, Plain(kMapScreen, kComicScreen)},
    {Transition::kPlayToLastScreen, Writing(kLastScreen, kPlayScreen, 1)},
}};

}  // namespace

// The first row with the number wins, so a second row for the same number would never be reached.
std::optional<ScreenTransition> FindScreenTransition(int number) {
  for (const auto& [transitionNumber, transition] : kTransitions) {
    if (transitionNumber == number) return transition;
  }
  return std::nullopt;
}

}  // namespace Lumo
