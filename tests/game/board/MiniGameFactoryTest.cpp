// The mini-game factory: no mini-game exists, and two ids play behind a transition.
#include <gtest/gtest.h>

#include "game/board/MiniGameFactory.h"

namespace {

TEST(MiniGameFactoryTest, OnlyTheIdsTenAndElevenUseTheTransition) {
  const struct {
    int id;
    bool transition;
  } kCases[] = {{0, false}, {9, false}, {10, true}, {11, true}, {12, false}, {-1, false}};
  for (const auto& c : kCases) EXPECT_EQ(gMiniGameFactory.UsesTransition(c.id), c.transition) << c.id;
}

TEST(MiniGameFactoryTest, CreatesNoMiniGameForAnyId) {
  for (const int id : {0, 1, 9, 10, 11, 12, 100}) EXPECT_EQ(gMiniGameFactory.Create(id), nullptr) << id;
}

}  // namespace
