#include "fx/ScrollAnimObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/graphics/Graphics.h"
#include "fx/SpriteDesc.h"
#include "fx/Truncate.h"
#include "lib/IniFile.h"

namespace Lumo {
namespace {

constexpr RgbaColor kNoTint{0, 0, 0, 0};

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

void ScrollAnimObject::TakeTileSize() {
  SpriteDesc* sprite = Sprite();
  tileWidth = sprite ? sprite->activeRect.width : 0;
  tileHeight = sprite ? sprite->activeRect.height : 0;
}

void ScrollAnimObject::SetSpriteByName(const std::string& path) {
  AnimObject2::SetSpriteByName(path);
  TakeTileSize();
}

void ScrollAnimObject::SetSprite(SpriteDesc* sprite) {
  AnimObject2::SetSprite(sprite);
  TakeTileSize();
}

void ScrollAnimObject::LoadFromSections(const IniSection& main, const IniSection& spriteSection,
                                        const std::string& key) {
  AnimObject2::LoadFromSections(main, spriteSection, key);
  areaX = TruncateToInt(x);
  areaY = TruncateToInt(y);
  speedX = FiniteOr(main.GetFloat("SpeedX", 0.0f), 0.0f);
  speedY = FiniteOr(main.GetFloat("SpeedY", 0.0f), 0.0f);
  areaWidth = main.GetInt("Width", 0);
  areaHeight = main.GetInt("Height", 0);
  TakeTileSize();
}

void ScrollAnimObject::Reset() {
  AnimObject2::Reset();
  scrollX = 0.0f;
  scrollY = 0.0f;
}

void ScrollAnimObject::Advance(float fraction) {
  scrollX += fraction * speedX;
  scrollY += fraction * speedY;
  const float width = static_cast<float>(tileWidth);
  const float height = static_cast<float>(tileHeight);
  if (scrollX >= width || scrollX <= -width) scrollX = 0.0f;
  if (scrollY > height || scrollY <= -height) scrollY = 0.0f;
}

void ScrollAnimObject::Draw(Graphics& graphics) {
  // Without a picture size the rows would never advance.
  if (!Sprite() || tileWidth <= 0 || tileHeight <= 0) return;
  graphics.SaveState();
  graphics.ShiftOrigin(areaX, areaY);
  graphics.NarrowClip(0, 0, areaWidth, areaHeight);

  // Rows and copies step by the picture's size from the offsets; a copy at the area's right
  // or bottom edge shows the picture's top-left part that fits, placed by its own corner so
  // that no seam opens between it and its neighbour.
  const int firstY = TruncateToInt(scrollY - static_cast<float>(tileHeight));
  bool firstRow = true;
  for (int rowY = std::abs(firstY) == tileHeight ? 0 : firstY; rowY < areaHeight; rowY += tileHeight) {
    const int partHeight = std::min(tileHeight, areaHeight - rowY);
    const int firstX = TruncateToInt(scrollX - static_cast<float>(tileWidth));
    for (int tileX = firstRow && scrollX == 0.0f ? 0 : firstX; tileX < areaWidth; tileX += tileWidth) {
      const int partWidth = std::min(tileWidth, areaWidth - tileX);
      DrawPart(graphics, tileX + partWidth / 2, rowY + partHeight / 2, partWidth, partHeight);
    }
    firstRow = false;
  }
  graphics.RestoreState();
}

void ScrollAnimObject::DrawPart(Graphics& graphics, int centreX, int centreY, int width, int height) {
  SpriteDesc* sprite = Sprite();
  sprite->activeRect = IntRect(0, 0, width, height);
  SetPosition(static_cast<float>(centreX), static_cast<float>(centreY));
  graphics.SaveState();
  graphics.SetBlendMode(additive ? 1 : 0);
  if (currentColor != kNoTint) {
    graphics.SetTintImages(true);
    graphics.SetPaintColor(currentColor);
  }
  sprite->Draw(graphics, x, y, true);
  graphics.RestoreState();
}

}  // namespace Lumo
