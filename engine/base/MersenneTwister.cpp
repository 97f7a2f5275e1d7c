/*
 * Produces 31-bit pseudo-random integers from a state of 624 words. Reseeding fills the state and
 * marks it used up, so the next draw regenerates the whole block and then hands out its words in
 * turn, mixing the bits of each. The free functions share one generator built on first use, so
 * their callers draw from a single sequence.
 */
#include "engine/base/MersenneTwister.h"

namespace Lumo {
namespace {

constexpr int kShift = 397;
constexpr std::uint32_t kUpperMask = 0x80000000u;
constexpr std::uint32_t kLowerMask = 0x7FFFFFFFu;
constexpr std::uint32_t kMatrix = 0x9908B0DFu;

MersenneTwister& GlobalGenerator() {
  static MersenneTwister generator;
  return generator;
}

}  // namespace

void MersenneTwister::Reseed(std::uint32_t seed) {
  state_[0] = seed == 0 ? kDefaultSeed : seed;
  for (int i = 1; i < kStateSize; ++i) {
    const std::uint32_t previous = state_[i - 1];
    state_[i] = static_cast<std::uint32_t>(i) + 1812433253u * (previous ^ (previous >> 30));
  }
  index_ = kStateSize;
}

void MersenneTwister::Regenerate() {
  for (int i = 0; i < kStateSize; ++i) {
    const std::uint32_t y = (state_[i] & kUpperMask) | (state_[(i + 1) % kStateSize] & kLowerMask);
    // Works in place: from i = 227 on, (i + 397) % 624 wraps round to words already renewed in
    // this pass, so the loop must run upwards.
    state_[i] = state_[(i + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
  }
  index_ = 0;
}

int MersenneTwister::NextValue() {
  if (index_ >= kStateSize) Regenerate();
  std::uint32_t y = state_[index_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return static_cast<int>(y & kLowerMask);
}

void ReseedGlobalRandom(std::uint32_t seed) { GlobalGenerator().Reseed(seed); }

int GlobalRandomValue() { return GlobalGenerator().NextValue(); }

}  // namespace Lumo
