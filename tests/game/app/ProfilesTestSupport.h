#pragma once

#include <memory>

#include "GameDataTestSupport.h"
#include "game/app/StageList.h"
#include "game/app/UserProfiles.h"

// Two stage lists for the profiles to count in: the simple mode's stages have 3 and 3
// levels, the adventure's 3 and 4.
class ProfilesTest : public GameDataTest {
 protected:
  void SetUp() override;

  // The test's store, given the two stage lists.
  UserProfiles& Profiles();
  // A player made current by AddUser.
  UserProfile& AddPlayer(const std::wstring& name);

  std::unique_ptr<StageList> simpleStages_;
  std::unique_ptr<StageList> adventureStages_;
};
