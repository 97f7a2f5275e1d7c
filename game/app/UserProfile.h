#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A simple-mode level the player has unlocked, with the player's best result on it.
struct LevelRecord {
  int level = 0;  // running level number in the simple-mode stage list
  int bestTime = 0;
  int bestScore = 0;
  bool flag = false;
};

// A player's standing in one game mode. The fields saved in the player's record file are
// marked "saved".
struct ModeProgress {
  static constexpr int kTipCount = 24;
  static constexpr int kMiniGameCount = 20;

  ModeProgress() { Reset(); }
  // Back to the start of the mode; the level order keeps its entries.
  void Reset();

  std::array<int, 2> freshLevelCounters{};  // cleared by the play screen on a fresh level start
  int levelScore = 0;                       // saved
  int stageIndex = 0;                       // saved
  int gameScore = 0;                        // saved
  int levelPosition = 0;                    // saved: an index into the level order
  int tilesetIndex = 0;                     // saved
  bool gameInProgress = false;              // saved
  bool levelInProgress = false;             // saved
  int levelListType = 0;
  int savedLevelTime = 0;        // saved
  std::vector<int> levelOrder;   // saved: the stage's levels in playing order, -1 when done
  bool helpDontShow = false;     // saved
  bool onePairDontShow = false;  // saved
  int collectedCount = 0;
  int secondPickupCount = 0;
  int thirdPickupCount = 0;
  std::array<bool, kTipCount> tipShown{};  // saved
  bool showFreeTiles = true;               // saved
  std::vector<std::string> foundItems;
  std::vector<int> foundObjects;
  std::array<std::uint8_t, kMiniGameCount> miniGameStates{};  // 0 not started, 1 started, 2 done
  std::vector<LevelRecord> levelRecords;                      // saved
};

// One player: the player's own volumes and a progress block per game mode.
struct UserProfile {
  static constexpr int kSimpleMode = 0;
  static constexpr int kAdventureMode = 1;

  float effectsVolume = 0.5f;
  float musicVolume = 0.4f;
  std::wstring name;
  std::array<ModeProgress, 2> progress;
};
