/*
 * Adds the step, clamping any overshoot to the target so the equality test succeeds.
 */
#include "fx/ValueStepper.h"

namespace Lumo {

bool ValueStepper::Step() {
  if (done) return true;
  value += step;
  if ((step > 0.0f && value >= target) || (step < 0.0f && value <= target)) value = target;
  done = value == target;
  return done;
}

}  // namespace Lumo
