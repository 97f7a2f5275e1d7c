#pragma once

namespace Lumo {

// An int in a .. b - 1 from the C library's generator (crt::rand); b itself is never
// returned (the generator's top value maps to a), and (a, a) gives a.
int RandomIntInRange(int a, int b);

}  // namespace Lumo
