#pragma once

#include <string>

#include "fx/AnimObject2.h"

namespace Lumo {

// A rectangular area filled with copies of one sprite picture that scroll endlessly: the
// main screen's clouds and waves. Besides the animation's keys its main section gives
// "SpeedX" and "SpeedY" (offset change per unit of fraction) and "Width" and "Height" (the
// area, whose top-left is the animation's "X" and "Y"). The copies are the size of the
// sprite's active rectangle when the sprite is set or loaded. Never dies by itself.
//
// A layer without a sprite, or whose picture is empty, draws nothing.
class ScrollAnimObject : public AnimObject2 {
 public:
  using AnimObject2::AnimObject2;

  void Draw(Graphics& graphics) override;
  void Advance(float fraction) override;
  void LoadFromSections(const IniSection& main, const IniSection& spriteSection, const std::string& key) override;
  void SetSpriteByName(const std::string& path) override;
  void SetSprite(SpriteDesc* sprite) override;
  void Reset() override;

  float scrollX = 0.0f;
  float scrollY = 0.0f;
  float speedX = 0.0f;
  float speedY = 0.0f;
  int tileWidth = 0;
  int tileHeight = 0;
  int areaWidth = 0;
  int areaHeight = 0;
  int areaX = 0;
  int areaY = 0;

 private:
  void TakeTileSize();
  // One copy: the picture's top-left part of that size, centred on the point by its own half
  // size.
  void DrawPart(Graphics& graphics, int centreX, int centreY, int width, int height);
};

}  // namespace Lumo
