#pragma once

class MiniGameListener;

namespace Lumo {
class Graphics;
}

// A game played on the play screen before a level. The game ships none: the factory
// answers none for every id, and the play screen goes on without one. The play screen
// hands it its updates, its drawing and the pointer while it runs; every operation does
// nothing unless a game has a use for it.
class MiniGame {
 public:
  virtual ~MiniGame() = default;

  virtual void Start() {}
  // The play screen takes the window back.
  virtual void Finish() {}
  virtual void Draw(Lumo::Graphics& /*graphics*/) {}
  virtual void Update() {}
  virtual void Advance(float /*fraction*/) {}
  virtual void OnPointerMove(int /*px*/, int /*py*/) {}
  virtual void OnClickUp(int /*px*/, int /*py*/, int /*clickCode*/) {}
  virtual void OnClickDown(int /*px*/, int /*py*/, int /*clickCode*/) {}
  virtual void OnPointerDrag(int /*px*/, int /*py*/) {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerLeave() {}
  // The player skips the game; it tells its listener when it has ended.
  virtual void End() {}
  virtual void Hint() {}

  MiniGameListener* listener = nullptr;  // not owned
  bool finished = false;
  bool skipped = false;
  // While it covers the window the play screen leaves out its panels.
  bool coversScreen = false;
};
