#pragma once

namespace Lumo {

class Graphics;

// A full-window black veil that fades in up to a maximum and, once asked, out again: the
// play screen dims the board with it. Fading in never reports finished; fading out
// finishes at 0. It draws whatever its alpha, and leaves the paint colour set.
class Shadow {
 public:
  virtual ~Shadow() = default;
  virtual void Draw(Graphics& graphics);
  virtual void Update();

  void StartFadeOut() { fadingOut = true; }

  float alpha = 0.0f;
  bool finished = false;
  bool fadingOut = false;
  float maximum = 80.0f;
  float step = 4.0f;
};

}  // namespace Lumo
