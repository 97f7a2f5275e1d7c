#pragma once

// The C library generator the game logic was tuned against: each call returns 0..32767,
// and the same seed gives the same sequence on every machine. The state is per thread,
// as in the multithreaded C runtime the game was built with; a new thread starts at seed 1.
namespace crt {

constexpr int kRandMax = 32767;

int rand();
void srand(unsigned int seed);

}  // namespace crt
