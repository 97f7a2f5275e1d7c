#include "game/app/GameSettings.h"

#include "game/app/IniLookup.h"

void GameSettings::Load(const std::string& path) {
  file_.Load(path, true);
  if (file_.SectionCount() == 0) return;
  const IniSection& bonuses = FindIniSection(file_, "Bonuses");
  bonuses_.timeBonus = bonuses.GetInt("TimeBonus", bonuses_.timeBonus);
  bonuses_.simplePair = bonuses.GetInt("BonusSimple", bonuses_.simplePair);
  bonuses_.seasonPair = bonuses.GetInt("BonusSeason", bonuses_.seasonPair);
  bonuses_.flowerPair = bonuses.GetInt("BonusFlower", bonuses_.flowerPair);
  bonuses_.goldPair = bonuses.GetInt("BonusGold", bonuses_.goldPair);
}
