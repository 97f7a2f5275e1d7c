#pragma once

#include "fx/ImageObject.h"

namespace Lumo {

class StuffValueListener;

// A displayed number that counts toward its target by a step per update, then, once there,
// waits out a count-down (50 updates) and tells its listener. The owner positions and
// draws the image record and sets the step's size before each new target.
class StuffValue {
 public:
  // The host tells the image record how the display draws.
  explicit StuffValue(const EffectHost& host) : image(host) {}

  // Immediate: value and target jump there. Otherwise the step turns toward the new target;
  // a target equal to the value zeroes the step.
  void SetTarget(float newTarget, bool immediate);
  void Update();
  // At its target with the count-down over: its updates change nothing.
  bool Settled() const { return value == target && countdown <= 0; }

  float step = 0.0f;
  float value = 0.0f;
  float target = 0.0f;
  ImageObject image;
  int countdown = 0;
  int countdownLength = 50;
  StuffValueListener* listener = nullptr;  // not owned
};

}  // namespace Lumo
