// Seeded random frames, painted by damage as the frame loop paints them and painted whole: the
// two agree pixel for pixel. The same harness runs under libFuzzer as fuzz_damage_repaint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "DamageFuzzHarness.h"

namespace Lumo {
namespace {

// LUMO_DAMAGE_FUZZ_RUNS runs more of them, LUMO_DAMAGE_FUZZ_SEED others.
int FromEnvironment(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : otherwise;
}

TEST(DamageRepaintFuzzTest, RandomFramesPaintedByDamageEqualThemPaintedWhole) {
  std::mt19937 random(static_cast<unsigned>(FromEnvironment("LUMO_DAMAGE_FUZZ_SEED", 20240611)));
  std::vector<uint8_t> input(768);
  const int scenes = FromEnvironment("LUMO_DAMAGE_FUZZ_RUNS", 400);
  for (int scene = 0; scene < scenes; ++scene) {
    for (uint8_t& byte : input) byte = static_cast<uint8_t>(random());
    const auto mismatch = Testing::PaintDamagedAndWhole(input.data(), input.size());
    ASSERT_FALSE(mismatch) << "scene " << scene << ", frame " << mismatch->frame << ", pixel (" << mismatch->x << ", "
                           << mismatch->y << "): " << std::hex << mismatch->damaged << " by damage, " << mismatch->whole
                           << " whole\n"
                           << mismatch->scene;
  }
}

}  // namespace
}  // namespace Lumo
