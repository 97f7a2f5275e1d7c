// The player data that cannot be saved: the player is told once, at the first failure, in the
// game's own message over the screen shown (naming the data folder and the reason), the game
// goes on, and the notice that gives the program's exit code counts every failure, the saves
// of the application's end included.
#include <gtest/gtest.h>

#include <fstream>

#include "GameAppTestSupport.h"
#include "engine/base/DataFolder.h"
#include "engine/base/TextConversion.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/DialogId.h"
#include "game/app/HighScoreTable.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/screens/MessageDialog.h"

namespace {

using Lumo::Testing::GameAppTest;
using Lumo::Testing::HeadlessGameApp;

class GameAppSaveFailureTest : public GameAppTest {
 protected:
  void TearDown() override {
    GameAppTest::TearDown();
    Lumo::SetDataFolder("");
  }

  // The application over a data folder, its players and scores loaded as at start-up, and a
  // new player "Ann".
  void StartWithDataFolder(const std::string& folder) {
    WriteText("termins.txt", "[Game]\nGameName=Zentaria Mahjong\n");
    app_ = std::make_unique<HeadlessGameApp>(gameFolder_.string(), "en", &notice_);
    Lumo::SetDataFolder(folder);
    app_->Profiles().LoadUsers(Lumo::GetDataFolder() + "users.dat");
    app_->HighScores().Load(Lumo::GetDataFolder() + "scoretable.dat");
    auto ann = std::make_unique<UserProfile>();
    ann->name = L"Ann";
    app_->Profiles().AddUser(std::move(ann));
  }

  // Below a regular file no folder can be made, whoever the program runs as.
  std::string BlockedFolder() {
    if (!std::filesystem::exists(home_.Path() / "blocker")) home_.Write("blocker", "a file, not a folder");
    return (home_.Path() / "blocker" / "data").string();
  }

  // The main menu (a stand-in that only logs) switched to from the title, as at start-up.
  void ShowMainScreen() {
    app_->SetScreen(Lumo::kTitleScreen, std::make_unique<Lumo::Testing::LoggingScreen>("title", log_));
    app_->SetScreen(Lumo::kMainScreen, std::make_unique<Lumo::Testing::LoggingScreen>("main", log_));
    app_->widgetManager->AttachChild(app_->Screen(Lumo::kTitleScreen));
    app_->SwitchScreen(Lumo::Transition::kTitleToMain);
  }

  SaveFailureNotice notice_;
  std::vector<std::string> log_;
};

TEST_F(GameAppSaveFailureTest, AWritableFolderIsSavedAtTheEndWithoutAWord) {
  const std::filesystem::path folder = home_.Path() / "data";
  std::filesystem::create_directories(folder);
  StartWithDataFolder(folder.string());
  app_.reset();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(notice_.ExitCode(), 0);
  EXPECT_EQ(home_.Read("data/users.dat"), std::string("\1\0\0\0\0\0\0\0\3\0Ann", 13));
  EXPECT_TRUE(std::filesystem::exists(folder / "scoretable.dat"));
}

TEST_F(GameAppSaveFailureTest, TheFirstFailureIsToldAtOnceOverTheShownScreenAndOnlyOnce) {
  StartWithDataFolder(BlockedFolder());
  ShowMainScreen();

  // A save during the game is told in the game's own dialog over the screen, which stays.
  EXPECT_FALSE(app_->Profiles().Save());
  const auto* notice = dynamic_cast<Lumo::MessageDialog*>(app_->FindDialog(Lumo::DialogId::kSaveFailure));
  ASSERT_NE(notice, nullptr);
  const std::string message = Lumo::NarrowString(notice->Message());
  EXPECT_NE(message.find("Folder: " + BlockedFolder() + "\n"), std::string::npos) << message;
  EXPECT_NE(message.find("Reason: Not a directory\n"), std::string::npos) << message;
  EXPECT_TRUE(boxes_.empty()) << "no box of the desktop's, which would stop the drawing";
  EXPECT_TRUE(app_->widgetManager->IsChild(app_->Screen(Lumo::kMainScreen)));
  EXPECT_TRUE(app_->Screen(Lumo::kMainScreen)->visible);
  EXPECT_EQ(app_->widgetManager->FocusWidget(), notice);

  // Answered, it goes; the failures that follow are not told again, the end's saves included.
  app_->OnDialogButtonClicked(Lumo::DialogId::kSaveFailure, 1);
  EXPECT_EQ(app_->FindDialog(Lumo::DialogId::kSaveFailure), nullptr);
  EXPECT_FALSE(app_->HighScores().Save());
  EXPECT_EQ(app_->FindDialog(Lumo::DialogId::kSaveFailure), nullptr);
  app_.reset();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(notice_.FailureCount(), 2 + 1 + 2 + 1);
  EXPECT_EQ(notice_.ExitCode(), SaveFailureNotice::kExitCode);
}

TEST_F(GameAppSaveFailureTest, AFailureBeforeAnyScreenIsToldOverTheFirstScreenShown) {
  StartWithDataFolder(BlockedFolder());
  EXPECT_FALSE(app_->Profiles().Save());
  EXPECT_EQ(app_->FindDialog(Lumo::DialogId::kSaveFailure), nullptr);
  ShowMainScreen();
  EXPECT_NE(app_->FindDialog(Lumo::DialogId::kSaveFailure), nullptr);
  EXPECT_TRUE(boxes_.empty());
}

// A data folder that cannot be made: the reason told is that of the first level that could
// not be made, not that of the file's write, which then met no folder.
struct UnmadeFolder {
  const char* name;
  const char* reason;
};

void PrintTo(const UnmadeFolder& folder, std::ostream* out) { *out << folder.name; }

class UnmadeFolderTest : public GameAppSaveFailureTest, public ::testing::WithParamInterface<UnmadeFolder> {};

TEST_P(UnmadeFolderTest, TheReasonIsThatOfTheFirstLevelThatCouldNotBeMade) {
  namespace fs = std::filesystem;
  const UnmadeFolder& row = GetParam();
  const fs::path parent = home_.Path() / "parent";
  if (std::string(row.name) == "ALinkToNothing") {
    fs::create_directory_symlink(home_.Path() / "nothing", parent);
  } else {
    fs::create_directory(parent);
    fs::permissions(parent, fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes into any folder.
    if (std::ofstream(parent / "probe")) GTEST_SKIP() << "the folder can be written";
  }
  StartWithDataFolder((parent / "Orvik Games" / "Zentaria Mahjong").string());
  ShowMainScreen();
  EXPECT_FALSE(app_->Profiles().Save());
  if (!fs::is_symlink(parent)) fs::permissions(parent, fs::perms::owner_all);
  const auto* notice = dynamic_cast<Lumo::MessageDialog*>(app_->FindDialog(Lumo::DialogId::kSaveFailure));
  ASSERT_NE(notice, nullptr);
  const std::string message = Lumo::NarrowString(notice->Message());
  EXPECT_NE(message.find(std::string("Reason: ") + row.reason + "\n"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Folders, UnmadeFolderTest,
                         ::testing::Values(UnmadeFolder{"ALinkToNothing", "Not a directory"},
                                           UnmadeFolder{"AReadOnlyFolder", "Permission denied"}),
                         [](const ::testing::TestParamInfo<UnmadeFolder>& row) { return std::string(row.param.name); });

// A run that never showed a screen tells its failure as it ends, in a box of the desktop's.
TEST_F(GameAppSaveFailureTest, AFailureNoScreenCouldShowIsToldAtTheEnd) {
  StartWithDataFolder(BlockedFolder());
  EXPECT_FALSE(app_->Profiles().Save());
  app_.reset();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("Reason: Not a directory\n"), std::string::npos) << boxes_[0];
  EXPECT_EQ(notice_.ExitCode(), SaveFailureNotice::kExitCode);
}

}  // namespace
