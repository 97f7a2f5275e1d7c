#pragma once

// One small scene that exercises every kind of drawing, and its comparison with a picture kept
// in the golden folder. Set LUMO_UPDATE_GOLDEN=1 to write the pictures afresh, and look at
// them before committing them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestFont.h"

namespace Lumo::Testing {

// Makes a sprite of the scene from its ARGB pixels.
using SpriteMaker =
    std::function<std::unique_ptr<MemoryImage>(int width, int height, const std::vector<uint32_t>& pixels)>;

// A 16 x 16 ball: opaque inside, a soft alpha rim, clear corners, coloured by position.
inline std::unique_ptr<MemoryImage> MakeBall(const SpriteMaker& make) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const double distance = std::hypot(x - 7.5, y - 7.5);
      const int alpha = distance < 6.0 ? 255 : distance < 8.0 ? static_cast<int>((8.0 - distance) * 127) : 0;
      pixels.push_back(static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(255 - 12 * y) << 16 |
                       static_cast<uint32_t>(80 + 10 * x) << 8 | 0x30u);
    }
  }
  return make(16, 16, pixels);
}

// A 12 x 12 frame for the nine-patch: a light border, a darker inside, marked corners.
inline std::unique_ptr<MemoryImage> MakeFrame(const SpriteMaker& make) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool border = x == 0 || y == 0 || x == 11 || y == 11;
      const bool corner = (x < 4 || x > 7) && (y < 4 || y > 7);
      pixels.push_back(border ? 0xFFE0E0F0 : corner ? 0xFFC08020 : (x + y) % 2 ? 0xC0304060 : 0xC0405070);
    }
  }
  return make(12, 12, pixels);
}

// An arrow pointing right, to show mirroring and turning.
inline std::unique_ptr<MemoryImage> MakeArrow(const SpriteMaker& make) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 14; ++x) {
      const bool shaft = y >= 3 && y <= 5 && x < 9;
      const bool head = x >= 8 && std::abs(y - 4) <= 13 - x;
      pixels.push_back(shaft || head ? 0xFFFFD040 - static_cast<uint32_t>(x * 0x0A0000) : 0x00000000);
    }
  }
  return make(14, 9, pixels);
}

// The scene, with its sprites made by the given maker.
inline void DrawScene(MemoryImage& scene, const SpriteMaker& make) {
  Graphics graphics(&scene);
  graphics.SetPaintColor({24, 28, 48, 255});
  graphics.PaintBox(0, 0, 200, 150);
  scene.RescanAlpha();

  // Boxes and lines.
  graphics.SetPaintColor({200, 60, 60, 255});
  graphics.PaintBox(4, 4, 30, 20);
  graphics.SetPaintColor({60, 200, 90, 128});
  graphics.PaintBox(20, 12, 30, 20);
  graphics.SetPaintColor({255, 255, 255, 255});
  graphics.PaintBoxOutline(56, 4, 30, 28);
  graphics.PaintLine(4, 40, 60, 52);
  graphics.PaintLine(4, 56, 30, 40);
  graphics.SetPaintColor({255, 220, 120, 255});
  graphics.PaintSmoothLine(4, 62, 60, 74);
  graphics.PaintSmoothLine(64, 40, 70, 74);
  graphics.SetPaintColor({120, 60, 0, 255});
  graphics.SetBlendMode(kBlendAdditive);
  graphics.PaintLine(4, 78, 60, 60);
  graphics.SetBlendMode(kBlendNormal);

  // Sprites: plain, tinted, additive.
  auto ball = MakeBall(make);
  graphics.PaintImage(*ball, 92, 4);
  graphics.SetTintImages(true);
  graphics.SetPaintColor({120, 160, 255, 160});
  graphics.PaintImage(*ball, 112, 4);
  graphics.SetTintImages(false);
  graphics.SetBlendMode(kBlendAdditive);
  graphics.PaintImage(*ball, 132, 4);
  graphics.PaintImage(*ball, 140, 10);
  graphics.SetBlendMode(kBlendNormal);

  // Stretched smooth and quick, sub-pixel, turned.
  graphics.PaintImageScaled(*ball, 92, 24, 40, 24);
  graphics.SetQuickStretch(true);
  graphics.PaintImageScaled(*ball, 136, 24, 10, 30);
  graphics.SetQuickStretch(false);
  graphics.PaintImageSubpixel(*ball, 152.5f, 26.25f);
  auto arrow = MakeArrow(make);
  graphics.PaintImage(*arrow, 176, 26);
  ImageTransform mirror;
  mirror.ScaleBy(-1, 1);
  graphics.PaintImageTransformed(*arrow, mirror, 183, 44);
  ImageTransform turn;
  turn.RotateBy(0.6f);
  graphics.PaintImageTransformedSubpixel(*arrow, turn, 183.5f, 60);

  // A nine-patch panel with text in it.
  auto frame = MakeFrame(make);
  graphics.PaintNinePatch({80, 76, 116, 70}, *frame);
  TestFont font;
  graphics.UseFont(&font);
  graphics.SetPaintColor({240, 240, 240, 255});
  graphics.PaintTaggedText(L"HI ^FF6060^50^^%", 84, 90, 108, 0, true, 0, -1, -1);
  graphics.SetPaintColor({200, 220, 255, 255});
  graphics.SaveState();
  graphics.SetClip(84, 94, 108, 48);
  graphics.PaintWrappedText({86, 94, 104, 48}, L"WRAPPED ^60FF60^TEXT^oldclr^ IN A PANEL", -1, -1, nullptr, -1,
                            nullptr);
  graphics.RestoreState();
  graphics.PaintText(L"SOFTWARE", 4, 96);
  graphics.SetPaintColor({255, 200, 80, 255});
  graphics.PaintWrappedTextAtBaseline(L"LUMO 2D", 4, 116, 70, -1, 1, nullptr);
}

}  // namespace Lumo::Testing
