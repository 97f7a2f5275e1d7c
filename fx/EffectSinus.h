#pragma once

#include <memory>
#include <vector>

#include "fx/DrawObject.h"
#include "fx/Particle.h"
#include "fx/PathAnimObject.h"
#include "fx/TrajectoryPath.h"

namespace Lumo {

class EffectHost;
class SwapListener;

// The swap arc: one invisible carrier flies an arc from the first tile to the second,
// shedding small white sparkles every second update, and tells its listener on arrival.
// Between equal points it is dead at once and tells nobody. The sparkles draw from the
// program's Mersenne twister.
class EffectSinus : public DrawObject {
 public:
  // The fifth argument is not used. The listener is not owned; null for none. The host
  // gives the sparkles' picture and tells how the display draws.
  EffectSinus(const EffectHost& host, int x0, int y0, int x1, int y1, int unused, SwapListener* listener);
  ~EffectSinus() override;

  void Update() override;
  void Advance(float fraction) override;
  void Draw(Graphics& graphics) override;

  // Sparkles at (x, y), spread over the 40 x 50 box below and right of it.
  void EmitSparks(float x, float y);

  std::size_t SparkCount() const { return sparks_.size(); }
  const Particle& SparkAt(std::size_t index) const { return *sparks_[index]; }
  const PathAnimObject* Carrier() const { return carrier_.get(); }

 private:
  const EffectHost& host_;
  std::unique_ptr<TrajectoryPath> path_;
  std::unique_ptr<PathAnimObject> carrier_;
  SwapListener* listener_;
  int updateCount_ = 0;
  std::vector<std::unique_ptr<Particle>> sparks_;
  bool arrivalReported_ = false;
};

}  // namespace Lumo
