/*
 * Turns a game type number into the object that plays it, so that callers can work through
 * Layout_t and its overridden methods alone. Each call makes a new object, which the caller owns.
 */
#include "game/board/LayoutForGameType.h"

#include "game/board/Layout4Rivers.h"
#include "game/board/LayoutDifferentPair.h"
#include "game/board/LayoutLogicPair.h"
#include "game/board/LayoutMemory.h"
#include "game/board/LayoutOneColl.h"
#include "game/board/LayoutSwapColl.h"

namespace Lumo {

std::unique_ptr<Layout_t> MakeLayoutForGameType(int type) {
  switch (type) {
    case kGameSwapColl:
      return std::make_unique<LayoutSwapColl_t>();
    case kGameOneColl:
      return std::make_unique<LayoutOneColl_t>();
    case kGameMemory:
      return std::make_unique<LayoutMemory_t>();
    case kGameLogicalPair:
      return std::make_unique<LayoutLogicPair_t>();
    case kGameOneUnPairColl:
      return std::make_unique<LayoutDifferentPair_t>();
    case kGame4Rivers:
      return std::make_unique<Layout4Rivers_t>();
    // The usual type has no case of its own and comes here, as does a number outside the enum such
    // as 7.
    default:
      return std::make_unique<Layout_t>();
  }
}

}  // namespace Lumo
