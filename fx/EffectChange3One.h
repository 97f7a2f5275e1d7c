#pragma once

#include <array>

#include "fx/DrawObject.h"

namespace Lumo {

class EffectChange3OneListener;
class EffectHost;
class MemoryImage;

// A coloured ring that grows from about a third of its size to 2.5 times while it fades,
// then starts again with another ring picked at random, for a number of rounds; 0 rounds
// or fewer repeat without end (the play screen's tool sparkle). The rings are the table
// pictures IMAGE_RING_BLUE, _GREEN, _PURPLE, _YELLOW and _RED.
class EffectChange3One : public DrawObject {
 public:
  // The listener is not owned and may be null. The host gives the rings and tells how the
  // display draws.
  EffectChange3One(const EffectHost& host, int x, int y, int offsetX, int offsetY, EffectChange3OneListener* listener,
                   bool additive);

  void Update() override;
  void Draw(Graphics& graphics) override;
  // A new ring: picture, start scale and growth drawn from the generator, full alpha.
  void Restart();

  float maximumScale = 2.5f;
  int repeatCount = 1;
  int roundsDone = 0;
  // The owner's layer number, which the ring is drawn on; free for the owner.
  int layer = 0;
  float x;
  float y;
  float scale = 0.0f;
  float scaleStep = 0.0f;
  MemoryImage* picture = nullptr;
  float alpha = 255.0f;
  std::array<MemoryImage*, 5> rings{};
  EffectChange3OneListener* listener;
  bool additive;

 private:
  const EffectHost& host_;
};

}  // namespace Lumo
