#pragma once

#include <vector>

#include "game/app/GameSettings.h"

namespace Lumo {

// The score rules of the play screen over the game settings' bonuses.
namespace PlayScoring {

// The swap-collection mode's game type: its undo penalty ignores the tile groups.
constexpr int kSwapCollectionGameType = 1;

// A tileset group's bonus: 0 simple, 1 flower, 2 season, any other group gold.
int GroupBonus(const BonusValues& bonuses, int group);

// What each tile of a swap-mode collection of tileCount tiles shows; the level score grows
// by that times tileCount.
int CollectionTileAmount(const BonusValues& bonuses, int tileCount);

// What an undo takes off the level score (0 or more). groups holds the tileset group of each
// record of the undone step whose tile has a tileset entry; a record without one costs
// nothing, as its removal scored nothing. recordCount counts all the step's records. In the
// swap-collection mode every listed record costs the simple bonus, doubled from four records
// on; elsewhere the record's group bonus, gold for group 3 and above (a removal of gold
// tiles gave 2 x gold, one per tile).
int UndoPenalty(const BonusValues& bonuses, int gameType, const std::vector<int>& groups, int recordCount);

// The time bonus of a cleared level, timeBonus for each minute on the clock, pro rata. An
// adventure clock holds the time left and the bonus is worked out in single precision; a
// simple-mode clock holds the time taken (from 1) and the bonus pays for the minutes of the
// level's "Time" left over, in integers, never below 0.
int TimeBonus(bool adventure, int time, int levelMinutes, int timeBonus);

// A simple-mode level counts as played fast when its best time is under 0.66 of its "Time".
bool IsFastTime(int levelMinutes, int bestTime);

}  // namespace PlayScoring

}  // namespace Lumo
