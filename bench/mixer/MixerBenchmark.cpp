// The software mixer mixing 32 playing voices into one second of 44.1 kHz stereo, as the
// sound device pulls it (1024 frames at a time); against SDL's own mixing of 32 streams of
// the same length in one run. Prints our time divided by SDL's, and the share of one core
// each second of sound costs. A third run changes every voice's volume before each pull, so
// that a sixth of what it mixes glides from one level to the next: more changes than fades
// and sliders ever make.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/audio/mixer/SoundMixer.h"

namespace {

constexpr int kVoices = 32;
constexpr uint32_t kOutputRate = 44100;
constexpr uint32_t kChunkFrames = 1024;

// Two seconds of noise at a quarter of full scale, so the sum of 32 seldom clips.
std::vector<int16_t> Noise(size_t samples, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> value(-8192, 8191);
  std::vector<int16_t> out(samples);
  for (int16_t& sample : out) sample = static_cast<int16_t>(value(generator));
  return out;
}

// 32 looping stereo voices of the given rate at assorted volumes and pans, the volumes changed
// before every pull when asked.
void OursMixing(benchmark::State& state, uint32_t sourceRate, bool changing) {
  auto mixer = Lumo::SoundMixer::Create(kOutputRate);
  std::vector<std::unique_ptr<Lumo::SoundBuffer>> voices;
  for (int v = 0; v < kVoices; ++v) {
    const std::vector<int16_t> samples = Noise(2 * size_t{sourceRate} * 2, v);
    const auto bytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    auto buffer = mixer->CreateBuffer({{2, sourceRate, 16}, bytes});
    Lumo::SoundBufferLock lock = buffer->Lock(0, bytes);
    std::memcpy(lock.Part1(), samples.data(), bytes);
    buffer->Unlock(lock);
    buffer->SetVolume(-50 * v);
    buffer->SetPan(300 * (v - kVoices / 2));
    buffer->Play(true);
    voices.push_back(std::move(buffer));
  }
  std::vector<float> out(2 * kChunkFrames);
  int32_t change = 0;
  for (auto _ : state) {
    for (uint32_t done = 0; done < kOutputRate; done += kChunkFrames) {
      if (changing) {
        change = change == 0 ? -300 : 0;
        for (int v = 0; v < kVoices; ++v) voices[v]->SetVolume(-50 * v + change);
      }
      mixer->Render(out.data(), std::min(kChunkFrames, kOutputRate - done));
      benchmark::DoNotOptimize(out.data());
    }
  }
}

// SDL_MixAudioFormat adds 32 same-rate 16-bit stereo streams at assorted volumes, with
// clipping: the summing part of the work, without resampling or pans.
void SdlMixing(benchmark::State& state) {
  std::vector<std::vector<int16_t>> sources;
  for (int v = 0; v < kVoices; ++v) sources.push_back(Noise(2 * size_t{kOutputRate} * 2, v));
  std::vector<int16_t> out(2 * kChunkFrames);
  for (auto _ : state) {
    for (uint32_t done = 0; done < kOutputRate; done += kChunkFrames) {
      const uint32_t frames = std::min(kChunkFrames, kOutputRate - done);
      std::memset(out.data(), 0, out.size() * sizeof(int16_t));
      for (int v = 0; v < kVoices; ++v) {
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                           reinterpret_cast<const Uint8*>(sources[v].data() + 2 * size_t{done}), AUDIO_S16SYS,
                           frames * 4, SDL_MIX_MAXVOLUME - v);
      }
      benchmark::DoNotOptimize(out.data());
    }
  }
}

// Keeps each run's CPU time per iteration beside the console output.

}  // namespace

int main(int argc, char** argv) {
  const std::string sameRate = "ours/32 voices 44.1 kHz";
  const std::string resampled = "ours/32 voices 22.05 kHz resampled";
  const std::string changing = "ours/32 voices 44.1 kHz, volumes changing";
  const std::string sdl = "sdl/32 voices 44.1 kHz";
  benchmark::RegisterBenchmark(sameRate.c_str(), OursMixing, kOutputRate, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(resampled.c_str(), OursMixing, kOutputRate / 2, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(changing.c_str(), OursMixing, kOutputRate, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(sdl.c_str(), SdlMixing)->Unit(benchmark::kMillisecond);

  LumoBench::Initialize(argc, argv);
  LumoBench::RatioReporter reporter(LumoBench::TimeBase::kCpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTimeBase();
  std::printf("share of one core per second of sound (the aim: below 1 %%):\n");
  for (const std::string& name : {sameRate, resampled, changing, sdl}) {
    if (const auto seconds = reporter.Seconds(name)) {
      std::printf("  %-40s %.2f %%\n", name.c_str(), *seconds * 100);
    } else {
      std::printf("  %-40s none: failed or did not run\n", name.c_str());
    }
  }
  std::printf("ours / SDL at 44.1 kHz (below 1 is faster than SDL):\n");
  reporter.PrintRatio("32 voices", sameRate, sdl);
  benchmark::Shutdown();
  return 0;
}
