/*
 * Compares the generator's output with std::mt19937 for several seeds, then checks the default
 * seed, reseeding and the shared global generator.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/base/MersenneTwister.h"

namespace {

using namespace Lumo;

TEST(MersenneTwisterTest, GivesTheReferenceSequenceWithoutItsTopBit) {
  MersenneTwister generator;
  generator.Reseed(5489);
  EXPECT_EQ(generator.NextValue(), 1351727964);

  // 2000 outputs span three regenerations of the state.
  for (std::uint32_t seed : {1u, 4357u, 5489u, 0xFFFFFFFFu}) {
    std::mt19937 reference(seed);
    generator.Reseed(seed);
    for (int i = 0; i < 2000; ++i) {
      const int value = generator.NextValue();
      // Dropping bit 31 keeps the value non-negative as an int: for seed 5489 the first 32-bit
      // output, 3499211612, loses 2147483648 and becomes 1351727964.
      ASSERT_EQ(value, static_cast<int>(reference() & 0x7FFFFFFF)) << "seed " << seed << " output " << i;
      ASSERT_GE(value, 0);
    }
  }
}

TEST(MersenneTwisterTest, SeedZeroAndANewGeneratorMean4357) {
  MersenneTwister fresh;
  MersenneTwister zero;
  zero.Reseed(0);
  MersenneTwister explicitSeed;
  explicitSeed.Reseed(4357);
  // 700 draws run past the 624-word state, so the comparison also covers a regeneration.
  for (int i = 0; i < 700; ++i) {
    const int expected = explicitSeed.NextValue();
    ASSERT_EQ(zero.NextValue(), expected);
    ASSERT_EQ(fresh.NextValue(), expected);
  }
}

TEST(MersenneTwisterTest, ReseedingRestartsTheSequence) {
  MersenneTwister generator;
  generator.Reseed(99);
  const int first = generator.NextValue();
  generator.NextValue();
  generator.Reseed(99);
  EXPECT_EQ(generator.NextValue(), first);

  ReseedGlobalRandom(5489);
  EXPECT_EQ(GlobalRandomValue(), 1351727964);
}

}  // namespace
