#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/graphics/PixelBlend.h"

// The hot rows of the software drawing: fills, copies plain and keyed, partial-alpha runs onto
// an opaque frame, translucent fills, and runs of a native copy over a 32-bit surface, plain or
// grey-tinted.
// Each gives exactly the result of the per-pixel arithmetic in PixelBlend.h; where SSE2 is
// available it works on four pixels at a time in 16-bit lanes (every product of a channel
// and a weight stays below 65536).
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

// Short rows (a sprite's opaque run) are copied without a call's or a string move's start-up.
inline void Copy(uint32_t* out, const uint32_t* source, size_t count) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)));
  }
#endif
  for (; i < count; ++i) out[i] = source[i];
}

// A keyed row: each source pixel whose top byte is not zero is copied, the others leave the
// destination as it is.
inline void KeyedCopy(uint32_t* out, const uint32_t* source, size_t count) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i topByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i keyed = _mm_cmpeq_epi32(_mm_and_si128(s, topByte), _mm_setzero_si128());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, s)));
  }
#endif
  for (; i < count; ++i) {
    if (source[i] >> 24 != 0) out[i] = source[i];
  }
}

#if defined(__SSE2__)
namespace Detail {

// Four pixels split into two registers of 16-bit lanes without shuffling: blue and red
// (masked), green and alpha (shifted down).
inline __m128i BlueRed(__m128i pixels) { return _mm_and_si128(pixels, _mm_set1_epi32(0x00FF00FF)); }
inline __m128i GreenAlpha(__m128i pixels) { return _mm_srli_epi16(pixels, 8); }

// Joins the two halves again, made opaque.
inline __m128i Join(__m128i blueRed, __m128i greenAlpha) {
  return _mm_or_si128(_mm_or_si128(blueRed, _mm_slli_epi16(greenAlpha, 8)),
                      _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}

}  // namespace Detail
#endif

// Each source pixel over an opaque destination pixel, weighed by its own alpha (1..254):
// MixColour, with green and red from the whole sum and blue rounded per term (each blue
// share's low byte dropped before the sum).
inline void MixOntoOpaque(uint32_t* out, const uint32_t* source, size_t count) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i keepBlueHighByte = _mm_set1_epi32(static_cast<int>(0xFFFFFF00u));
  const __m128i full = _mm_set1_epi16(256);
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i weight = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i rest = _mm_sub_epi16(full, weight);
    const __m128i blueRed =
        _mm_srli_epi16(_mm_add_epi16(_mm_and_si128(_mm_mullo_epi16(Detail::BlueRed(d), rest), keepBlueHighByte),
                                     _mm_and_si128(_mm_mullo_epi16(Detail::BlueRed(s), weight), keepBlueHighByte)),
                       8);
    const __m128i greenAlpha = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(Detail::GreenAlpha(d), rest), _mm_mullo_epi16(Detail::GreenAlpha(s), weight)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Detail::Join(blueRed, greenAlpha));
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
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i weight = _mm_set1_epi16(static_cast<int16_t>(alpha));
  const __m128i rest = _mm_set1_epi16(static_cast<int16_t>(256 - alpha));
  const __m128i colourPixels = _mm_set1_epi32(static_cast<int>(colour.ToPacked()));
  const __m128i colourBlueRed = _mm_mullo_epi16(Detail::BlueRed(colourPixels), weight);
  const __m128i colourGreenAlpha = _mm_mullo_epi16(Detail::GreenAlpha(colourPixels), weight);
  for (; i + 4 <= count; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, opaque), opaque)) != 0xFFFF) {
      for (size_t j = i; j < i + 4; ++j) out[j] = PixelBlend::CoverWithColour(out[j], colour, alpha);
      continue;
    }
    const __m128i blueRed = _mm_srli_epi16(_mm_add_epi16(colourBlueRed, _mm_mullo_epi16(Detail::BlueRed(d), rest)), 8);
    const __m128i greenAlpha =
        _mm_srli_epi16(_mm_add_epi16(colourGreenAlpha, _mm_mullo_epi16(Detail::GreenAlpha(d), rest)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Detail::Join(blueRed, greenAlpha));
  }
#endif
  for (; i < count; ++i) out[i] = PixelBlend::CoverWithColour(out[i], colour, alpha);
}

#if defined(__SSE2__)
namespace Detail {

// A weight held in the low 16-bit lane of each pixel (the high lane zero) copied into both.
inline __m128i BothLanes(__m128i lowLane) { return _mm_or_si128(lowLane, _mm_slli_epi32(lowLane, 16)); }

}  // namespace Detail
#endif

// PixelBlend::NativeOver along a row. The products of a channel and a weight stay below
// 65536, so four pixels go at a time in 16-bit lanes; the sum with the source is taken over
// whole words as the per-pixel form takes it.
inline void NativeOver(uint32_t* out, const uint32_t* source, size_t count) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i full = _mm_set1_epi32(256);
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i rest = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
    const __m128i blueRed = _mm_srli_epi16(_mm_mullo_epi16(Detail::BlueRed(d), Detail::BothLanes(rest)), 8);
    // The destination's top byte meets a weight of zero.
    const __m128i green = _mm_srli_epi16(_mm_mullo_epi16(Detail::GreenAlpha(d), rest), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_add_epi32(s, _mm_or_si128(blueRed, _mm_slli_epi16(green, 8))));
  }
#endif
  for (; i < count; ++i) out[i] = PixelBlend::NativeOver(source[i], out[i]);
}

#if defined(__SSE2__)
namespace Detail {

// Four pixels of PixelBlend::NativeGreyOver with the destination weights in the low 16-bit
// lane of each pixel. Since no source channel exceeds its alpha, each channel's sum of the
// two products stays below 65536 and fits a 16-bit lane, as it fits its place in the
// per-pixel form without carrying into the next channel.
inline __m128i GreyOver(__m128i s, __m128i d, __m128i rest, __m128i level) {
  const __m128i blueRed = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(BlueRed(d), BothLanes(rest)), _mm_mullo_epi16(BlueRed(s), BothLanes(level))), 8);
  // The top bytes meet weights of zero.
  const __m128i green =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(GreenAlpha(d), rest), _mm_mullo_epi16(GreenAlpha(s), level)), 8);
  return _mm_or_si128(blueRed, _mm_slli_epi16(green, 8));
}

}  // namespace Detail
#endif

// PixelBlend::NativeGreyOver along a row; opaque says that every source pixel of the row is.
inline void NativeGreyOver(uint32_t* out, const uint32_t* source, size_t count, const PixelBlend::NativeGreyOver& tint,
                           bool opaque) {
  size_t i = 0;
  if (tint.colourAlpha == 0) {
    // A picture faded out entirely: each destination pixel stays, its top byte cleared.
#if defined(__SSE2__)
    const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= count; i += 4) {
      __m128i* at = reinterpret_cast<__m128i*>(out + i);
      _mm_storeu_si128(at, _mm_and_si128(_mm_loadu_si128(at), colours));
    }
#endif
    for (; i < count; ++i) out[i] &= 0x00FFFFFFu;
    return;
  }
#if defined(__SSE2__)
  const __m128i level = _mm_set1_epi32(static_cast<int>(tint.level));
  if (opaque) {
    // One destination weight for the whole row.
    const __m128i rest = _mm_set1_epi32(static_cast<int>(tint.Rest(255)));
    for (; i + 4 <= count; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Detail::GreyOver(s, d, rest, level));
    }
  }
  const __m128i full = _mm_set1_epi32(256);
  const __m128i one = _mm_set1_epi16(1);
  const __m128i colourAlpha = _mm_set1_epi32(static_cast<int>(tint.colourAlpha));
  // At full tint alpha an opaque source pixel takes nothing of the destination.
  const __m128i opaqueAlpha = _mm_set1_epi32(tint.colourAlpha == 255 ? 255 : 256);
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    // colour alpha × alpha / 255, exact for products up to 65535.
    const __m128i product = _mm_mullo_epi16(alpha, colourAlpha);
    const __m128i share = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), one), 8);
    const __m128i rest = _mm_andnot_si128(_mm_cmpeq_epi32(alpha, opaqueAlpha), _mm_sub_epi32(full, share));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Detail::GreyOver(s, d, rest, level));
  }
#else
  static_cast<void>(opaque);
#endif
  for (; i < count; ++i) out[i] = tint(source[i], out[i]);
}

}  // namespace Lumo::PixelRows
