// The assembled game from fresh folders in a real window under a virtual X server: the
// logos, the title with its progress, the main menu asking for a name, "Ann" typed, and the
// player's file after closing. The frames on the way are written as pictures beside the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameWindowTest.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/ResourceIds.h"
#include "game/app/ResourceSlots.h"
#include "game/app/UserProfiles.h"
#include "game/screens/LogosScreen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/UserNameDialog.h"

namespace fs = std::filesystem;

namespace {

class GameStartEndToEnd : public GameWindowTest {
 protected:
  void AfterStep() override { progress_.push_back(app_->LoadingProgress()); }

  std::vector<double> progress_;
};

TEST_F(GameStartEndToEnd, LogosTitleMainMenuNameAndThePlayerSaved) {
  ASSERT_NO_FATAL_FAILURE(StartGame());
  // Most of the loading counts at once, since the pictures decode while the logos stand: on a
  // loaded machine one step could see it from start to end. It waits while the title is seen.
  app_->HoldLoading();

  ASSERT_TRUE(RunUntil([&] { return app_->Logos() && app_->Logos()->state() == Lumo::LogosScreen::kStanding; }))
      << "the first splash stands";
  Shoot("1-logos");

  ASSERT_TRUE(RunUntil([&] { return app_->Title() && app_->LoadingProgress() < 1.0; }))
      << "the title while the loading goes on";
  app_->ReleaseLoading();
  RunUntil([&] { return app_->LoadingProgress() > 0.0; });
  Shoot("2-title");

  Lumo::UserNameDialog* dialog = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    dialog = dynamic_cast<Lumo::UserNameDialog*>(app_->FindDialog(101));
    return dialog && dialog->state == Lumo::kShown && app_->widgetManager->FocusWidget() == dialog->EditField();
  })) << "the main menu with the name dialog, its field focused";
  ASSERT_NE(dialog->EditField(), nullptr);
  Shoot("3-name-dialog");
  for (size_t i = 1; i < progress_.size(); ++i) {
    ASSERT_GE(progress_[i], progress_[i - 1]) << "the progress never falls, step " << i;
  }
  EXPECT_EQ(progress_.back(), 1.0);
  for (int id = 0; id < ResourceId::kCount; ++id) {
    const std::string name = ResourceNameFromId(id);
    if (IsResourceOfKind(id, ResourceKind::kFont)) {
      EXPECT_NE(ResourceFontFromId(id), nullptr) << name;
    } else if (IsResourceOfKind(id, ResourceKind::kImage)) {
      EXPECT_NE(ResourceImageFromId(id), nullptr) << name;
    } else {
      EXPECT_TRUE(IsResourceOfKind(id, ResourceKind::kSound)) << name;
    }
  }

  Type("Ann");
  Press(SDLK_RETURN, SDL_SCANCODE_RETURN);
  auto* main = static_cast<Lumo::MainScreen*>(app_->Screen(Lumo::kMainScreen));
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(RunUntil([&] {
    return !app_->FindDialog(101) && main->NameLabel() && main->NameLabel()->label == L"Ann";
  })) << "after Enter the menu shows the name";
  RunFor(300);
  Shoot("4-main-menu-ann");
  EXPECT_EQ(app_->Profiles().UserCount(), 1);

  app_->ShutDownApp();
  RunToTheEnd();
  app_.reset();
  std::ifstream users(fs::path(std::getenv("XDG_DATA_HOME")) / "Orvik Games" / "Zentaria Mahjong" / "users.dat",
                      std::ios::binary);
  ASSERT_TRUE(users.good()) << "users.dat is written at the end";
  std::stringstream bytes;
  bytes << users.rdbuf();
  // The player count, the current player, then each name behind its 16-bit length.
  EXPECT_EQ(bytes.str(), std::string("\1\0\0\0\0\0\0\0\3\0Ann", 13)) << "users.dat holds \"Ann\"";
}

}  // namespace
