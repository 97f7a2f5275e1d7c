#pragma once

#include "engine/graphics/RgbaColor.h"
#include "fx/DrawObject.h"

namespace Lumo {

class EffectHost;
class Image;

// One sprite spark: flies with its velocity, falls by its gravity, fades by its alpha decay
// on every fractional tick, and steps through the image's cells in a row. Drawn tinted,
// additively unless told otherwise; dead once faded.
class Particle : public DrawObject {
 public:
  // The image is cut into cells and shared, never owned; the creator places the spark and
  // gives it its colour and alpha. The host tells how the display draws.
  Particle(const EffectHost& host, float velocityX, float velocityY, float gravity, Image* image);

  void Draw(Graphics& graphics) override;
  void Advance(float fraction) override;
  bool IsDead() const override { return alpha <= 0.0f; }

  float velocityX;
  float velocityY;
  float gravity;
  float x = 0.0f;
  float y = 0.0f;
  float alphaDecay = 3.0f;
  int cel = 0;
  int advanceCount = 0;
  float alpha = 255.0f;
  Image* image;
  RgbaColor color{0, 0, 0, 255};
  float scale = 1.0f;
  bool additive = true;
  // Advances per cell.
  int celPeriod = 6;

 private:
  const EffectHost& host_;
};

}  // namespace Lumo
