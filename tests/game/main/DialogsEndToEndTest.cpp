// The main menu's dialogs in the assembled game in a real window under a virtual X server:
// the high-score screen through its transition and back by its button, then the help, the
// options and the player selection opened over the menu as the menu opens them, each closed
// by a click on its own button. The frames are written as pictures beside the test.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameWindowTest.h"
#include "engine/base/TextConversion.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/MainScreen.h"
#include "game/screens/MessageDialog.h"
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
  Lumo::HelpWidget_t* help = Lumo::HelpWidget_t::Open(app_->Services(), main);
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
  Lumo::OptionsDialog* options = Lumo::OptionsDialog::Open(app_->Services(), main);
  ASSERT_NE(options, nullptr);
  const int optionsId = options->id;
  ASSERT_TRUE(RunUntil([&] { return options->state == Lumo::kShown; }));
  Settle();
  Shoot("dialogs-4-options");
  ClickOn(*options, options->GetUIDescription()->FindControl("Ok"));
  ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(optionsId); })) << "Ok closes";

  // The players: fly in, then "Cancel".
  Lumo::NewUserDialog* players = Lumo::NewUserDialog::Open(app_->Services(), main);
  ASSERT_NE(players, nullptr);
  EXPECT_EQ(players->id, 12);
  ASSERT_TRUE(RunUntil([&] { return players->state == Lumo::kShown; }));
  Settle();
  Shoot("dialogs-5-players");
  ClickOn(*players, players->CancelButton());
  ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(12); })) << "Cancel closes";
  EXPECT_EQ(app_->Profiles().UserCount(), 1);

  app_->ShutDownApp();
  RunToTheEnd();
  app_.reset();
}

// The message boxes the players' dialog opens, each read when it rests in front, then
// answered with its "Ok" from inside the loop in which it waits.
class PlayersMessages : public DialogsEndToEnd {
 protected:
  static constexpr int kMessageBoxId = 13;

  void AnswerMessages() {
    app_->afterEveryStep = [this] {
      auto* box = dynamic_cast<Lumo::MessageDialog*>(app_->FindDialog(kMessageBoxId));
      if (!box) {
        answered_ = nullptr;
        return;
      }
      if (box == answered_ || box->state != Lumo::kShown) return;
      answered_ = box;
      messages.push_back(box->Message());
      inFront.push_back(app_->widgetManager->FocusWidget() == box && app_->widgetManager->Children().back() == box);
      const Lumo::Widget* ok = box->GetUIDescription()->FindControl("Ok");
      const int x = box->x + ok->x + ok->width / 2;
      const int y = box->y + ok->y + ok->height / 2;
      Lumo::Testing::PushPointerMove(WindowId(), x, y);
      Lumo::Testing::PushLeftButton(WindowId(), x, y, true);
      Lumo::Testing::PushLeftButton(WindowId(), x, y, false);
    };
  }

  // The players' dialog over the main menu, at rest, and a click on its first line (a new
  // player).
  Lumo::NewUserDialog* ClickNewPlayerLine(Lumo::MainScreen& main) {
    Lumo::NewUserDialog* players = Lumo::NewUserDialog::Open(app_->Services(), &main);
    if (!players || !RunUntil([&] { return players->state == Lumo::kShown; })) return nullptr;
    const Lumo::ListWidget& list = *players->List();
    const int row = list.font->Height();
    Click(players->x + list.x + list.width / 3, players->y + list.y + 4 + row / 2);
    return players;
  }

  std::vector<std::wstring> messages;
  std::vector<bool> inFront;

 private:
  const Lumo::MessageDialog* answered_ = nullptr;
};

TEST_F(PlayersMessages, ANameInUseAndASeventhPlayerAreRefusedEachWithItsOwnMessage) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  auto* main = static_cast<Lumo::MainScreen*>(app_->Screen(Lumo::kMainScreen));
  ASSERT_TRUE(RunUntil([&] { return main->NameLabel()->label == L"Ann"; }));
  AnswerMessages();

  Lumo::NewUserDialog* players = ClickNewPlayerLine(*main);
  ASSERT_NE(players, nullptr);
  Lumo::UserNameDialog* name = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    name = dynamic_cast<Lumo::UserNameDialog*>(app_->FindDialog(Lumo::DialogId::kUserName));
    return name && name->state == Lumo::kShown && app_->widgetManager->FocusWidget() == name->EditField();
  }));
  Type("ann");
  Press(SDLK_RETURN, SDL_SCANCODE_RETURN);
  ASSERT_TRUE(RunUntil([&] { return messages.size() == 1 && app_->FindDialog(Lumo::DialogId::kUserName); }))
      << "a message, then the name is asked for again";
  EXPECT_NE(messages[0].find(L"already"), std::wstring::npos)
      << "a name in use is told as such: " << Lumo::NarrowString(messages[0]);
  EXPECT_EQ(app_->Profiles().UserCount(), 1);
  app_->CloseDialog(Lumo::DialogId::kUserName);
  app_->CloseDialog(players->id);

  for (const wchar_t* other : {L"Bob", L"Cy", L"Dee", L"Eve", L"Fay"}) {
    auto player = std::make_unique<UserProfile>();
    player->name = other;
    ASSERT_TRUE(app_->Profiles().AddUser(std::move(player)));
  }
  ASSERT_NE(ClickNewPlayerLine(*main), nullptr);
  ASSERT_TRUE(RunUntil([&] { return messages.size() == 2; })) << "the seventh player is refused with a message";
  EXPECT_NE(messages[1].find(L"full"), std::wstring::npos) << Lumo::NarrowString(messages[1]);
  EXPECT_EQ(inFront, (std::vector<bool>{true, true})) << "each message in front, with the focus";
  EXPECT_EQ(app_->FindDialog(Lumo::DialogId::kUserName), nullptr);
  EXPECT_EQ(app_->Profiles().UserCount(), 6);

  app_->afterEveryStep = nullptr;
  app_->ShutDownApp();
  RunToTheEnd();
  app_.reset();
}

}  // namespace
