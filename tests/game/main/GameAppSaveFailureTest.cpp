// The player data that cannot be saved: the player is told once, in a message box naming the
// data folder and the reason, the game goes on, and the notice that gives the program's exit
// code counts every failure, the saves of the application's end included.
#include <gtest/gtest.h>

#include "GameAppTestSupport.h"
#include "engine/base/DataFolder.h"
#include "game/app/HighScoreTable.h"
#include "game/app/UserProfiles.h"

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
    UserProfiles::Get().LoadUsers(Lumo::GetDataFolder() + "users.dat");
    HighScoreTable::Get().Load(Lumo::GetDataFolder() + "scoretable.dat");
    auto ann = std::make_unique<UserProfile>();
    ann->name = L"Ann";
    UserProfiles::Get().AddUser(std::move(ann));
  }

  SaveFailureNotice notice_;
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

TEST_F(GameAppSaveFailureTest, AFolderThatCannotBeWrittenIsToldOnceAndTheExitCodeSaysIt) {
  // Below a regular file no folder can be made, whoever the program runs as.
  home_.Write("blocker", "a file, not a folder");
  const std::string folder = (home_.Path() / "blocker" / "data").string();
  StartWithDataFolder(folder);

  // A save during the game is told; the box answered, the game goes on.
  EXPECT_FALSE(UserProfiles::Get().Save());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("Folder: " + folder + "\n"), std::string::npos) << boxes_[0];
  EXPECT_NE(boxes_[0].find("Reason: Not a directory\n"), std::string::npos) << boxes_[0];

  // The end's saves of the players and the scores fail again, untold.
  app_.reset();
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(notice_.FailureCount(), 2 + 2 + 1);
  EXPECT_EQ(notice_.ExitCode(), SaveFailureNotice::kExitCode);
}

}  // namespace
