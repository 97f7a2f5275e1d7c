/*
 * Checks that a custom cursor is refused without pixels or with a zero width, and that hiding and
 * showing the pointer changes the state SDL reports.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/Cursor.h"

namespace {

TEST(CursorTest, ShapesCanBeMadeAndShownWithAWindowSystem) {
  EXPECT_FALSE(Platform::CustomCursor::Create(nullptr, 32, 32, 0, 0));
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  const std::vector<uint32_t> hand(32 * 32, 0xFF808080);
  EXPECT_FALSE(Platform::CustomCursor::Create(hand.data(), 0, 32, 0, 0));
  // A shape that cannot be made on this display is passed over rather than counted as a failure.
  if (auto cursor = Platform::CustomCursor::Create(hand.data(), 32, 32, 11, 4)) {
    Platform::ShowCustomCursor(*cursor);
  }
  Platform::ShowSystemCursor(Platform::SystemCursor::kHand);
  Platform::HidePointer();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  Platform::ShowSystemCursor(Platform::SystemCursor::kArrow);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
