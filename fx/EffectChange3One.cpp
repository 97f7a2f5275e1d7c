/*
 * Animates one ring as a series of rounds: Restart draws the look and pace of a round, Update
 * grows and fades the ring until it passes maximumScale, and Draw paints its present state. Growth
 * alone ends a round, not the fade. The listener hears once, since a dead effect returns from
 * Update before it can report again.
 */
#include "fx/EffectChange3One.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageTransform.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectChange3OneListener.h"
#include "fx/EffectHost.h"
#include "fx/Truncate.h"
#include "lib/CRandom.h"

namespace Lumo {
namespace {

constexpr const char* kRingNames[] = {"IMAGE_RING_BLUE", "IMAGE_RING_GREEN", "IMAGE_RING_PURPLE", "IMAGE_RING_YELLOW",
                                      "IMAGE_RING_RED"};

}  // namespace

EffectChange3One::EffectChange3One(const EffectHost& host, int atX, int atY, int offsetX, int offsetY,
                                   EffectChange3OneListener* newListener, bool drawAdditive)
    : x(static_cast<float>(atX + offsetX)),
      y(static_cast<float>(atY + offsetY)),
      listener(newListener),
      additive(drawAdditive),
      host_(host) {
  // Must precede Restart, which takes its picture from this array.
  for (std::size_t i = 0; i < rings.size(); ++i) rings[i] = host.TableImage(kRingNames[i]);
  Restart();
}

// Leaves roundsDone alone, so the count runs on over restarts. A draw of 6553 gives 0.9999 and
// ring 0, 6554 gives 1.00009 and ring 1.
void EffectChange3One::Restart() {
  // The top draw would pick a sixth ring: it counts as the first.
  const int pick = TruncateToInt(crt::rand() * 5 / 32767.0);
  picture = rings[static_cast<std::size_t>(pick == 5 ? 0 : pick)];
  scale = static_cast<float>(0.35 + crt::rand() * 0.05 / 32767);
  alpha = 255.0f;
  // Start scales of 0.35 to 0.40 and steps of 0.02 to 0.03 make a round last about 70 to 108
  // updates.
  scaleStep = static_cast<float>(0.02 + crt::rand() * 0.01 / 32767);
}

void EffectChange3One::Update() {
  if (dead) return;
  scale += scaleStep;
  // From 255 the ring is fully faded after 51 updates, so it stays unseen for the rest of its
  // round.
  alpha -= 5.0f;
  if (alpha < 0.0f) alpha = 0.0f;
  if (scale >= maximumScale) {
    ++roundsDone;
    // Also runs after the last round, which therefore takes three more draws from the generator.
    Restart();
  }
  if (repeatCount > 0 && roundsDone >= repeatCount) {
    dead = true;
    if (listener) listener->OnRingDone();
  }
}

void EffectChange3One::Draw(Graphics& graphics) {
  // A ring image that is not loaded just paints nothing; the rounds and the report go on.
  if (dead || !picture) return;
  graphics.SaveState();
  graphics.SetTintImages(true);
  if (additive) graphics.SetBlendMode(1);
  graphics.SetPaintColor(RgbaColor(255, 255, 255, TruncateToInt(alpha)));
  ImageTransform transform;
  transform.ScaleBy(scale, scale);
  transform.ShiftBy(x, y);
  if (host_.HardwareRenderingActive()) {
    graphics.PaintImageTransformedSubpixel(*picture, transform, 0.0f, 0.0f);
  } else {
    graphics.PaintImageTransformed(*picture, transform, 0.0f, 0.0f);
  }
  graphics.RestoreState();
}

}  // namespace Lumo
