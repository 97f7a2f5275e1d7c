/*
 * Checks how players and their records are written to files and read back, down to the single
 * byte. The two byte strings below serve both ways: as the result a save must give and as input
 * for a load, where WithInt and substr turn them into damaged files. The users file holds the
 * names and the current index, and each player's record lies in a file named after the player.
 * LoadUsers also tells the store where to save, so it has to run before Save even when there is no
 * file yet. ReadUser checks a record against the stage lists, so the store needs those first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "ProfilesTestSupport.h"
#include "engine/base/Buffer.h"
#include "game/app/PlayerFileNames.h"

namespace {

using namespace std::string_literals;

// "users.dat": two players, the second one current.
const std::string kUsersFile =
    "\x02\x00\x00\x00"  // number of players
    "\x01\x00\x00\x00"  // current player index
    "\x03\x00"
    "Bob"
    "\x03\x00"
    "Ann"s;

// Ann's record: a simple-mode game under way, the adventure untouched.
const std::string kAnnRecord =
    "\x03\x00"
    "Ann"               // name
    "\x32\x00\x00\x00"  // effects volume 0.5 as 50
    "\x28\x00\x00\x00"  // music volume 0.4 as 40
    // simple mode
    "\x01\x00\x00\x00"  // stage index 1
    "\x02\x00\x00\x00"  // level position 2
    "\x2C\x01\x00\x00"  // level score 300
    "\x01"              // help: don't show
    "\x00"              // one pair left: show
    "\x88\x13\x00\x00"  // game score 5000
    "\x01\x00\x00\x00"  // tileset 1
    "\x01"              // game in progress
    "\x00"              // level not in progress
    "\xD2\x04\x00\x00"  // saved level time 1234
    "\x01"              // show free tiles
    "\x03\x00\x00\x00"  // level order: 3 entries
    "\xFF\xFF\xFF\xFF"
    "\x02\x00\x00\x00"
    "\x01\x00\x00\x00"
    "\x01"s +
    std::string(22, '\0') +
    "\x01"              // tips 0 and 23 shown
    "\x02\x00\x00\x00"  // two level records
    "\x00\x00\x00\x00"
    "\x28\x23\x00\x00"
    "\xB0\x04\x00\x00"
    "\x01"  // level 0, 9000, 1200, flag
    "\x01\x00\x00\x00"
    "\x00\x00\x00\x00"
    "\x00\x00\x00\x00"
    "\x00"s +  // level 1, nothing yet
    // adventure: stage 0, level 0, scores 0, no flags but show-free, no order, tips or records
    std::string(3 * 4 + 2 + 2 * 4 + 2 + 4, '\0') +
    "\x01"s + std::string(4 + 24 + 4, '\0');

// Sets by hand what kAnnRecord stores for the simple mode, and must change together with it.
// Fields not set here, such as showFreeTiles and the volumes, are in the byte string with their
// start values. In the level order -1 stands for a level that is done.
void FillAnnsSimpleGame(UserProfile& ann) {
  ModeProgress& simple = ann.progress[UserProfile::kSimpleMode];
  simple.stageIndex = 1;
  simple.levelPosition = 2;
  simple.levelScore = 300;
  simple.helpDontShow = true;
  simple.gameScore = 5000;
  simple.tilesetIndex = 1;
  simple.gameInProgress = true;
  simple.savedLevelTime = 1234;
  simple.levelOrder = {-1, 2, 1};
  simple.tipShown[0] = simple.tipShown[23] = true;
  simple.levelRecords = {{0, 9000, 1200, true}, {1, 0, 0, false}};
}

class UserProfilesFilesTest : public ProfilesTest {
 protected:
  // Loads the users file in a fresh store.
  UserProfiles& Reload() {
    *profiles_ = UserProfiles(*context_);
    // The fresh store is assigned into the same object, so references to it stay valid but
    // pointers to its former players do not. Profiles() has to hand over the stage lists before
    // LoadUsers, which reads the current player's record and checks it against them.
    Profiles().LoadUsers(DataPath("users.dat"));
    return Profiles();
  }
};

TEST_F(UserProfilesFilesTest, SavedFilesHaveTheRecordLayoutByteForByte) {
  // The call fails for want of a file, yet it is needed: it gives the store the path that Save
  // writes to below.
  EXPECT_FALSE(Profiles().LoadUsers(DataPath("users.dat")));  // none yet
  AddPlayer(L"Bob");
  // Adding a player makes it current, so Ann, added last, has index 1 in the users file and is the
  // one whose record is saved.
  FillAnnsSimpleGame(AddPlayer(L"Ann"));
  ASSERT_TRUE(Profiles().Save());

  EXPECT_EQ(ReadBytes("data/users.dat"), kUsersFile);
  EXPECT_EQ(ReadBytes("data/Ann.dat"), kAnnRecord);
  EXPECT_EQ(AllFiles().size(), 2u + 6u);  // Bob's record is not written: he is not current
}

TEST_F(UserProfilesFilesTest, HandWrittenFilesReadBack) {
  WriteBytes("data/users.dat", kUsersFile);
  WriteBytes("data/Ann.dat", kAnnRecord);
  UserProfiles& profiles = Profiles();
  ASSERT_TRUE(profiles.LoadUsers(DataPath("users.dat")));

  ASSERT_EQ(profiles.UserCount(), 2);
  EXPECT_EQ(profiles.UserAt(0)->name, L"Bob");
  EXPECT_EQ(profiles.CurrentUserIndex(), 1);
  const UserProfile& ann = *profiles.CurrentUser();
  EXPECT_FLOAT_EQ(ann.effectsVolume, 0.5f);
  EXPECT_FLOAT_EQ(ann.musicVolume, 0.4f);
  const ModeProgress& simple = ann.progress[UserProfile::kSimpleMode];
  EXPECT_EQ(simple.stageIndex, 1);
  EXPECT_EQ(simple.levelPosition, 2);
  EXPECT_EQ(simple.levelScore, 300);
  EXPECT_TRUE(simple.helpDontShow);
  EXPECT_FALSE(simple.onePairDontShow);
  EXPECT_EQ(simple.gameScore, 5000);
  EXPECT_EQ(simple.tilesetIndex, 1);
  EXPECT_TRUE(simple.gameInProgress);
  EXPECT_FALSE(simple.levelInProgress);
  EXPECT_EQ(simple.savedLevelTime, 1234);
  EXPECT_TRUE(simple.showFreeTiles);
  EXPECT_EQ(simple.levelOrder, (std::vector<int>{-1, 2, 1}));
  EXPECT_TRUE(simple.tipShown[0]);
  EXPECT_FALSE(simple.tipShown[1]);
  EXPECT_TRUE(simple.tipShown[23]);
  ASSERT_EQ(simple.levelRecords.size(), 2u);
  EXPECT_EQ(simple.levelRecords[0].bestTime, 9000);
  EXPECT_EQ(simple.levelRecords[0].bestScore, 1200);
  EXPECT_TRUE(simple.levelRecords[0].flag);
  EXPECT_EQ(simple.levelRecords[1].level, 1);
  const ModeProgress& adventure = ann.progress[UserProfile::kAdventureMode];
  EXPECT_EQ(adventure.stageIndex, 0);
  EXPECT_TRUE(adventure.levelOrder.empty());
  EXPECT_TRUE(adventure.showFreeTiles);

  // Saved again unchanged, the files keep their bytes.
  ASSERT_TRUE(profiles.Save());
  EXPECT_EQ(ReadBytes("data/users.dat"), kUsersFile);
  EXPECT_EQ(ReadBytes("data/Ann.dat"), kAnnRecord);
}

// LoadUsers has already read Ann's record, so the second LoadCurrentUser reads it over filled
// fields. The two level records must be replaced and not added to, or the list would grow to four.
TEST_F(UserProfilesFilesTest, SelectingAPlayerAgainReadsItsRecordsOnce) {
  WriteBytes("data/users.dat", kUsersFile);
  WriteBytes("data/Ann.dat", kAnnRecord);
  UserProfiles& profiles = Profiles();
  profiles.LoadUsers(DataPath("users.dat"));
  profiles.SetCurrentUser(0);
  EXPECT_FALSE(profiles.LoadCurrentUser());  // Bob has no record yet: start values
  profiles.SetCurrentUser(1);
  EXPECT_TRUE(profiles.LoadCurrentUser());
  EXPECT_EQ(profiles.CurrentUser()->progress[0].levelRecords.size(), 2u);
  EXPECT_FLOAT_EQ(profiles.UserAt(0)->musicVolume, 0.4f);
}

TEST_F(UserProfilesFilesTest, SavingBeforeTheListWasLoadedWritesNothing) {
  AddPlayer(L"Ann");
  // Without LoadUsers the store knows no file to write. Save still returns true, so its result
  // does not prove that anything reached the disk.
  EXPECT_TRUE(Profiles().Save());
  EXPECT_EQ(AllFiles().size(), 6u);  // the stage fixtures only
}

TEST_F(UserProfilesFilesTest, DeletingAPlayerKeepsItsRecordFileAndTheCurrentIndex) {
  WriteBytes("data/users.dat", kUsersFile);
  WriteBytes("data/Ann.dat", kAnnRecord);
  UserProfiles& profiles = Profiles();
  profiles.LoadUsers(DataPath("users.dat"));
  // Bob is left at index 0 while the current index stays 1, so CurrentUser gives null until
  // another player is selected. The second call names no player and changes nothing.
  profiles.DeleteUser(1);
  profiles.DeleteUser(7);
  EXPECT_EQ(profiles.UserCount(), 1);
  EXPECT_EQ(profiles.CurrentUserIndex(), 1);
  EXPECT_EQ(profiles.CurrentUser(), nullptr);
  EXPECT_EQ(ReadBytes("data/Ann.dat"), kAnnRecord);
}

TEST(PlayerFileNamesTest, OnlyPlainNamesNameTheirOwnFile) {
  // A stored name has one byte for each character, and a character that does not fit becomes "?".
  // Names that are not plain letters and digits are written as "player_" and two hex digits for
  // each stored byte: "a b" gives 61, 20, 62. The words "users" and "ScoreTable" are treated the
  // same way in any letter case, since a player called "users" would otherwise overwrite the list
  // in users.dat; "usersX" is not such a word and keeps its name.
  struct Case {
    std::wstring name;
    std::string stored;
    std::string file;
  };
  const Case cases[] = {
      {L"Ann", "Ann", "Ann.dat"},
      {L"Bob42", "Bob42", "Bob42.dat"},
      {L"../../x", "../../x", "player_2e2e2f2e2e2f78.dat"},
      {L"users", "users", "player_7573657273.dat"},
      {L"USERS", "USERS", "player_5553455253.dat"},
      {L"ScoreTable", "ScoreTable", "player_53636f72655461626c65.dat"},
      {L"usersX", "usersX", "usersX.dat"},
      {L"a b", "a b", "player_612062.dat"},
      {L"", "", "player_.dat"},
      {L"Zo\u00EB", "Zo\xEB", "player_5a6feb.dat"},
      {L"\u0416\u0444", "??", "player_3f3f.dat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredPlayerName(c.name), c.stored);
    EXPECT_EQ(PlayerRecordFileName(c.stored), c.file) << c.stored;
  }
}

TEST_F(UserProfilesFilesTest, PlayersWithAwkwardNamesStayInTheDataFolder) {
  UserProfiles& profiles = Profiles();
  profiles.LoadUsers(DataPath("users.dat"));
  for (const std::wstring name : {L"../../x", L"users", L"SCORETABLE", L"/tmp/y", L"a\\b"}) {
    AddPlayer(name);
    // Save writes only the current player's record, so it has to run after each name for all five
    // files to appear.
    ASSERT_TRUE(profiles.Save());
  }
  EXPECT_EQ(AllFiles(), (std::vector<std::string>{
                            "data/player_2e2e2f2e2e2f78.dat",
                            "data/player_2f746d702f79.dat",
                            "data/player_53434f52455441424c45.dat",
                            "data/player_615c62.dat",
                            "data/player_7573657273.dat",
                            "data/users.dat",
                            "stages/a1.txt",
                            "stages/a2.txt",
                            "stages/adventure.txt",
                            "stages/s1.txt",
                            "stages/s2.txt",
                            "stages/simple.txt",
                        }));
  // No such name comes from the name dialog: read back, the list is a damaged one.
  const std::string written = ReadBytes("data/users.dat");
  // One unacceptable name is enough to drop the whole list. The bytes are kept beside it with
  // ".bad" added, so a later save does not destroy them.
  EXPECT_EQ(Reload().UserCount(), 0);
  EXPECT_EQ(ReadBytes("data/users.dat.bad"), written);
}

TEST_F(UserProfilesFilesTest, NamesThatWouldShareARecordFileAreOnePlayer) {
  UserProfiles& profiles = Profiles();
  AddPlayer(L"Ann");
  AddPlayer(L"\u0416");
  EXPECT_TRUE(profiles.HasUser(L"aNN"));
  EXPECT_TRUE(profiles.HasUser(L"\u0424"));  // stored as "?" like the first
  EXPECT_FALSE(profiles.HasUser(L"Anna"));
  auto twin = std::make_unique<UserProfile>();
  twin->name = L"ANN";
  // A refused player, whether a twin or null, leaves both the count and the current index as they
  // were.
  EXPECT_FALSE(profiles.AddUser(std::move(twin)));
  EXPECT_FALSE(profiles.AddUser(nullptr));
  EXPECT_EQ(profiles.UserCount(), 2);
  EXPECT_EQ(profiles.CurrentUserIndex(), 1);

  // A list that names one player twice gives one player; the current index follows.
  WriteBytes("data/users.dat",
             "\x03\x00\x00\x00\x02\x00\x00\x00"
             "\x03\x00"
             "Ann"
             "\x03\x00"
             "Bob"
             "\x03\x00"
             "ANN"s);
  UserProfiles& reloaded = Reload();
  ASSERT_EQ(reloaded.UserCount(), 2);
  // The stored index 2 points at "ANN", which is dropped as a second Ann. The index moves to the
  // entry that stays, 0, and not to whatever player comes last.
  EXPECT_EQ(reloaded.CurrentUserIndex(), 0);
}

TEST_F(UserProfilesFilesTest, ARecordNamingSomeoneElseDoesNotRenameThePlayer) {
  // The name stands in a literal of its own because B is a hex digit: written on after \x00 it
  // would be read as part of the escape. The s suffix keeps the zero bytes, at which a plain C
  // string would end.
  WriteBytes("data/users.dat",
             "\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00"
             "Bob"s);
  WriteBytes("data/Bob.dat", kAnnRecord);
  UserProfiles& profiles = Profiles();
  ASSERT_TRUE(profiles.LoadUsers(DataPath("users.dat")));
  EXPECT_EQ(profiles.CurrentUser()->name, L"Bob");
  EXPECT_EQ(profiles.CurrentUser()->progress[0].gameScore, 5000);

  // A profile without a name takes the stored one, unless a player already has it.
  for (const bool annListed : {false, true}) {
    if (annListed) AddPlayer(L"Ann");
    Lumo::Buffer buffer;
    buffer.AssignBytes(kAnnRecord.data(), kAnnRecord.size());
    UserProfile unnamed;
    ASSERT_TRUE(profiles.ReadUser(unnamed, buffer));
    EXPECT_EQ(unnamed.name, annListed ? L"" : L"Ann");
  }
}

// Damaged files: the list and the record are taken only as far as they are whole and fit.

std::string WithInt(std::string bytes, std::size_t offset, std::uint32_t value) {
  // Overwrites four bytes in place, lowest byte first, and leaves the length alone. The offset
  // must lie at least four bytes before the end, as nothing is checked here.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

// The name takes 2 + 3 bytes and the two volumes 4 each, so the simple mode starts at byte 13.
// This holds only for a name of three characters.
constexpr std::size_t kSimpleStageOffset = 5 + 4 + 4;

TEST_F(UserProfilesFilesTest, AStageIndexOfAMillionStartsAtStageZeroLevelZero) {
  WriteBytes("data/users.dat", kUsersFile);
  WriteBytes("data/Ann.dat", WithInt(kAnnRecord, kSimpleStageOffset, 1000000));
  UserProfiles& profiles = Profiles();
  ASSERT_TRUE(profiles.LoadUsers(DataPath("users.dat")));
  const ModeProgress& simple = profiles.CurrentUser()->progress[UserProfile::kSimpleMode];
  EXPECT_EQ(simple.stageIndex, 0);
  EXPECT_EQ(simple.levelPosition, 0);
  // Stage 0 has three levels, so the order starts over as 0, 1, 2. The position and order stored
  // for stage 1 cannot be kept, as they have no meaning without their stage.
  EXPECT_EQ(simple.levelOrder, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(simple.gameScore, 5000);  // the rest of the record stands
  // The mode is chosen first because CurrentLevelIndex and AdvanceLevel work on the block of the
  // current mode.
  profiles.SetCurrentMode(UserProfile::kSimpleMode);
  EXPECT_EQ(profiles.CurrentLevelIndex(), 0);
  EXPECT_EQ(profiles.AdvanceLevel(), 1);
}

// A record is written only with the index of a tileset of the list; a negative one is damage.
TEST_F(UserProfilesFilesTest, ATilesetIndexBelowZeroIsReadAsTheFirstTileset) {
  // Past the stage index come three numbers of the block (stage, position, level score), two flags
  // and the game score: 13 + 12 + 2 + 4 = 31.
  constexpr std::size_t kSimpleTilesetOffset = kSimpleStageOffset + 3 * 4 + 2 + 4;
  const struct {
    int stored;
    int read;
  } cases[] = {{std::numeric_limits<int>::min(), 0},
               {-1, 0},
               {0, 0},
               {2, 2},
               {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
  WriteBytes("data/users.dat", kUsersFile);
  for (const auto& c : cases) {
    // The cast keeps the bit pattern, so -1 is stored as four FF bytes. There is no upper check on
    // reading: the largest int comes back as it is, and a user of the index must cope with one
    // past the list.
    WriteBytes("data/Ann.dat", WithInt(kAnnRecord, kSimpleTilesetOffset, static_cast<std::uint32_t>(c.stored)));
    const UserProfile& ann = *Reload().CurrentUser();
    EXPECT_EQ(ann.progress[UserProfile::kSimpleMode].tilesetIndex, c.read) << c.stored;
    EXPECT_EQ(ann.progress[UserProfile::kSimpleMode].gameScore, 5000) << "the rest of the record stands";
  }
}

// Stage 1 of the simple mode has three levels and the list has two stages, so stage 2, position 3
// and level 5 are each outside. An order must name as many levels as the stage has, each once or
// as -1 when done; it may be empty only while no game is in progress. One misfit resets stage,
// position and order together, and the score stays.
TEST_F(UserProfilesFilesTest, ABlockThatDoesNotFitTheStagesStartsOver) {
  struct Case {
    const char* what;
    int stage;
    int position;
    std::vector<int> order;
    bool gameInProgress;
    bool kept;
  };
  const Case cases[] = {
      {"a whole order", 1, 2, {-1, 2, 1}, true, true},
      {"every level done", 1, 2, {-1, -1, -1}, true, true},
      {"no order between games", 1, 2, {}, false, true},
      {"a negative stage", -1, 0, {0, 1, 2}, true, false},
      {"a stage past the list", 2, 0, {0, 1, 2}, true, false},
      {"a position past the stage", 1, 3, {0, 1, 2}, true, false},
      {"a negative position", 1, -1, {0, 1, 2}, true, false},
      {"an order of another stage's length", 1, 0, {0, 1, 2, 3}, true, false},
      {"a level outside the stage", 1, 0, {0, 1, 5}, true, false},
      {"a level twice", 1, 0, {0, 1, 1}, true, false},
      {"a game without an order", 1, 0, {}, true, false},
  };
  UserProfiles& profiles = Profiles();
  for (const Case& c : cases) {
    UserProfile written;
    ModeProgress& block = written.progress[UserProfile::kSimpleMode];
    block.stageIndex = c.stage;
    block.levelPosition = c.position;
    block.levelOrder = c.order;
    block.gameInProgress = c.gameInProgress;
    block.gameScore = 777;
    Lumo::Buffer buffer;
    // The player goes through WriteUser and straight back through ReadUser in memory, so the bytes
    // are well formed and only the check against the stages can reject them.
    profiles.WriteUser(&written, buffer);

    UserProfile read;
    ASSERT_TRUE(profiles.ReadUser(read, buffer)) << c.what;
    const ModeProgress& result = read.progress[UserProfile::kSimpleMode];
    EXPECT_EQ(result.gameScore, 777) << c.what;
    if (c.kept) {
      EXPECT_EQ(result.stageIndex, c.stage) << c.what;
      EXPECT_EQ(result.levelPosition, c.position) << c.what;
      EXPECT_EQ(result.levelOrder, c.order) << c.what;
    } else {
      EXPECT_EQ(result.stageIndex, 0) << c.what;
      EXPECT_EQ(result.levelPosition, 0) << c.what;
      EXPECT_EQ(result.levelOrder, (std::vector<int>{0, 1, 2})) << c.what;
    }
  }
}

TEST_F(UserProfilesFilesTest, ARecordCutShortIsNotTaken) {
  UserProfiles& profiles = Profiles();
  // Each length from 0 to one byte short of the whole is tried, so the cut falls inside every
  // field once.
  for (std::size_t length = 0; length < kAnnRecord.size(); ++length) {
    Lumo::Buffer buffer;
    buffer.AssignBytes(kAnnRecord.data(), length);
    UserProfile player;
    player.name = L"Ann";
    EXPECT_FALSE(profiles.ReadUser(player, buffer)) << length;
    EXPECT_FLOAT_EQ(player.effectsVolume, 0.5f);
    EXPECT_FLOAT_EQ(player.musicVolume, 0.4f);
    // The record holds 5000 here, so 0 shows that a failed read hands over nothing, not even the
    // fields that came before the cut.
    EXPECT_EQ(player.progress[0].gameScore, 0);
  }
}

TEST_F(UserProfilesFilesTest, CountsBeyondTheDataAreRefusedBeforeAnythingIsMadeForThem) {
  // Four numbers (stage, position and two scores), two flags, the tileset, the saved time, two
  // progress flags and the free-tiles flag lie between: 13 + 16 + 2 + 4 + 4 + 2 + 1 = 42.
  constexpr std::size_t kOrderCountOffset = kSimpleStageOffset + 4 * 4 + 2 + 4 + 4 + 2 + 1;
  UserProfiles& profiles = Profiles();
  // The record ends with the adventure's count of level records, which is 0, so its four bytes are
  // the last ones.
  const std::size_t lastRecordCountOffset = kAnnRecord.size() - 4;
  for (const std::size_t offset : {kOrderCountOffset, lastRecordCountOffset}) {
    // The count is the largest int. A reader that made room for that many entries before comparing
    // with the bytes left would run out of memory here.
    const std::string damaged = WithInt(kAnnRecord, offset, 0x7FFFFFFF);
    Lumo::Buffer buffer;
    buffer.AssignBytes(damaged.data(), damaged.size());
    UserProfile player;
    EXPECT_FALSE(profiles.ReadUser(player, buffer)) << offset;
  }

  // The users file: a count of a million over two names, or a name cut off in the middle,
  // is a damaged list and gives no players; an index past a whole list is no player.
  WriteBytes("data/users.dat", WithInt(kUsersFile, 0, 1000000));
  EXPECT_EQ(Reload().UserCount(), 0);
  WriteBytes("data/users.dat", kUsersFile.substr(0, kUsersFile.size() - 1));
  EXPECT_EQ(Reload().UserCount(), 0);
  WriteBytes("data/users.dat", WithInt(kUsersFile, 4, 5));
  UserProfiles& pastTheList = Reload();
  EXPECT_EQ(pastTheList.UserCount(), 2);
  // The list itself is whole, so both players stay; only the index 5 is replaced by -1, for no
  // current player.
  EXPECT_EQ(pastTheList.CurrentUserIndex(), -1);
}

TEST_F(UserProfilesFilesTest, RandomBytesNeverLeadOutsideTheStagesOrTheDataFolder) {
  // The fixed seed repeats the same rounds on each run with the same library, so a failure can be
  // looked at again.
  std::mt19937 random(23);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 400);
  for (int round = 0; round < 120; ++round) {
    std::string users;
    std::string record;
    // Half the rounds start from the real files and damage a few bytes, the rest is noise.
    if (round % 2 == 0) {
      users = kUsersFile;
      record = kAnnRecord;
      for (int i = 0; i < 4; ++i) record[random() % record.size()] = static_cast<char>(byte(random));
      users[random() % users.size()] = static_cast<char>(byte(random));
    } else {
      for (int i = length(random); i > 0; --i) users += static_cast<char>(byte(random));
      for (int i = length(random); i > 0; --i) record += static_cast<char>(byte(random));
    }
    WriteBytes("data/users.dat", users);
    WriteBytes("data/Ann.dat", record);
    UserProfiles& profiles = Reload();
    // Each name takes at least the two bytes of its length, so a file of 18 bytes can never give
    // more than 9 players.
    ASSERT_LE(profiles.UserCount(), static_cast<int>(users.size()) / 2);
    const int current = profiles.CurrentUserIndex();
    ASSERT_TRUE(current == -1 || (current >= 0 && current < profiles.UserCount()));
    if (const UserProfile* user = profiles.CurrentUser()) {
      for (int mode = 0; mode < 2; ++mode) {
        const ModeProgress& block = user->progress[mode];
        // Mode 0 is checked against the simple stages and mode 1 against the adventure's, the same
        // pairing the store uses.
        const StageList& stages = mode == 1 ? *adventureStages_ : *simpleStages_;
        ASSERT_GE(block.stageIndex, 0);
        ASSERT_LT(block.stageIndex, stages.StageCount());
        const int levels = stages.StageAt(block.stageIndex)->LevelCount(0);
        ASSERT_GE(block.levelPosition, 0);
        ASSERT_LT(block.levelPosition, levels);
        for (const int level : block.levelOrder) ASSERT_TRUE(level == -1 || (level >= 0 && level < levels));
        ASSERT_GE(user->effectsVolume, 0.0f);
        ASSERT_LE(user->musicVolume, 1.0f);
      }
      profiles.SetCurrentMode(round % 2);
      // Moving levels about on whatever was read shows that the accepted order and position also
      // hold up in use, not just in the range checks above.
      profiles.PostponeCurrentLevel();
      profiles.AdvanceLevel();
    }
    ASSERT_TRUE(profiles.Save());
    for (const std::string& file : AllFiles()) {
      // "data/" is five characters long, so a slash found from position 5 on would mean a folder
      // below it. The files of earlier rounds are still there and are checked again.
      const bool inDataFolder = file.starts_with("data/") && file.find('/', 5) == std::string::npos;
      ASSERT_TRUE(inDataFolder || file.starts_with("stages/")) << file;
    }
  }
}

}  // namespace
