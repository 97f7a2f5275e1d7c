// The main menu's dialogs in the assembled game in a real window under a virtual X server:
// the high-score screen through its transition and back by its button, then the help, the
// options and the player selection opened over the menu as the menu opens them, each closed
// by a click on its own button. The frames are written as pictures beside the test.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameWindowTest.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/MainScreen.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UserNameDialog.h"

namespace {

using DialogsEndToEnd = GameWindowTest;

TEST_F(DialogsEndToEnd, HighScoresHelpOptionsAndPlayersOverTheMainMenu) {
  ASSERT_NO_FATAL_FAILURE(StartGame());

  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  auto* main = static_cast<Lumo::MainScreen*>(app_->Screen(Lumo::kMainScreen));
  ASSERT_TRUE(RunUntil([&] { return main->NameLabel()->label == L"Ann"; }));

  // The high scores by their transition, back by their button.
  auto* scores = dynamic_cast<Lumo::HighScoresDialog*>(app_->Screen(Lumo::kHighScoresScreen));
  ASSERT_NE(scores, nullptr) << "built hidden while loading";
  EXPECT_FALSE(scores->visible);
  app_->SwitchScreen(Lumo::Transition::kMainToHighScores);
  ASSERT_TRUE(RunUntil(
      [&] { return app_->NewScreen() == scores && scores->visible && app_->widgetManager->FocusWidget() == scores; }));
  Settle();
  Shoot("dialogs-1-highscores");
  ClickOn(*scores, scores->Description()->FindControl("Back"));
  ASSERT_TRUE(RunUntil([&] {
    return app_->NewScreen() == main && main->visible && !scores->visible && app_->widgetManager->FocusWidget() == main;
  })) << "Back returns to the main menu, the curtain open again";

  // The help over the menu: the pages by Next, then Close.
  Lumo::HelpWidget_t* help = Lumo::HelpWidget_t::Open(main);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(app_->FindDialog(Lumo::HelpWidget_t::kDialogId), help);
  Settle();
  Shoot("dialogs-2-help-page0");
  for (int page = 1; page < help->Pages().PageCount(); ++page) {
    ClickOn(*help, help->NextButton());
    ASSERT_EQ(help->Pages().CurrentPage(), page);
  }
  EXPECT_FALSE(help->NextButton()->visible) << "the last page";
  Settle();
  Shoot("dialogs-3-help-last");
  ClickOn(*help, help->CloseButton());
  ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(Lumo::HelpWidget_t::kDialogId); })) << "Close closes";

  // The options: fly in, then "Ok".
  Lumo::OptionsDialog* options = Lumo::OptionsDialog::Open(main);
  ASSERT_NE(options, nullptr);
  const int optionsId = options->id;
  ASSERT_TRUE(RunUntil([&] { return options->state == Lumo::kShown; }));
  Settle();
  Shoot("dialogs-4-options");
  ClickOn(*options, options->GetUIDescription()->FindControl("Ok"));
  ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(optionsId); })) << "Ok closes";

  // The players: fly in, then "Cancel".
  Lumo::NewUserDialog* players = Lumo::NewUserDialog::Open(main);
  ASSERT_NE(players, nullptr);
  EXPECT_EQ(players->id, 12);
  ASSERT_TRUE(RunUntil([&] { return players->state == Lumo::kShown; }));
  Settle();
  Shoot("dialogs-5-players");
  ClickOn(*players, players->CancelButton());
  ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(12); })) << "Cancel closes";
  EXPECT_EQ(UserProfiles::Get().UserCount(), 1);

  app_->ShutDownApp();
  RunUntil([] { return false; }, 2000);
  app_.reset();
}

}  // namespace
