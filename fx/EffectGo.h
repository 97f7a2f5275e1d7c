#pragma once

#include "fx/DrawObject.h"
#include "fx/ValueStepper.h"

namespace Lumo {

class EffectGoListener;
class EffectHost;
class MemoryImage;

// A big announcement picture (time over, level complete, time bonus) centred on a point:
// it fades in over 40 updates, stays until its hold length has passed, then vanishes over
// the vanish updates while growing toward 110 %, and tells its listener.
class EffectGo : public DrawObject {
 public:
  // The picture is shared; the listener is not owned and may be null. The host tells how the
  // display draws.
  EffectGo(const EffectHost& host, MemoryImage* picture, int x, int y, int holdLength, EffectGoListener* listener,
           int vanishUpdates);

  void Update() override;
  void Draw(Graphics& graphics) override;

  static constexpr int kAppearing = 0;
  static constexpr int kVanishing = 1;

  ValueStepper scale;
  ValueStepper alpha;
  MemoryImage* picture;
  float x;
  float y;
  int phase = kAppearing;
  int holdCounter = 0;
  int holdLength;
  float vanishUpdates;
  EffectGoListener* listener;
  float maximumScale = 1.1f;
  float growthUpdates = 75.0f;

 private:
  const EffectHost& host_;
};

}  // namespace Lumo
