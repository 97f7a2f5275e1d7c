#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/IntPoint.h"
#include "fx/AnimObject2.h"
#include "fx/Particle.h"

namespace Lumo {

class EffectHost;
class Graphics;

// The collecting burst: at each burst time the item's animation stops drawing, "CollBlow"
// plays, and fifteen coloured star sparks appear around the item and fade where they are.
// The play screen fills the lists, updates it once per update, advances the sparks once
// per fractional tick, draws it with the tiles of its layer, and deletes it once Update
// answers true.
//
// Random numbers: the C library's generator places and colours the sparks; each spark
// also discards one value of the program's Mersenne twister.
class CollBlowEffect {
 public:
  // The host plays the cue, gives the sparks' picture and the window's size.
  explicit CollBlowEffect(EffectHost& host) : host_(host) {}

  // True once every burst has happened and every spark has gone.
  bool Update();
  void AdvanceSparks(float fraction);
  // The items still shown, from the last to the first, then the sparks.
  void Draw(Graphics& graphics);
  // A star spark centred on the point.
  void AddSpark(IntPoint point);

  // The layer whose tiles the burst is drawn with.
  int layer = 0;
  int nextBurst = 0;
  int updateCount = 0;
  bool finished = false;
  // Update counts at which the bursts happen, in order, and the item each bursts.
  std::vector<int> burstTimes;
  std::vector<int> burstItems;
  std::vector<IntPoint> itemPositions;
  std::vector<std::unique_ptr<Particle>> sparks;
  // Held by value and moved in, never copied; an item's owner flag hides it.
  std::vector<AnimObject2> itemAnimations;

 private:
  EffectHost& host_;
};

}  // namespace Lumo
