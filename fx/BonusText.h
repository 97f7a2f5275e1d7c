#pragma once

#include <string>

#include "engine/graphics/RgbaColor.h"
#include "fx/DrawObject.h"

namespace Lumo {

class EffectHost;

// A bonus amount rising from a point in blue, one pixel per unit of fraction: full for 49
// updates, then fading by 4 per update until it dies after its 113th. Drawn in the table
// font FONT_DEFAULT; the font and colour stay set on the context.
class BonusText : public DrawObject {
 public:
  // The host gives the font.
  BonusText(const EffectHost& host, int amount, float x, float y);

  void Draw(Graphics& graphics) override;
  void Update() override;
  void Advance(float fraction) override;

  RgbaColor color{0, 0, 255, 255};
  float y;
  float x;
  float alpha = 255.0f;
  int updates = 0;
  std::wstring text;

 private:
  const EffectHost& host_;
};

}  // namespace Lumo
