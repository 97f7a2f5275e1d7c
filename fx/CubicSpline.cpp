/*
 * Computes the cubic segments of a smooth curve through a list of values, open or closed into a
 * loop. Both functions solve a linear system for the derivative at each value, sweeping forward
 * and then back, and Between turns each pair of ends into coefficients. Neighbouring segments
 * share the derivative where they meet, which keeps the slope continuous.
 */
#include "fx/CubicSpline.h"

#include <cstddef>

namespace Lumo {
namespace {

// Segment i from the values and the derivatives at its two ends.
CubicSegment Between(float from, float to, float derivativeFrom, float derivativeTo) {
  // From 0 to 1 with both derivatives 0, this gives 0, 0, 3, -2, whose value at u = 0.5 is 0.5.
  return {from, derivativeFrom, 3.0f * (to - from) - 2.0f * derivativeFrom - derivativeTo,
          2.0f * (from - to) + derivativeFrom + derivativeTo};
}

}  // namespace

std::vector<CubicSegment> NaturalCubicSpline(std::span<const float> p) {
  std::vector<CubicSegment> segments;
  if (p.size() < 2) return segments;
  const std::size_t n = p.size() - 1;
  // The derivatives solve the tridiagonal system with rows (2, 1), (1, 4, 1) ... (1, 2).
  std::vector<float> g(n + 1);
  std::vector<float> e(n + 1);
  std::vector<float> derivative(n + 1);
  // g holds the reciprocal pivots and e the reduced right-hand side. For the values 0 and 1, g is
  // 0.5 and 2/3, e is 1.5 and 1, and both derivatives come out as 1: a straight line.
  g[0] = 0.5f;
  for (std::size_t i = 1; i < n; ++i) g[i] = 1.0f / (4.0f - g[i - 1]);
  g[n] = 1.0f / (2.0f - g[n - 1]);
  e[0] = 3.0f * (p[1] - p[0]) * g[0];
  for (std::size_t i = 1; i < n; ++i) e[i] = (3.0f * (p[i + 1] - p[i - 1]) - e[i - 1]) * g[i];
  e[n] = (3.0f * (p[n] - p[n - 1]) - e[n - 1]) * g[n];
  derivative[n] = e[n];
  for (std::size_t i = n; i-- > 0;) derivative[i] = e[i] - g[i] * derivative[i + 1];

  segments.reserve(n);
  for (std::size_t i = 0; i < n; ++i) segments.push_back(Between(p[i], p[i + 1], derivative[i], derivative[i + 1]));
  return segments;
}

std::vector<CubicSegment> PeriodicCubicSpline(std::span<const float> x) {
  std::vector<CubicSegment> segments;
  if (x.size() < 3) return segments;
  const std::size_t n = x.size() - 1;
  // The cyclic system (4 on the diagonal, 1 beside it and in the two corners), by
  // decomposition and back substitution.
  std::vector<float> v(n + 1);
  std::vector<float> w(n + 1);
  std::vector<float> y(n + 1);
  std::vector<float> derivative(n + 1);
  float z = 0.25f;
  v[1] = z;
  w[1] = z;
  // The last value is the left neighbour of the first, so callers need not repeat the first value
  // at the end.
  y[0] = z * (3.0f * (x[1] - x[n]));
  float h = 4.0f;
  float f = 3.0f * (x[0] - x[n - 1]);
  float g = 1.0f;
  for (std::size_t k = 1; k < n; ++k) {
    z = 1.0f / (4.0f - v[k]);
    v[k + 1] = z;
    w[k + 1] = -z * w[k];
    y[k] = z * (3.0f * (x[k + 1] - x[k - 1]) - y[k - 1]);
    // h, f and g are the last row's diagonal, right-hand side and corner entry, updated as each
    // column is eliminated; w carries the last column's entries.
    h = h - g * w[k];
    f = f - g * y[k - 1];
    g = -v[k] * g;
  }
  h = h - (g + 1.0f) * (v[n] + w[n]);
  y[n] = f - (g + 1.0f) * y[n - 1];
  derivative[n] = y[n] / h;
  derivative[n - 1] = y[n - 1] - (v[n] + w[n]) * derivative[n];
  for (std::size_t k = n - 1; k-- > 0;) {
    derivative[k] = y[k] - v[k + 1] * derivative[k + 1] - w[k + 1] * derivative[n];
  }

  segments.reserve(n + 1);
  for (std::size_t i = 0; i < n; ++i) segments.push_back(Between(x[i], x[i + 1], derivative[i], derivative[i + 1]));
  segments.push_back(Between(x[n], x[0], derivative[n], derivative[0]));
  return segments;
}

}  // namespace Lumo
