// Player files that are not what the game wrote: a damaged list is not taken for players and
// is kept beside as "users.dat.bad", a damaged record as "<record>.bad"; and writes that fail
// are told, once; the new files of saves that a kill cut short are removed at start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "ProfilesTestSupport.h"
#include "StoredBytes.h"
#include "engine/base/Buffer.h"
#include "engine/base/TextConversion.h"
#include "game/app/HighScoreTable.h"
#include "game/app/PlayerDataFiles.h"
#include "game/app/SaveFailureNotice.h"

namespace {

using namespace std::string_literals;

// "users.dat" with the names, the first one current.
std::string UsersFile(const std::vector<std::string>& names) {
  std::string bytes = Int(static_cast<std::uint32_t>(names.size())) + Int(0);
  for (const std::string& name : names) bytes += static_cast<char>(name.size()) + "\0"s + name;
  return bytes;
}

// An empty list with no current player, as a fresh store saves it.
const std::string kEmptyUsersFile = Int(0) + Int(0xFFFFFFFF);

class DamagedPlayerFilesTest : public ProfilesTest {
 protected:
  UserProfiles& Reload() {
    *profiles_ = UserProfiles(*context_);
    UserProfiles& profiles = Profiles();
    profiles.SetSaveFailureNotice(&notice_);
    loaded_ = profiles.LoadUsers(DataPath("users.dat"));
    return profiles;
  }

  SaveFailureNotice notice_;
  bool loaded_ = false;
};

TEST_F(DamagedPlayerFilesTest, NineListsOfRandomBytesGiveNoPlayersAndAreKeptBesideTheList) {
  const std::size_t sizes[] = {18, 64, 300, 1000, 4096, 20000, 44000, 250000, 1 << 20};
  std::mt19937 random(33);
  WriteBytes("data/users.dat.bad", "an older damaged list");
  for (const std::size_t size : sizes) {
    std::string noise(size, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    WriteBytes("data/users.dat", noise);

    UserProfiles& profiles = Reload();
    EXPECT_FALSE(loaded_) << size;
    EXPECT_EQ(profiles.UserCount(), 0) << size;
    EXPECT_EQ(profiles.CurrentUser(), nullptr) << size;
    ASSERT_EQ(ReadBytes("data/users.dat.bad"), noise) << size;

    // Saving writes the empty list; the damaged one stays beside it.
    ASSERT_TRUE(profiles.Save()) << size;
    EXPECT_EQ(ReadBytes("data/users.dat"), kEmptyUsersFile) << size;
    EXPECT_EQ(ReadBytes("data/users.dat.bad"), noise) << size;
  }
  EXPECT_EQ(notice_.FailureCount(), 0);
}

TEST_F(DamagedPlayerFilesTest, SixPlayersAreAListAndSevenAreADamagedOne) {
  const std::vector<std::string> six = {"Ann", "Bob", "Cy", "Dee", "Eve", "Abcdefgh90"};
  WriteBytes("data/users.dat", UsersFile(six));
  UserProfiles& profiles = Reload();
  EXPECT_EQ(profiles.UserCount(), 6);
  EXPECT_EQ(profiles.UserAt(5)->name, L"Abcdefgh90");
  EXPECT_EQ(profiles.CurrentUserIndex(), 0);
  ASSERT_TRUE(profiles.Save());
  EXPECT_EQ(ReadBytes("data/users.dat"), UsersFile(six));
  EXPECT_FALSE(std::filesystem::exists(DataPath("users.dat.bad")));

  std::vector<std::string> seven = six;
  seven.push_back("Gus");
  WriteBytes("data/users.dat", UsersFile(seven));
  EXPECT_EQ(Reload().UserCount(), 0);
  EXPECT_EQ(ReadBytes("data/users.dat.bad"), UsersFile(seven));
}

TEST_F(DamagedPlayerFilesTest, ADamagedRecordIsKeptAndThePlayerStartsAfresh) {
  UserProfile ann;
  ann.name = L"Ann";
  ann.progress[UserProfile::kSimpleMode].gameScore = 5000;
  Lumo::Buffer buffer;
  Profiles().WriteUser(&ann, buffer);
  std::string record(reinterpret_cast<const char*>(buffer.DataPointer()),
                     static_cast<std::size_t>(buffer.ByteLength()));
  record[1] = '\x7F';  // the name's length: 32515 bytes in a record of about a hundred
  WriteBytes("data/users.dat", UsersFile({"Ann"}));
  WriteBytes("data/Ann.dat", record);

  UserProfiles& profiles = Reload();
  EXPECT_FALSE(loaded_);
  ASSERT_NE(profiles.CurrentUser(), nullptr);
  EXPECT_EQ(profiles.CurrentUser()->progress[UserProfile::kSimpleMode].gameScore, 0);
  EXPECT_EQ(ReadBytes("data/Ann.dat.bad"), record);
  ASSERT_TRUE(profiles.Save());
  EXPECT_NE(ReadBytes("data/Ann.dat"), record);
  EXPECT_EQ(ReadBytes("data/Ann.dat.bad"), record);
}

TEST_F(DamagedPlayerFilesTest, ADamagedListThatCannotBeKeptIsNotWrittenOver) {
  const std::string damaged = UsersFile({"Ann Lee"});
  WriteBytes("data/users.dat", damaged);
  std::filesystem::create_directory(DataPath("users.dat.bad"));  // no copy can go there

  UserProfiles& profiles = Reload();
  EXPECT_EQ(profiles.UserCount(), 0);
  EXPECT_EQ(notice_.FailureCount(), 1);
  AddPlayer(L"Bob");
  EXPECT_FALSE(profiles.Save());
  EXPECT_EQ(ReadBytes("data/users.dat"), damaged);
  EXPECT_EQ(notice_.FailureCount(), 1);  // Bob's record was written; the list was left alone
}

TEST_F(DamagedPlayerFilesTest, WritesIntoAFolderThatCannotBeMadeAreToldOnceWithTheFolderAndReason) {
  // A data folder below a regular file can never be made, not even by root.
  WriteBytes("blocker", "a file, not a folder");
  const std::string folder = root_ / "blocker/data";
  std::vector<std::wstring> shown;
  notice_.SetShower([&](const std::wstring& text) {
    shown.push_back(text);
    return true;
  });

  UserProfiles& profiles = Profiles();
  profiles.SetSaveFailureNotice(&notice_);
  EXPECT_FALSE(profiles.LoadUsers(folder + "/users.dat"));
  AddPlayer(L"Ann");
  HighScoreTable& table = *highScores_;
  table.SetSaveFailureNotice(&notice_);
  table.Load(folder + "/scoretable.dat");

  EXPECT_FALSE(profiles.Save());  // the list and Ann's record
  EXPECT_FALSE(table.Save());
  EXPECT_FALSE(profiles.Save());
  EXPECT_EQ(notice_.FailureCount(), 5);
  EXPECT_EQ(notice_.ExitCode(), SaveFailureNotice::kExitCode);
  ASSERT_EQ(shown.size(), 1u);
  const std::wstring& text = shown[0];
  EXPECT_NE(text.find(Lumo::WidenString(folder)), std::wstring::npos) << Lumo::NarrowString(text);
  EXPECT_NE(text.find(L"Not a directory"), std::wstring::npos) << Lumo::NarrowString(text);
}

TEST(SaveFailureNoticeTest, AFailureBeforeAnyoneCanBeToldIsToldAtTheNext) {
  SaveFailureNotice notice;
  EXPECT_EQ(notice.ExitCode(), 0);
  notice.Report("/data/users.dat", "Read-only file system");
  EXPECT_NE(notice.ExitCode(), 0);
  std::vector<std::wstring> shown;
  notice.SetShower([&](const std::wstring& text) {
    shown.push_back(text);
    return true;
  });
  notice.Report("/data/Zo\xC3\xAB/scoretable.dat", "No space left on device");
  notice.Report("/data/users.dat", "Read-only file system");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(L"/data/Zo\u00EB\n"), std::wstring::npos);  // the folder spelled as UTF-8
  EXPECT_NE(shown[0].find(L"No space left on device"), std::wstring::npos);
  EXPECT_EQ(notice.FailureCount(), 3);
  EXPECT_EQ(SaveFailureNotice::ReasonText(0).empty(), false);
}

TEST_F(DamagedPlayerFilesTest, NewPlayerFilesThatNeverTookTheirPlaceAreRemovedAtStartAndNothingElse) {
  // What saves killed between their open and their rename leave: new files named after their
  // target, a dot and six letters or digits, holding anything from nothing to a whole file.
  const std::vector<std::string> unfinished = {"users.dat.aB3dE9", "Ann.dat.000000", "scoretable.dat.ZZzz11",
                                               "player_416e6e20.dat.q1W2e3", "users.dat.bad.Xy7Pq2"};
  // The player files themselves, and anything not one of the new files of a player file.
  const std::vector<std::string> kept = {"users.dat",        "Ann.dat",           "scoretable.dat",
                                         "users.dat.bad",    "notes.txt.aB3dE9",  "users.dat.aB3dE",
                                         "users.dat.aB-dE9", "users.dat.aB3dE9x", "Ann.dat.aB3dE9.txt"};
  for (const std::string& name : unfinished) WriteBytes("data/" + name, UsersFile({"Eve"}));
  for (const std::string& name : kept) WriteBytes("data/" + name, UsersFile({"Ann"}));
  std::filesystem::create_directories(DataPath("cached.dat.aB3dE9"));

  RemoveUnfinishedSaves(DataPath(""));

  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(DataPath(""))) {
    if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(std::filesystem::is_directory(DataPath("cached.dat.aB3dE9")));
}

}  // namespace
