/*
 * Puts one mode's progress back to its starting values. levelOrder is not touched, which is why
 * RestartMode rebuilds it right after calling Reset.
 */
#include "game/app/UserProfile.h"

void ModeProgress::Reset() {
  freshLevelCounters = {};
  levelScore = 0;
  stageIndex = 0;
  gameScore = 0;
  levelPosition = 0;
  tilesetIndex = 0;
  gameInProgress = false;
  levelInProgress = false;
  levelListType = 0;
  savedLevelTime = 0;
  helpDontShow = false;
  onePairDontShow = false;
  collectedCount = 0;
  secondPickupCount = 0;
  thirdPickupCount = 0;
  tipShown = {};
  showFreeTiles = true;
  foundItems.clear();
  foundObjects.clear();
  miniGameStates = {};
  levelRecords.clear();
}
