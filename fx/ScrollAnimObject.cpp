#include "fx/ScrollAnimObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/graphics/Graphics.h"
#include "fx/EffectHost.h"
#include "fx/FiniteOr.h"
#include "fx/SpriteDesc.h"
#include "fx/Truncate.h"
#include "lib/IniFile.h"

namespace Lumo {
namespace {

constexpr RgbaColor kScrollNoTint{0, 0, 0, 0};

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
  // that no seam opens between it and its neighbour. Only the rows and copies that meet the
  // clip are visited, so an area of absurd size costs no more than the window.
  const long long width = tileWidth;
  const long long height = tileHeight;
  const long long clipLeft = static_cast<long long>(graphics.clip.x) - TruncateToInt(graphics.originX);
  const long long clipTop = static_cast<long long>(graphics.clip.y) - TruncateToInt(graphics.originY);
  const long long right = std::min<long long>(areaWidth, clipLeft + graphics.clip.width);
  const long long bottom = std::min<long long>(areaHeight, clipTop + graphics.clip.height);
  const long long firstY = TruncateToInt(scrollY - static_cast<float>(tileHeight));
  const long long firstX = scrollX == 0.0f ? 0 : TruncateToInt(scrollX - static_cast<float>(tileWidth));
  // The first row or copy that reaches into the clip.
  const auto firstVisible = [](long long start, long long step, long long edge) {
    return start + step <= edge ? start + (edge - start) / step * step : start;
  };
  for (long long rowY = firstVisible(std::llabs(firstY) == height ? 0 : firstY, height, clipTop); rowY < bottom;
       rowY += height) {
    const int partHeight = static_cast<int>(std::min<long long>(height, areaHeight - rowY));
    for (long long tileX = firstVisible(firstX, width, clipLeft); tileX < right; tileX += width) {
      const int partWidth = static_cast<int>(std::min<long long>(width, areaWidth - tileX));
      DrawPart(graphics, static_cast<int>(tileX + partWidth / 2), static_cast<int>(rowY + partHeight / 2), partWidth,
               partHeight);
    }
  }
  graphics.RestoreState();
}

void ScrollAnimObject::DrawPart(Graphics& graphics, int centreX, int centreY, int width, int height) {
  SpriteDesc* sprite = Sprite();
  sprite->activeRect = IntRect(0, 0, width, height);
  SetPosition(static_cast<float>(centreX), static_cast<float>(centreY));
  graphics.SaveState();
  graphics.SetBlendMode(additive ? 1 : 0);
  if (currentColor != kScrollNoTint) {
    graphics.SetTintImages(true);
    graphics.SetPaintColor(currentColor);
  }
  sprite->Draw(graphics, x, y, true, Host().HardwareRenderingActive());
  graphics.RestoreState();
}

}  // namespace Lumo
