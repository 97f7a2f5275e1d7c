/*
 * Pure score arithmetic over the bonuses: what removals and undos are worth, what the remaining
 * time pays and whether a best time is fast.
 */
#include "game/play/PlayScoring.h"

#include "game/play/PlayClock.h"

namespace Lumo::PlayScoring {

int GroupBonus(const BonusValues& bonuses, int group) {
  switch (group) {
    case 0:
      return bonuses.simplePair;
    case 1:
      return bonuses.flowerPair;
    case 2:
      return bonuses.seasonPair;
    default:
      return bonuses.goldPair;
  }
}

// The half is a whole number: 5 tiles count as 2 pairs, so each tile shows twice the simple bonus.
int CollectionTileAmount(const BonusValues& bonuses, int tileCount) { return bonuses.simplePair * (tileCount / 2); }

int UndoPenalty(const BonusValues& bonuses, int gameType, const std::vector<int>& groups, int recordCount) {
  int penalty = 0;
  // Only the listed groups cost anything, so an empty list gives 0 even when recordCount is not 0.
  for (int group : groups) {
    if (gameType == kSwapCollectionGameType) {
      penalty += bonuses.simplePair * (recordCount < 4 ? 1 : 2);
    } else {
      penalty += GroupBonus(bonuses, group);
    }
  }
  return penalty;
}

int TimeBonus(bool adventure, int time, int levelMinutes, int timeBonus) {
  if (adventure) {
    return static_cast<int>(static_cast<float>(time + 1) * (1.0f / static_cast<float>(PlayClock::kUpdatesPerMinute)) *
                            static_cast<float>(timeBonus));
  }
  // With 5 minutes and a time of 12001, 30000 - 12001 + 1 leaves 18000 updates, which pay 3 times
  // the bonus. The wider type keeps these products out of int.
  const long long left = static_cast<long long>(levelMinutes) * PlayClock::kUpdatesPerMinute - time + 1;
  if (left < 0) return 0;
  return static_cast<int>(left * timeBonus / PlayClock::kUpdatesPerMinute);
}

bool IsFastTime(int levelMinutes, int bestTime) {
  constexpr float kFastShare = 0.66f;
  // For 5 minutes the limit is about 19800 updates: a best time of 19000 is fast, 20000 is not.
  return static_cast<float>(levelMinutes) * static_cast<float>(PlayClock::kUpdatesPerMinute) * kFastShare >
         static_cast<float>(bestTime);
}

}  // namespace Lumo::PlayScoring
