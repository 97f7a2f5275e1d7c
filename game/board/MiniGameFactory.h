#pragma once

#include <memory>

#include "game/board/MiniGame.h"

// Makes the mini-game a stage names by id, and says whether the board dims itself around
// it. One program-wide object.
class MiniGameFactory_t {
 public:
  // None for every id: this game has no mini-games.
  std::unique_ptr<MiniGame> Create(int id) const;
  // The ids 10 and 11 are played behind the board's transition.
  bool UsesTransition(int id) const;
};

extern MiniGameFactory_t gMiniGameFactory;
