// The game-over screen in the assembled game in a real window under a virtual X server: built
// hidden by the loading thread, shown by its transition with the closing story typing, a
// press on the screen showing the text whole, Escape and presses turning the pages, and the
// last press leading to the high-score table when the final score entered it. The frames are
// written as pictures beside the test.
#include <gtest/gtest.h>

#include "GameWindowTest.h"
#include "game/app/Transition.h"
#include "game/main/GameAppContext.h"
#include "game/screens/GameOverWidget.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/IceWidget.h"

namespace {

using GameOverEndToEnd = GameWindowTest;

TEST_F(GameOverEndToEnd, TheClosingStoryIsClickedThroughToTheHighScoreTable) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  auto* over = dynamic_cast<Lumo::GameOverWidget*>(app_->Screen(Lumo::kGameOverScreen));
  ASSERT_NE(over, nullptr) << "built hidden while loading";
  EXPECT_FALSE(over->visible);
  const Lumo::StoryPages_t& pages = over->Pages();

  // The play screen marks a final score that entered the table before it leaves.
  app_->Context().SetHighScoresScreenFlag(1);
  app_->SwitchScreen(Lumo::Transition::kPlayToGameOver);
  ASSERT_TRUE(RunUntil([&] {
    return app_->NewScreen() == over && over->visible && !app_->widgetManager->IsChild(app_->Curtain()) &&
           pages.CharactersShown() >= 20;
  }));
  ASSERT_GE(pages.PageCount(), 3);
  Shoot("gameover-1-typing");

  Click(500, 300);
  ASSERT_NE(pages.CurrentItem(), nullptr);
  EXPECT_EQ(pages.CharactersShown(), static_cast<int>(pages.CurrentItem()->text.size()))
      << "a press on the screen shows the whole text";
  EXPECT_EQ(pages.PageIndex(), 0);
  Settle();
  Shoot("gameover-2-whole");

  Press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(RunUntil([&] { return pages.ItemIndex() == 1; })) << "Escape ends the hold: the next text";

  auto* scores = app_->Screen(Lumo::kHighScoresScreen);
  bool lastPageShot = false;
  for (int click = 0; click < 40 && app_->NewScreen() == over; ++click) {
    if (pages.PageIndex() == pages.PageCount() - 1 && pages.ItemIndex() == 2 && !lastPageShot) {
      Click(500, 300);
      Settle();
      Shoot("gameover-3-last-page");
      lastPageShot = true;
      continue;
    }
    ClickOn(*over, over->DoneButton());
  }
  EXPECT_TRUE(lastPageShot);
  ASSERT_TRUE(RunUntil([&] {
    return app_->NewScreen() == scores && scores->visible && !app_->widgetManager->IsChild(app_->Curtain());
  })) << "the table, since the score entered it";
  EXPECT_FALSE(over->visible);
  EXPECT_EQ(pages.PageCount(), 0) << "the story is freed with the screen hidden";
  Settle();
  Shoot("gameover-4-highscores");
}

}  // namespace
