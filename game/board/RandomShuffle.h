#pragma once

#include <span>
#include <utility>

#include "lib/CRandom.h"

// The game logic's shuffle over the C library's generator: element i, from the second on,
// changes places with element rand() % (i + 1). The same seed gives the same order on
// every machine.
template <typename T>
void RandomShuffle(std::span<T> elements) {
  for (std::size_t i = 1; i < elements.size(); ++i) {
    std::swap(elements[i], elements[static_cast<std::size_t>(crt::rand()) % (i + 1)]);
  }
}
