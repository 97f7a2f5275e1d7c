/*
 * Steps a displayed number onto its target, then runs the count-down that ends in the listener's
 * call.
 */
#include "fx/StuffValue.h"

#include <cmath>

#include "fx/StuffValueListener.h"

namespace Lumo {

void StuffValue::SetTarget(float newTarget, bool immediate) {
  if (immediate) {
    value = newTarget;
    target = newTarget;
    countdown = 0;
  } else if (newTarget == value) {
    value = newTarget;
    target = newTarget;
    step = 0.0f;
  } else {
    target = newTarget;
    step = newTarget > value ? std::fabs(step) : -std::fabs(step);
    countdown = 0;
  }
}

void StuffValue::Update() {
  if (value != target) {
    value += step;
    if ((step > 0.0f && value >= target) || (step < 0.0f && value <= target)) {
      value = target;
      countdown = countdownLength;
    }
  }
  // The arriving update already takes one off, so a length of 50 reaches the listener 49 updates
  // after arrival.
  if (countdown >= 1) {
    --countdown;
    if (countdown == 0 && listener) listener->OnCountdownOver(*this);
  }
}

}  // namespace Lumo
