/*
 * Reduces a ratio with Euclid's algorithm.
 */
#include "engine/app/Fraction.h"

namespace Lumo {

void Fraction::SetReduced(std::int32_t a, std::int32_t b) {
  std::int32_t d = a;
  std::int32_t c = b;
  // For 1024, 768, d goes 1024, 768, 256 and the result is 4/3.
  while (c != 0) {
    const std::int32_t remainder = d % c;
    d = c;
    c = remainder;
  }
  if (d == 0) {
    numerator = a;
    denominator = b;
    return;
  }
  numerator = a / d;
  denominator = b / d;
}

}  // namespace Lumo
