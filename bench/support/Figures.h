// The figures every table of the benchmarks is made of: medians of repeated runs, and spans
// in milliseconds.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace LumoBench {

// The middle value; of an even count, the mean of the two middle ones.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Rep, typename Period>
double Milliseconds(std::chrono::duration<Rep, Period> span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace LumoBench
