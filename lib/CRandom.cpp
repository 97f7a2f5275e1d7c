/*
 * Steps a linear congruential generator; from seed 1 the first rand() gives 41.
 */
#include "lib/CRandom.h"

#include <cstdint>

namespace crt {
namespace {

thread_local uint32_t tSeed = 1;

}  // namespace

int rand() {
  tSeed = tSeed * 214013u + 2531011u;
  return static_cast<int>((tSeed >> 16) & 0x7FFF);
}

void srand(unsigned int seed) { tSeed = seed; }

}  // namespace crt
