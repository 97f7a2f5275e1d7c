#pragma once

#include "fx/AlphaStaticImage.h"
#include "fx/DrawObject.h"

namespace Lumo {

class EffectHost;
class MemoryImage;

// A picture centred on a point that fades out over a number of updates after a start
// delay, then dies.
class SimpleEffect2 : public DrawObject {
 public:
  // The picture is shared; the user data is the owner's and never touched here. The host
  // tells how the display draws.
  SimpleEffect2(const EffectHost& host, int x, int y, MemoryImage* picture, void* userData, int startDelay,
                int fadeUpdates);

  void Update() override;
  void Draw(Graphics& graphics) override;

  void* userData;
  float factor = 255.0f;
  AlphaStaticImage picture;
  int startDelay;
};

}  // namespace Lumo
