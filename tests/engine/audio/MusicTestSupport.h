#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RiffBytes.h"

// 16-bit samples as little-endian bytes.
inline std::string Pcm16Bytes(const std::vector<int16_t>& samples) {
  std::string bytes;
  for (const int16_t sample : samples) bytes += Le16(static_cast<uint16_t>(sample));
  return bytes;
}

// A plain RIFF WAVE file of 16-bit PCM.
inline std::string WaveFile16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
  return Riff(Chunk("fmt ", PcmFormat(channels, rate, 16)) + Chunk("data", Pcm16Bytes(samples)));
}

// Mono frames that tell their position: the value repeats only every 30000 frames.
inline std::vector<int16_t> Ramp(int frames) {
  std::vector<int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(i % 30000 - 15000);
  return samples;
}

// What the mixer makes of a 16-bit sample played at full level.
inline float MixedSample(int16_t sample) { return sample * (1.0f / 32768.0f); }
