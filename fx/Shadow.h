#pragma once

namespace Lumo {

class EffectHost;
class Graphics;

// A full-window black veil that fades in up to a maximum and, once asked, out again: the
// play screen dims the board with it. Fading in never reports finished; fading out
// finishes at 0. It draws whatever its alpha, and leaves the paint colour set.
class Shadow {
 public:
  // The host gives the window's size.
  explicit Shadow(const EffectHost& host) : host_(&host) {}
  virtual ~Shadow() = default;
  virtual void Draw(Graphics& graphics);
  virtual void Update();

  void StartFadeOut() { fadingOut = true; }

  float alpha = 0.0f;
  bool finished = false;
  bool fadingOut = false;
  float maximum = 80.0f;
  float step = 4.0f;

 private:
  const EffectHost* host_;
};

}  // namespace Lumo
