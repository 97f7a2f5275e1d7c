#pragma once

#include "lib/CRandom.h"

namespace Lumo {

// A float in 0 .. 1, both ends included, from the C library's generator (crt::rand).
inline float RandomFraction() { return static_cast<float>(crt::rand()) / static_cast<float>(crt::kRandMax); }

// A float in from .. to from the same generator.
inline float RandomBetween(float from, float to) { return from + RandomFraction() * (to - from); }

}  // namespace Lumo
