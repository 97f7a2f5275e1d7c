#pragma once

namespace Lumo {

// Told by a BoardAppearEffect2 when all its tiles are fully visible.
class BoardAppearEffect2Listener {
 public:
  virtual ~BoardAppearEffect2Listener() = default;
  // Two operations the appearance never calls, kept for the listeners' other uses.
  virtual void OnAppearStarted() {}
  virtual void OnAppearStopped() {}
  // On every update once every tile is there, until the owner removes the effect.
  virtual void OnAllAppeared() {}
};

}  // namespace Lumo
