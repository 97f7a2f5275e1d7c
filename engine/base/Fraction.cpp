#include "engine/base/Fraction.h"

namespace Lumo {

void Fraction::SetReduced(std::int32_t a, std::int32_t b) {
  std::int32_t d = a;
  std::int32_t c = b;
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

bool Fraction::NarrowerThan(const Fraction& other) const {
  // Products in 64 bits: the tests are about the ratios, not about overflow.
  const std::int64_t a = numerator, b = denominator, c = other.numerator, d = other.denominator;
  return d * a / b < c || a < c * b / d;
}

}  // namespace Lumo
