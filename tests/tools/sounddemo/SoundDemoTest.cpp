#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "MusicTestSupport.h"
#include "OggVorbisEncoder.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace {

constexpr int kRate = 44100;
constexpr double kMusicTone = 440;
constexpr double kEffectTone = 2000;
constexpr int kWindow = kRate / 10;  // both tones fit a whole number of times

// Runs the demo in `folder` with SDL's "disk" audio driver writing to `output`; its exit code.
int RunDemo(const TempFolder& folder, const std::string& output) {
  return RunProgram(SOUND_DEMO_PROGRAM, {folder / "music.ogg", folder / "effect", "1.5"},
                    {.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + output}});
}

// The amplitude of a tone in a window of one channel of interleaved stereo.
double Amplitude(const std::vector<float>& stereo, size_t firstFrame, double frequency) {
  std::complex<double> sum;
  for (int i = 0; i < kWindow; ++i) {
    const double phase = 2 * std::numbers::pi * frequency * i / kRate;
    sum += double{stereo[2 * (firstFrame + i)]} * std::polar(1.0, -phase);
  }
  return 2 * std::abs(sum) / kWindow;
}

// Runs the demo over the folder's "music.ogg" and "effect": the output has stretches where
// both tones sound and stretches of the music alone.
void ExpectMusicAndEffectTogether(const TempFolder& folder) {
  const std::string output = folder / "out.raw";
  ASSERT_EQ(RunDemo(folder, output), 0);

  // The disk driver writes the mix as the device takes it: 32-bit float stereo.
  const std::string raw = folder.Read("out.raw");
  std::vector<float> stereo(raw.size() / sizeof(float));
  std::memcpy(stereo.data(), raw.data(), stereo.size() * sizeof(float));
  ASSERT_GE(stereo.size(), size_t{2} * kRate);
  for (const float value : stereo) ASSERT_TRUE(std::isfinite(value) && std::abs(value) <= 1.0f);

  int together = 0;
  int musicAlone = 0;
  for (size_t first = 0; first + kWindow <= stereo.size() / 2; first += kWindow) {
    const double music = Amplitude(stereo, first, kMusicTone);
    const double effect = Amplitude(stereo, first, kEffectTone);
    if (music > 0.25 && effect > 0.25) ++together;
    if (music > 0.25 && effect < 0.01) ++musicAlone;
  }
  EXPECT_GE(together, 2);
  EXPECT_GE(musicAlone, 2);
}

// The effect as a ".wav" file and as an ".ogg" file, the kind every cue of the game is.
TEST(SoundDemoTest, TheOutputHoldsTheMusicAndTheSoundEffectTogether) {
  const std::vector<int16_t> effect = SineSamples(kEffectTone, 0.3, kRate * 2 / 5, kRate, 1);
  for (const std::string kind : {"wav", "ogg"}) {
    SCOPED_TRACE(kind);
    TempFolder folder;
    folder.Write("music.ogg", EncodeOggVorbis(SineSamples(kMusicTone, 0.3, kRate, kRate, 2), 2, kRate));
    folder.Write("effect." + kind, kind == "wav" ? WaveFile16(1, kRate, effect) : EncodeOggVorbis(effect, 1, kRate));
    ExpectMusicAndEffectTogether(folder);
  }
}

}  // namespace
