#pragma once

// Told by a mini-game when it has ended, played out or skipped.
class MiniGameListener {
 public:
  virtual ~MiniGameListener() = default;
  virtual void OnMiniGameEnded() = 0;
};
