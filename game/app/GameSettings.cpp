#include "game/app/GameSettings.h"

#include <algorithm>

#include "game/app/IniLookup.h"

namespace {

// A bonus scores at most this: a swap collection as large as a layout (500 places) then
// scores the simple bonus times 250 on each of its tiles, and that still fits an int.
constexpr int kLargestBonus = 10000;

int Bonus(const IniSection& bonuses, const char* key, int fallback) {
  return std::clamp(bonuses.GetInt(key, fallback), 0, kLargestBonus);
}

}  // namespace

void GameSettings::Load(const std::string& path) {
  file_.Load(path, true);
  if (file_.SectionCount() == 0) return;
  const IniSection& bonuses = FindIniSection(file_, "Bonuses");
  bonuses_.timeBonus = Bonus(bonuses, "TimeBonus", bonuses_.timeBonus);
  bonuses_.simplePair = Bonus(bonuses, "BonusSimple", bonuses_.simplePair);
  bonuses_.seasonPair = Bonus(bonuses, "BonusSeason", bonuses_.seasonPair);
  bonuses_.flowerPair = Bonus(bonuses, "BonusFlower", bonuses_.flowerPair);
  bonuses_.goldPair = Bonus(bonuses, "BonusGold", bonuses_.goldPair);
}
