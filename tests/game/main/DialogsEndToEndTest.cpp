// The main menu's dialogs in the assembled game in a real window under a virtual X server:
// the high-score screen through its transition and back by its button, then the help, the
// options and the player selection opened over the menu as the menu opens them, each closed
// by a click on its own button. The frames are written as pictures beside the test.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "FreshXdgFolders.h"
#include "PngFile.h"
#include "SdlEvents.h"
#include "TempFolder.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/main/GameApp.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/MainScreen.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UserNameDialog.h"
#include "platform/NativeSurface.h"
#include "platform/Window.h"

namespace fs = std::filesystem;

namespace {

class DialogsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    UseFreshXdgFolders(home_.Path());
    fs::create_directories(kShots);
  }

  template <typename Condition>
  bool RunUntil(Condition done, int milliseconds = 60000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool updated = false;
    while (std::chrono::steady_clock::now() < end && app_->PumpStep(updated)) {
      if (done()) return true;
    }
    return done();
  }
  void Settle() {
    RunUntil([] { return false; }, 400);
  }

  void Shoot(const std::string& name) {
    const Lumo::Testing::PngPicture picture =
        Lumo::Testing::SurfacePicture(*app_->DisplayInterface()->Primary(), 1024, 768);
    EXPECT_TRUE(Lumo::Testing::WritePng((kShots / (name + ".png")).string(), picture));
  }

  uint32_t WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(app_->MainWindow()->NativeHandle())); }

  // A left click at the window point, the pointer moved there first.
  void Click(int x, int y) {
    Lumo::Testing::PushPointerMove(WindowId(), x, y);
    for (const bool down : {true, false}) {
      Lumo::Testing::PushLeftButton(WindowId(), x, y, down);
      RunUntil([] { return false; }, 60);
    }
  }
  // A click on the centre of a control of the owner's UI file, the owner at rest.
  void ClickOn(const Lumo::Widget& owner, const Lumo::Widget* control) {
    ASSERT_NE(control, nullptr);
    Click(owner.x + control->x + control->width / 2, owner.y + control->y + control->height / 2);
  }

  void Type(const std::string& text) { Lumo::Testing::PushText(WindowId(), text); }
  void Press(SDL_Keycode key, SDL_Scancode scancode) { Lumo::Testing::PushKeyPress(WindowId(), key, scancode); }

  const fs::path kShots = fs::path(ZENTARIA_SHOTS);
  TempFolder home_;
  std::unique_ptr<Lumo::GameApp> app_;
};

TEST_F(DialogsEndToEnd, HighScoresHelpOptionsAndPlayersOverTheMainMenu) {
  app_ = std::make_unique<Lumo::GameApp>(ZENTARIA_GAMEDATA, "en");
  app_->SetUpApplication();
  ASSERT_NE(app_->MainWindow(), nullptr);
  app_->MainWindow()->Show(true);
  app_->inMainLoop = true;

  Lumo::UserNameDialog* name = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    name = dynamic_cast<Lumo::UserNameDialog*>(app_->FindDialog(101));
    return name && name->state == Lumo::kShown && app_->widgetManager->FocusWidget() == name->EditField();
  })) << "the main menu asks for a first name";
  Type("Ann");
  Press(SDLK_RETURN, SDL_SCANCODE_RETURN);
  auto* main = static_cast<Lumo::MainScreen*>(app_->Screen(Lumo::kMainScreen));
  ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(101) && main->NameLabel()->label == L"Ann"; }));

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
