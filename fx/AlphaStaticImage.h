#pragma once

#include <string>

#include "engine/graphics/IntRect.h"
#include "fx/PositionedImage.h"

namespace Lumo {

class AlphaStaticImageListener;
class EffectHost;
class Graphics;
class MemoryImage;

// A positioned image whose alpha steps toward a target after a start delay: tiles fade in
// with it, cells blink, decorations fade. A plain record: its owner updates and draws it.
class AlphaStaticImage {
 public:
  // The host loads the files and tells how the display draws.
  explicit AlphaStaticImage(const EffectHost& host) : image_(host) {}

  void SetImage(MemoryImage* newImage) { image_.SetImage(newImage); }
  void LoadImage(const std::string& path) { image_.LoadImage(path); }
  void ReloadImage() { image_.ReloadImage(); }
  void FreeImage() { image_.FreeImage(); }
  MemoryImage* Image() const { return image_.Image(); }
  const std::string& Name() const { return image_.Name(); }

  // Alpha and target become the value; no fade.
  void SetAlpha(float value);
  // One update: the delay counts down first (telling the listener when it runs out), then
  // the alpha steps and stops at the target. True once the alpha equals the target.
  bool Update();
  // Nothing without an image or at alpha 0 or below; at alpha × factor / 255 otherwise.
  void Draw(Graphics& graphics, float factor);
  // Its updates change nothing: no delay counting down, the alpha at its target.
  bool Settled() const { return delay <= 0 && alpha == target; }

  bool centred = false;
  float x = 0.0f;
  float y = 0.0f;
  bool subPixel = true;
  AlphaStaticImageListener* listener = nullptr;  // not owned
  bool additive = false;
  int delay = 0;  // updates before the alpha moves
  float alpha = 0.0f;
  float target = 255.0f;
  float step = 0.01f;
  IntRect sourceRect;  // a width of 0: the whole image

 private:
  PositionedImage image_;
};

}  // namespace Lumo
