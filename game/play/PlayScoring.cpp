#include "game/play/PlayScoring.h"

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

int CollectionTileAmount(const BonusValues& bonuses, int tileCount) { return bonuses.simplePair * (tileCount / 2); }

int UndoPenalty(const BonusValues& bonuses, int gameType, const std::vector<int>& groups, int recordCount) {
  int penalty = 0;
  for (int group : groups) {
    if (gameType == kSwapCollectionGameType) {
      penalty += bonuses.simplePair * (recordCount < 4 ? 1 : 2);
    } else {
      penalty += GroupBonus(bonuses, group);
    }
  }
  return penalty;
}

}  // namespace Lumo::PlayScoring
