#pragma once

#include <cstdint>

// 16.16 fixed-point steps of the scan conversion. Products that thin slivers push past 64 bits
// wrap (they are done in unsigned arithmetic), and results are cut to their low 32 bits, so the
// arithmetic is defined for every input; the span bounds keep any nonsense on screen harmless.

namespace Lumo::RasterFixed {

// The low 32 bits of a value, as a signed number.
constexpr int32_t Low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// Wrapping 32-bit addition.
constexpr int32_t Add(int32_t a, int32_t b) { return Low32(static_cast<int64_t>(a) + b); }

// The first integer at or above q, as an integer.
constexpr int64_t Ceil(int32_t q) { return (static_cast<int64_t>(q) + 0xFFFF) >> 16; }

// The same, kept in 16.16.
constexpr int32_t Snap(int32_t q) { return Low32((static_cast<int64_t>(q) + 0xFFFF) & ~int64_t{0xFFFF}); }

// The 64-bit product shifted right by 16, low 32 bits kept.
constexpr int32_t Mul16(int32_t a, int64_t b) {
  return Low32(static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)) >> 16);
}

// 2^48 / d, truncated toward zero; d is never 0.
constexpr int64_t Recip(int64_t d) { return (int64_t{1} << 48) / d; }

// The high 32 bits of the 64-bit product: a slope or gradient in 16.16.
constexpr int32_t Grad(int64_t reciprocal, int64_t delta) {
  return Low32(static_cast<int64_t>(static_cast<uint64_t>(reciprocal) * static_cast<uint64_t>(delta)) >> 32);
}

// The 64-bit product shifted right by 16, kept in 64 bits.
constexpr int64_t Mul16Wide(int32_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)) >> 16;
}

}  // namespace Lumo::RasterFixed
