#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RiffBytes.h"
#include "SoundTestSupport.h"
#include "StallWatch.h"
#include "engine/audio/SoundDescr.h"
#include "lib/FileDescr.h"
#include "engine/audio/mixer/SoundMixer.h"

// The sound library's output rate; the test waves use it too, so the mixer copies their
// samples one for one and the heard values can be compared exactly.
constexpr uint32_t kLibraryRate = 22050;

// A RIFF WAVE file of 16-bit samples, written by hand.
inline std::string Wave16(const std::vector<int16_t>& interleaved, uint16_t channels, uint32_t rate = kLibraryRate) {
  const std::string data(reinterpret_cast<const char*>(interleaved.data()), interleaved.size() * sizeof(int16_t));
  return Riff(Chunk("fmt ", PcmFormat(channels, rate, 16)) + Chunk("data", data));
}

// A mono wave of one value throughout: the level heard shows the device volume directly.
inline std::string ConstantWave(int16_t value, int frames) {
  return Wave16(std::vector<int16_t>(static_cast<size_t>(frames), value), 1);
}

inline std::vector<int16_t> Ramp(int frames, int first, int step) {
  std::vector<int16_t> samples(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = static_cast<int16_t>(first + i * step);
  return samples;
}

// A description read from its text, holding the given WAV file as its loaded data.
inline std::unique_ptr<Sound::SoundDescr_t> DescriptionWithWave(const std::string& text, const std::string& wav) {
  auto description = std::make_unique<Sound::SoundDescr_t>();
  auto textFile = NewMemoryFileDescr(text.data(), static_cast<uint32_t>(text.size()), false);
  description->Load(textFile.get());
  auto waveFile = NewMemoryFileDescr(wav.data(), static_cast<uint32_t>(wav.size()), false);
  description->ReadWaveFile(waveFile.get());
  description->waveKind = Sound::kWaveWav;
  return description;
}

// The device volume, in hundredths of a decibel, at which a constant wave of that value
// is heard once the last change of gain has glided in and what a stop left to fade out of the
// mix has faded; -10000 for silence.
inline int HeardVolume(Lumo::SoundMixer& mixer, int16_t value) {
  const float heard = SettledFrame(mixer)[0];
  if (heard == 0.0f) return -10000;
  return static_cast<int>(std::lround(2000.0 * std::log10(heard * 32768.0 / value)));
}

// Polls until the condition holds, while the other threads (the library's worker) run; whether
// it came to hold. A worker that only waits stalls it, a failure of its own.
template <typename Condition>
bool WaitUntil(Condition condition) {
  Lumo::Testing::StallWatch watch("the condition the test waits for", "the other threads' runs", [] {
    return Lumo::Testing::ThreadsActivity(Lumo::Testing::OtherThreadsOfTheProcess());
  });
  const bool held = Lumo::Testing::WaitWhileAdvancing(watch, condition, std::chrono::milliseconds(1));
  EXPECT_TRUE(held) << watch.Stalled();
  return held;
}
