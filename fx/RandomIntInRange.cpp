#include "fx/RandomIntInRange.h"

#include "lib/CRandom.h"

namespace Lumo {

int RandomIntInRange(int a, int b) {
  // -1 / 32767 in double precision: the draw scaled onto the span, truncated toward 0.
  const double scaled = crt::rand() * (static_cast<double>(b) - a) * -3.051850947599719e-05;
  const int result = a - static_cast<int>(scaled);
  return result == b ? a : result;
}

}  // namespace Lumo
