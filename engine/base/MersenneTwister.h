#pragma once

#include <array>
#include <cstdint>

namespace Lumo {

// The MT19937 generator with the reference initialisation; outputs lose their top bit,
// so every value is 0..0x7FFFFFFF.
class MersenneTwister {
 public:
  // Seeded with 4357 until reseeded.
  MersenneTwister() { Reseed(kDefaultSeed); }

  // A seed of 0 means 4357.
  void Reseed(std::uint32_t seed);
  int NextValue();

 private:
  static constexpr std::uint32_t kDefaultSeed = 4357;
  static constexpr int kStateSize = 624;

  void Regenerate();

  std::array<std::uint32_t, kStateSize> state_{};
  int index_ = kStateSize;
};

// The engine's program-wide generator: start-up seeds it from the tick count, and a demo
// being played reseeds it with the seed the demo stored.
void ReseedGlobalRandom(std::uint32_t seed);
int GlobalRandomValue();

}  // namespace Lumo
