#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/IntPoint.h"
#include "fx/DrawObject.h"
#include "fx/Particle.h"
#include "fx/PathAnimObject.h"
#include "fx/TrajectoryPath.h"

namespace Lumo {

class EffectHost;
class EffectRemoverListener;

// Flies invisible carriers along arc paths from one point to several targets, each leaving
// a trail of coloured lightning sparks (one per update), and tells its listener as each
// carrier arrives and when the last spark has faded. Carriers bend to alternate sides and
// arrive after 84 fractional ticks of 1.0.
//
// The sparks draw from the program's Mersenne twister (direction, strength) and from the
// C library's generator (white or the carrier's colour), in that order.
class EffectRemover : public DrawObject {
 public:
  // One carrier per target, in the list's order. The listener is not owned; null for none.
  // The host gives the sparks' picture and tells how the display draws.
  EffectRemover(const EffectHost& host, int x, int y, const std::vector<IntPoint>& targets,
                EffectRemoverListener* listener);
  ~EffectRemover() override;

  void Update() override;
  void Advance(float fraction) override;
  // Every spark with the 3-D renderer; in software only every second one.
  void Draw(Graphics& graphics) override;

  // A spark at (x, y) in carrier `index`'s colour or white.
  void EmitSpark(float x, float y, int index);

  std::size_t SparkCount() const { return sparks_.size(); }
  const Particle& SparkAt(std::size_t index) const { return *sparks_[index]; }
  const PathAnimObject& CarrierAt(std::size_t index) const { return *carriers_[index].animation; }
  std::size_t CarrierCount() const { return carriers_.size(); }

 private:
  struct Flight {
    std::unique_ptr<TrajectoryPath> path;
    std::unique_ptr<PathAnimObject> animation;
  };

  const EffectHost& host_;
  EffectRemoverListener* listener_;
  bool allArrived_ = false;
  int updateCount_ = 0;
  std::vector<std::unique_ptr<Particle>> sparks_;
  std::vector<Flight> carriers_;
  std::vector<bool> arrived_;
};

}  // namespace Lumo
