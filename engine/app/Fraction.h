#pragma once

#include <cstdint>

namespace Lumo {

// A ratio of two ints, such as an aspect ratio; a new one is 1/1.
struct Fraction {
  std::int32_t numerator = 1;
  std::int32_t denominator = 1;

  // Stores both divided by their highest common factor: 1024, 768 gives 4/3, and a zero
  // denominator gives 1/0 for a non-zero numerator. 0, 0 has no common factor to divide
  // by and is stored as it stands.
  void SetReduced(std::int32_t a, std::int32_t b);
};

}  // namespace Lumo
