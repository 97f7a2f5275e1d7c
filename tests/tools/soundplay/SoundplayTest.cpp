#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "OggVorbisEncoder.h"
#include "RiffBytes.h"
#include "RunProgram.h"
#include "TempFolder.h"

namespace {

// The sound library's output rate: the disk driver's file holds stereo frames at this rate.
constexpr int kRate = 22050;

// Runs soundplay with SDL's disk audio driver writing what the device plays into a file;
// the exit code.
int RunSoundplay(const std::vector<std::string>& arguments, const std::string& outputFile) {
  return RunProgram(LUMO_SOUNDPLAY, arguments,
                    {.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + outputFile}});
}

// Half a second of a 441 Hz cosine at half scale: no sample of it is 0, so the written
// output is silent exactly outside it.
std::vector<int16_t> Chime() {
  std::vector<int16_t> samples(kRate / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(std::lround(0.5 * 32767 * std::cos(2 * std::numbers::pi * 441 * i / kRate)));
  }
  return samples;
}

TEST(SoundplayTest, ADescriptionIsHeardWholeThroughTheAudioDeviceAndNothingAfter) {
  const std::vector<int16_t> chime = Chime();
  const std::string data(reinterpret_cast<const char*>(chime.data()), chime.size() * 2);
  TempFolder folder;
  folder.Write("sounds/chime.wav", Riff(Chunk("fmt ", PcmFormat(1, kRate, 16)) + Chunk("data", data)));
  folder.Write("sounddescr/chime", "Group=Effect\r\nWaveName=chime\r\nDelAfterPlay=1\r\n");
  folder.Write("sounddescr/chimestream", "Group=Music\r\nWaveName=chime\r\nIsStreamed=1\r\n");

  for (const char* name : {"chime", "chimestream"}) {
    SCOPED_TRACE(name);
    const std::string output = folder / (std::string(name) + ".raw");
    ASSERT_EQ(RunSoundplay({folder / "sounddescr", folder / "sounds", name}, output), 0);

    // The device writes what it plays: 32-bit float stereo at the library's rate.
    const std::string written = folder.Read(std::string(name) + ".raw");
    std::vector<float> stereo(written.size() / sizeof(float));
    std::memcpy(stereo.data(), written.data(), stereo.size() * sizeof(float));
    size_t first = stereo.size();
    size_t last = 0;
    for (size_t i = 0; i < stereo.size(); ++i) {
      if (stereo[i] == 0.0f) continue;
      first = std::min(first, i);
      last = i;
    }
    ASSERT_LT(first, stereo.size()) << "only silence was written";
    ASSERT_EQ(first % 2, 0u);
    EXPECT_EQ((last - first) / 2 + 1, chime.size());
    for (size_t i = 0; i < chime.size() && first + 2 * i + 1 < stereo.size(); ++i) {
      ASSERT_EQ(stereo[first + 2 * i], chime[i] / 32768.0f) << i;
      ASSERT_EQ(stereo[first + 2 * i + 1], chime[i] / 32768.0f) << i;
    }
  }
}

// Stereo float frames from the first to the last that is not silent; 0 for silence only.
size_t SoundingFrames(const std::string& written) {
  std::vector<float> stereo(written.size() / sizeof(float));
  std::memcpy(stereo.data(), written.data(), stereo.size() * sizeof(float));
  const auto sounding = [](float value) { return value != 0.0f; };
  const auto first = std::find_if(stereo.begin(), stereo.end(), sounding);
  if (first == stereo.end()) return 0;
  const auto last = std::find_if(stereo.rbegin(), stereo.rend(), sounding).base();
  return static_cast<size_t>((last - first + 1) / 2);
}

// A cue as the game plays it: the "base" description with the cue's own wave, a 0.45 s Ogg
// Vorbis file at 44.1 kHz, reaches the output whole (resampled to the library's rate) before
// the program ends, and the program's output goes on in silence after it.
TEST(SoundplayTest, AGameCueIsHeardToItsLastSample) {
  constexpr int kCueRate = 44100;
  constexpr int kCueFrames = kCueRate * 45 / 100;
  std::vector<int16_t> cue(kCueFrames);
  for (int i = 0; i < kCueFrames; ++i) {
    cue[i] = static_cast<int16_t>(std::lround(0.5 * 32767 * std::cos(2 * std::numbers::pi * 441 * i / kCueRate)));
  }
  TempFolder folder;
  folder.Write("sounds/flywindow.ogg", EncodeOggVorbis(cue, 1, kCueRate));
  folder.Write("sounddescr/base", "WaveName=MouseDown\r\nGroup=Effect\r\nVolume=0\r\n");
  ASSERT_EQ(RunSoundplay({folder / "sounddescr", folder / "sounds", "base", "flywindow"}, folder / "out.raw"), 0);

  const std::string written = folder.Read("out.raw");
  const size_t expected = kCueFrames / 2;  // 0.45 s at the output's 22.05 kHz
  const size_t heard = SoundingFrames(written);
  EXPECT_GE(heard + 2, expected) << "heard " << heard << " of " << expected << " frames";
  EXPECT_LE(heard, expected + 2);
  EXPECT_GT(written.size() / (2 * sizeof(float)), heard) << "the output ends with the sound's last frame";
}

TEST(SoundplayTest, ADescriptionThatCannotPlayIsReported) {
  TempFolder folder;
  folder.Write("sounddescr/ghost", "Group=Effect\r\nWaveName=nowhere\r\n");
  folder.Write("sounds/readme", "");
  EXPECT_EQ(RunSoundplay({folder / "sounddescr", folder / "sounds", "ghost"}, folder / "out.raw"), 1);
  EXPECT_EQ(RunSoundplay({folder / "sounddescr"}, folder / "out.raw"), 2);
}

}  // namespace
