/*
 * Adds stage lists and players to the game data fixture. The stage files are written first, then
 * both lists are built from them and handed to the profiles through a callback that picks one by
 * mode.
 */
#include "ProfilesTestSupport.h"

namespace {

// The fixed "0" suits up to nine levels: 3 gives Level01 to Level03.
std::string StageFile(int levels) {
  std::string text = "[Main]\nName=Stage\n";
  for (int i = 1; i <= levels; ++i) {
    text += "[Level0" + std::to_string(i) + "]\nLayout=l" + std::to_string(i) + ".lay\n";
  }
  return text;
}

}  // namespace

void ProfilesTest::SetUp() {
  // Must come first: it makes the temporary folder current, and the stage paths are relative to
  // it.
  GameDataTest::SetUp();
  WriteText("stages/s1.txt", StageFile(3));
  WriteText("stages/s2.txt", StageFile(3));
  WriteText("stages/a1.txt", StageFile(3));
  WriteText("stages/a2.txt", StageFile(4));
  WriteText("stages/simple.txt", "[Stages]\n1=stages/s1.txt\n2=stages/s2.txt\n");
  WriteText("stages/adventure.txt", "[Stages]\n1=stages/a1.txt\n2=stages/a2.txt\n");
  simpleStages_ = std::make_unique<StageList>("stages/simple.txt");
  adventureStages_ = std::make_unique<StageList>("stages/adventure.txt");
  ASSERT_EQ(simpleStages_->TotalLevels(), 6);
  ASSERT_EQ(adventureStages_->TotalLevels(), 7);
}

UserProfiles& ProfilesTest::Profiles() {
  UserProfiles& profiles = *profiles_;
  profiles.SetStageListSource(
      [this](int mode) { return mode == UserProfile::kAdventureMode ? adventureStages_.get() : simpleStages_.get(); });
  return profiles;
}

UserProfile& ProfilesTest::AddPlayer(const std::wstring& name) {
  auto profile = std::make_unique<UserProfile>();
  profile->name = name;
  // Taken before the pointer is moved away; moving it leaves the profile at the same address.
  UserProfile& added = *profile;
  EXPECT_TRUE(Profiles().AddUser(std::move(profile)));
  return added;
}
