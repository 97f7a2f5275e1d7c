#pragma once

#include <string>

#include "fx/DrawObject.h"

namespace Lumo {

class EffectHost;

// What the play screen records of points scored: the amount and where they were scored.
struct ScoreRecord {
  int kind = 0;
  int amount = 0;
  int x = 0;
  int y = 0;
};

// Points scored, rising from a point at half a pixel per unit of fraction in the table
// font FONT_NUMBERS: full for 39 updates, then fading by 4 per update until it dies after
// its 103rd.
class ScoreEffect2 : public DrawObject {
 public:
  // The host gives the font.
  ScoreEffect2(const EffectHost& host, const ScoreRecord& record);

  void Draw(Graphics& graphics) override;
  void Update() override;
  void Advance(float fraction) override;

  std::wstring text;
  float x;
  float y;
  int amount;
  float alpha = 255.0f;
  float fadeStep = 0.0f;
  int updates = 0;

 private:
  const EffectHost& host_;
};

}  // namespace Lumo
