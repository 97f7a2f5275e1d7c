/*
 * Gives the base host's bonuses: one shared, default-built set that outlives the call.
 */
#include "game/play/PlayHost.h"

namespace Lumo {

const BonusValues& PlayHost::Bonuses() const {
  static const BonusValues defaults;
  return defaults;
}

}  // namespace Lumo
