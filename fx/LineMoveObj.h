#pragma once

#include "fx/AnimObject2.h"

namespace Lumo {

class LineMoveObjListener;

// A frame animation flown along a straight line at a constant speed: the collecting effect
// flies its sprite from the layout to a tile with it. On reaching (or passing) the end it
// stops exactly there, dies and tells its listener once.
//
// The owner loads the animation, may change the speed, calls Reset and hands the object to
// an effect list. Reset clears the arrival but leaves the object where it is.
class LineMoveObj : public AnimObject2 {
 public:
  // The listener is not owned and may be null.
  LineMoveObj(const EffectHost& host, int startX, int startY, int endX, int endY, float speed,
              LineMoveObjListener* listener);

  void Advance(float fraction) override;
  void Reset() override;
  bool IsFinished() const { return arrived; }
  bool IsRunning() const { return !arrived; }

  int tag = 0;  // free for the owner
  LineMoveObjListener* listener;
  bool arrived = false;
  float speed;  // distance per unit of fraction
  float startX;
  float startY;
  float endX;
  float endY;
  float currentX;
  float currentY;

 private:
  // Moves the current point toward the end by fraction × speed.
  void Step(float fraction);
};

}  // namespace Lumo
