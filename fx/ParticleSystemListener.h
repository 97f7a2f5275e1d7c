#pragma once

namespace Lumo {

// What a particle scene tells its owner about each emitter.
class ParticleSystemListener {
 public:
  virtual ~ParticleSystemListener() = default;
  // On every update while emitter `index` runs, its age over its life (passing 1.0 while
  // the last particles of a finished emission die out); once with exactly 1.0 when it
  // finishes.
  virtual void OnEmitterProgress(int /*index*/, float /*progress*/) {}
};

}  // namespace Lumo
