#pragma once

// A game played on the play screen before a level. The game ships none: the factory
// answers none for every id, and the play screen goes on without one.
class MiniGame {
 public:
  virtual ~MiniGame() = default;
};
