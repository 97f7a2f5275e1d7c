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
  // Whether the other ratio is the wider one, by either of two truncating tests of this a:b
  // against the other c:d: d·a/b < c, or a < c·b/d. 4:3 is narrower than 16:9 but not than
  // 5:4. Both denominators must be non-zero.
  bool NarrowerThan(const Fraction& other) const;
};

}  // namespace Lumo
