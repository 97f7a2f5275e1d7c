// The notice that the player data cannot be saved, met on the play screen as a new player
// meets it (the data folder below a file, the first save the level's start): it stands in
// front of everything the screen opens, the level holds while it is up, and the first-time
// help page waits for its answer.
#include <filesystem>

#include "LevelEndFixture.h"
#include "engine/base/DataFolder.h"
#include "engine/base/TextConversion.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/app/DialogId.h"
#include "game/screens/MessageDialog.h"

namespace Lumo::Testing {
namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public LevelEndTest {
 protected:
  void TearDown() override {
    LevelEndTest::TearDown();
    SetDataFolder("");
  }

  // An adventure of short levels with its help pages unseen, the main menu shown; then a
  // file takes the data folder's place, so the play screen's first save fails.
  void OpenPlayScreenOverABlockedFolder() {
    UseTwoTileLevels(1, 2, 3);
    SetDataFolder((home_.Path() / "data").string());
    StartGame(kAdventure, false);
    fs::remove_all(home_.Path() / "data");
    home_.Write("data", "a file, not a folder");
    OpenPlayScreen();
  }

  MessageDialog* Notice() const { return Open<MessageDialog>(DialogId::kSaveFailure); }
  // The top-level widget painted last, over all the others.
  Widget* FrontMost() const { return app_->widgetManager->Children().back(); }
};

TEST_F(SaveNoticeTest, TheLevelHoldsBehindTheNoticeAndGoesOnWhenItIsAnswered) {
  OpenPlayScreenOverABlockedFolder();
  MessageDialog* notice = Notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(NarrowString(notice->Message()).find("Reason: Not a directory\n"), std::string::npos);
  const PlayState state = Screen().State();
  const int time = Screen().Time();
  EXPECT_EQ(time, 3 * 6000 + 50);
  // Longer than the intro, the level's name and the tiles' coming together take.
  for (int update = 0; update < 1500; ++update) {
    Step();
    ASSERT_EQ(FrontMost(), notice) << "update " << update;
    ASSERT_EQ(Screen().State(), state) << "update " << update;
    ASSERT_EQ(Screen().Time(), time) << "update " << update;
    ASSERT_EQ(app_->FindDialog(DialogId::kLevelName), nullptr) << "update " << update;
    ASSERT_EQ(app_->FindDialog(DialogId::kHelp), nullptr) << "update " << update;
  }
  EXPECT_EQ(app_->widgetManager->FocusWidget(), notice);

  PressKey(Platform::kVkReturn);
  WaitClosed(DialogId::kSaveFailure);
  EXPECT_EQ(Screen().PauseCount(), 0);
  EXPECT_EQ(app_->widgetManager->FocusWidget(), &Screen());
  PlayToBoard();
  // The game type's help page, once the tiles are there, holds the level on its own.
  ASSERT_TRUE(StepUntil([&] { return app_->FindDialog(DialogId::kHelp) != nullptr; }, 100));
  EXPECT_EQ(Screen().PauseCount(), 1);
  EXPECT_EQ(Notice(), nullptr) << "told once";
}

// The notice comes as the HUD starts to fade in: behind it the HUD's text and its panels fade
// in together and stand whole, never the text over no panels.
TEST_F(SaveNoticeTest, TheHudBehindTheNoticeFadesInWholeTextAndPanelsTogether) {
  OpenPlayScreenOverABlockedFolder();
  ASSERT_NE(Notice(), nullptr);
  const BoardWidjet_t& screen = Screen();
  // Longer than the HUD's fade-in of 200 updates.
  for (int update = 0; update < 300; ++update) {
    Step();
    for (const HyperlinkWidget* label : screen.HudLabels()) {
      // The level's name and game type wait for the level name's announcement.
      if (label == screen.LevelNameLabel() || label == screen.GameTypeLabel()) continue;
      ASSERT_NEAR(screen.TopPanel().alpha, label->fadeValue, 0.5f) << "update " << update;
      ASSERT_NEAR(screen.BottomPanel().alpha, label->fadeValue, 0.5f) << "update " << update;
    }
  }
  EXPECT_EQ(screen.TopPanel().alpha, 255.0f);
  EXPECT_EQ(screen.BottomPanel().alpha, 255.0f);
  EXPECT_EQ(screen.TimeLabel()->fadeValue, 255.0f);
  EXPECT_NE(Notice(), nullptr) << "still unanswered";
  EXPECT_GT(screen.PauseCount(), 0);
}

// Whatever opens while the notice is up opens behind it: the level's name, a help page.
TEST_F(SaveNoticeTest, TheNoticeStandsInFrontOfTheDialogsOpenedAfterIt) {
  OpenPlayScreenOverABlockedFolder();
  MessageDialog* notice = Notice();
  ASSERT_NE(notice, nullptr);
  Screen().ShowLevelName();
  Screen().ShowHelpPage(0);
  ASSERT_NE(app_->FindDialog(DialogId::kLevelName), nullptr);
  ASSERT_NE(app_->FindDialog(DialogId::kHelp), nullptr);
  Step(50);
  EXPECT_EQ(FrontMost(), notice);
  // Its frame, where no control lies, takes the pointer over the dialogs behind it.
  EXPECT_EQ(app_->widgetManager->WidgetAt(notice->x + 10, notice->y + 10), notice);
}

}  // namespace
}  // namespace Lumo::Testing
