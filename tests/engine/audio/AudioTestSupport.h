#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/SoundErrors.h"
#include "lib/Stg.h"

// The code of the sound error an operation raises; 0 when it raises none.
inline uint32_t SoundErrorCodeOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const errSnd_e& error) {
    return error.code;
  }
  return 0;
}

// A root storage released at the end of the test.
struct ReleasedStg {
  explicit ReleasedStg(Stg_t* opened) : stg(opened) {}
  ~ReleasedStg() {
    if (stg) stg->Release();
  }
  ReleasedStg(const ReleasedStg&) = delete;
  ReleasedStg& operator=(const ReleasedStg&) = delete;
  Stg_t* get() const { return stg; }
  Stg_t* operator->() const { return stg; }
  Stg_t* stg;
};

// Interleaved 16-bit samples of a sine on every channel.
inline std::vector<int16_t> SineSamples(double frequency, double amplitude, int frames, int rate, int channels) {
  std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    const double value = amplitude * 32767 * std::sin(2 * std::numbers::pi * frequency * i / rate);
    for (int c = 0; c < channels; ++c)
      samples[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(std::lround(value));
  }
  return samples;
}

inline std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}
