#pragma once

#include <algorithm>

namespace Lumo {

// Places, offsets and sizes read from data files lie within this many pixels of the origin:
// far off any screen, yet a place plus an offset and a size still fits an int.
constexpr int kLargestDataCoordinate = 1000000;

constexpr int DataCoordinate(int value) {
  return std::clamp(value, -kLargestDataCoordinate, kLargestDataCoordinate);
}

}  // namespace Lumo
