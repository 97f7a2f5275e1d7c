#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/graphics/PixelBlend.h"

// The hot rows of the software drawing: fills, partial-alpha runs onto an opaque frame, and
// translucent fills. Each gives exactly the result of the per-pixel arithmetic in
// PixelBlend.h; where SSE2 is available it works on four pixels at a time in 16-bit lanes
// (every product of a channel and a weight stays below 65536).
namespace Lumo::PixelRows {

inline void Fill(uint32_t* out, size_t count, uint32_t value) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i word = _mm_set1_epi32(static_cast<int>(value));
  for (; i + 16 <= count; i += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), word);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), word);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), word);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 12), word);
  }
#endif
  std::fill(out + i, out + count, value);
}

#if defined(__SSE2__)
namespace Detail {

// Lanes of two pixels: blue, green, red, alpha, blue, green, red, alpha. The alpha lanes
// come out of the arithmetic unused; callers make the pixels opaque after packing.

// MixColour of two pixels each with its own weight (alpha left to the caller): green and
// red from the whole sum, blue rounded per term, by dropping each blue share's low byte
// before the sum.
inline __m128i Mix(__m128i source, __m128i destination, __m128i weight) {
  const __m128i keep = _mm_set_epi16(-1, -1, -1, static_cast<int16_t>(0xFF00), -1, -1, -1,
                                     static_cast<int16_t>(0xFF00));
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), weight);
  const __m128i destinationShare = _mm_and_si128(_mm_mullo_epi16(destination, rest), keep);
  const __m128i sourceShare = _mm_and_si128(_mm_mullo_epi16(source, weight), keep);
  return _mm_srli_epi16(_mm_add_epi16(destinationShare, sourceShare), 8);
}

inline __m128i AlphaOfEachPixel(__m128i pixels) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xFF), 0xFF);
}

}  // namespace Detail
#endif

// Each source pixel over an opaque destination pixel, weighed by its own alpha (1..254).
inline void MixOntoOpaque(uint32_t* out, const uint32_t* source, size_t count) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i sLow = _mm_unpacklo_epi8(s, zero);
    const __m128i sHigh = _mm_unpackhi_epi8(s, zero);
    const __m128i low = Detail::Mix(sLow, _mm_unpacklo_epi8(d, zero), Detail::AlphaOfEachPixel(sLow));
    const __m128i high = Detail::Mix(sHigh, _mm_unpackhi_epi8(d, zero), Detail::AlphaOfEachPixel(sHigh));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_packus_epi16(low, high), opaque));
  }
#endif
  for (; i < count; ++i) out[i] = 0xFF000000u | PixelBlend::MixColour(source[i], out[i], source[i] >> 24);
}

// A translucent colour over each pixel; opaque destination pixels, the common case, take the
// colour's alpha as their weight.
inline void CoverWithColour(uint32_t* out, size_t count, const RgbaColor& colour) {
  const auto alpha = static_cast<uint32_t>(colour.alpha);
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i weight = _mm_set1_epi16(static_cast<int16_t>(alpha));
  const __m128i colourPixels = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour.ToPacked())), zero);
  for (; i + 4 <= count; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, opaque), opaque)) != 0xFFFF) {
      for (size_t j = i; j < i + 4; ++j) out[j] = PixelBlend::CoverWithColour(out[j], colour, alpha);
      continue;
    }
    const auto cover = [&](__m128i destination) {
      const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), weight);
      return _mm_srli_epi16(
          _mm_add_epi16(_mm_mullo_epi16(colourPixels, weight), _mm_mullo_epi16(destination, rest)), 8);
    };
    const __m128i covered = _mm_packus_epi16(cover(_mm_unpacklo_epi8(d, zero)), cover(_mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(covered, opaque));
  }
#endif
  for (; i < count; ++i) out[i] = PixelBlend::CoverWithColour(out[i], colour, alpha);
}

}  // namespace Lumo::PixelRows
