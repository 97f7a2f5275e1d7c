#pragma once

namespace Lumo {

class EffectHost;
class Graphics;

// A full-window black layer whose opacity ramps by a step per update up to a maximum, or
// down to nothing once fading out. The play screen dims the board with it and the screen
// change curtain fades through it.
class BackShadow {
 public:
  // The host gives the window's size.
  explicit BackShadow(const EffectHost& host) : host_(&host) {}
  virtual ~BackShadow() = default;

  // Fills the application's window with black at the alpha; nothing at alpha 0.
  virtual void Draw(Graphics& graphics);
  // One step: a positive step stops at the maximum, anything else at 0, and either bound
  // marks the layer finished. Further updates keep the alpha at its bound.
  virtual void Update();
  // From now on the layer fades by -1 per update (owners may set another step after it).
  void StartFadeOut();

  float alpha = 0.0f;
  bool finished = false;
  float maximum = 80.0f;
  float step = 2.0f;

 private:
  const EffectHost* host_;
};

}  // namespace Lumo
