/*
 * A pair of integer coordinates that compares member by member.
 */
#pragma once

namespace Lumo {

struct IntPoint {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const IntPoint&) const = default;
};

}  // namespace Lumo
