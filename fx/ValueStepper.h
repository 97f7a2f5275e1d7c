#pragma once

namespace Lumo {

// A float moving linearly to a target by a fixed step per call.
struct ValueStepper {
  // One step: stops at the target (in the step's direction); true once there. A step of 0
  // never arrives unless the value is there already.
  bool Step();

  float value = 0.0f;
  float target = 0.0f;
  float step = 0.0f;
  bool done = false;
};

}  // namespace Lumo
