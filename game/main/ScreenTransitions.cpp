#include "game/main/ScreenTransitions.h"

#include <array>
#include <utility>

namespace Lumo {
namespace {

constexpr ScreenTransition Plain(GameScreen shown, GameScreen hidden) {
  return {shown, hidden, std::nullopt, 0, false, true};
}

constexpr ScreenTransition Writing(GameScreen shown, GameScreen hidden, int firstParameter) {
  return {shown, hidden, shown, firstParameter, false, true};
}

constexpr std::array<std::pair<int, ScreenTransition>, 22> kTransitions{{
    {2, {kHighScoresScreen, kMainScreen, kHighScoresScreen, 0, true, true}},
    {3, Plain(kMainScreen, kHighScoresScreen)},
    {4, Plain(kHighScoresScreen, kGameOverScreen)},
    {7, Plain(kPlayScreen, kMainScreen)},
    {8, Plain(kMainScreen, kPlayScreen)},
    {13, {kMainScreen, kTitleScreen, std::nullopt, 0, false, false}},
    {14, Writing(kMapScreen, kPlayScreen, 1)},
    {15, Plain(kPlayScreen, kMapScreen)},
    {16, Plain(kMainScreen, kMapScreen)},
    {17, Writing(kMapScreen, kMainScreen, 0)},
    {18, Plain(kSimpleScreen, kMainScreen)},
    {19, Plain(kMainScreen, kSimpleScreen)},
    {20, Plain(kPlayScreen, kSimpleScreen)},
    {21, Plain(kSimpleScreen, kPlayScreen)},
    {22, Plain(kClothesScreen, kMainScreen)},
    {23, Plain(kClothesScreen, kPlayScreen)},
    {24, Plain(kMapScreen, kClothesScreen)},
    {25, Plain(kGameOverScreen, kPlayScreen)},
    {26, Plain(kMainScreen, kGameOverScreen)},
    {27, Plain(kComicScreen, kMainScreen)},
    {28, Plain(kMapScreen, kComicScreen)},
    {29, Writing(kLastScreen, kPlayScreen, 1)},
}};

}  // namespace

std::optional<ScreenTransition> FindScreenTransition(int number) {
  for (const auto& [transitionNumber, transition] : kTransitions) {
    if (transitionNumber == number) return transition;
  }
  return std::nullopt;
}

}  // namespace Lumo
