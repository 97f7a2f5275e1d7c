#pragma once

#include <memory>

#include "game/board/Layout.h"

namespace Lumo {

// The game types of the stage files and the layout class that plays each.
enum GameType : int {
  kGameUsual = 0,
  kGameSwapColl = 1,
  kGameOneColl = 2,
  kGameMemory = 3,
  kGameLogicalPair = 4,
  kGameOneUnPairColl = 5,
  kGame4Rivers = 6,
};

// A new layout of the mode; any other type plays the classic mode.
std::unique_ptr<Layout_t> MakeLayoutForGameType(int type);

}  // namespace Lumo
