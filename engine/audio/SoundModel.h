#pragma once

#include "engine/audio/MathTransforms.h"

namespace Sound {

// An object of the caller's that places a static 3-D sound: its world matrix moves the
// description's position and cone orientation into world space.
class ISoundModel {
 public:
  virtual ~ISoundModel() = default;

  // Asked before every placement.
  virtual Math::Matrix4 WorldMatrix() = 0;
  // Told once when a placement is done.
  virtual void OnPlaced() {}
};

}  // namespace Sound
