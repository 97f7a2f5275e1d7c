#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "ManualClock.h"
#include "OggVorbisEncoder.h"
#include "SoundLibTestSupport.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundSystem.h"
#include "engine/audio/WaveOggFile.h"

namespace {

using Sound::Sound_t;
using Sound::SoundSystem;

constexpr uint32_t kStereoSegmentFrames = SoundSystem::kStreamSegmentBytes / 4;  // one second at 22050 Hz
constexpr uint32_t kRenderPiece = kStereoSegmentFrames / 9;
constexpr uint32_t kRingFrames = SoundSystem::kStreamSegments * kStereoSegmentFrames;

// Twelve seconds of stereo, longer than the eight-second ring: a sweep on the left and a
// steady tone on the right, so a segment played from the wrong place would show.
const std::string& LongOgg() {
  static const std::string ogg = [] {
    const int frames = 12 * kLibraryRate;
    std::vector<int16_t> samples(2 * static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / kLibraryRate;
      samples[2 * static_cast<size_t>(i)] =
          static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * (200 + 40 * t) * t));
      samples[2 * static_cast<size_t>(i) + 1] = static_cast<int16_t>(9000 * std::sin(2 * std::numbers::pi * 330 * t));
    }
    return EncodeOggVorbis(samples, 2, kLibraryRate);
  }();
  return ogg;
}

// The whole decoded stream, as the reference the ring must reproduce.
std::vector<int16_t> Decoded(const std::string& ogg) {
  Sound::WaveOggFile_t decoder;
  decoder.OpenMemory(ogg.data(), static_cast<uint32_t>(ogg.size()));
  std::vector<int16_t> pcm;
  std::vector<int16_t> block(8192);
  for (;;) {
    uint32_t count = 0;
    decoder.Read(block.data(), static_cast<uint32_t>(block.size() * 2), &count);
    if (count == 0) break;
    pcm.insert(pcm.end(), block.begin(), block.begin() + count / 2);
  }
  return pcm;
}

class StreamingSoundTest : public ::testing::Test {
 protected:
  void SetUp() override { system_.Start(2, kLibraryRate, 16); }

  Sound_t& Stream(const std::string& text, const std::string& bytes, int kind) {
    files_.push_back(NewMemoryFileDescr(bytes.data(), static_cast<uint32_t>(bytes.size()), true));
    description_ = std::make_unique<Sound::SoundDescr_t>();
    auto textFile = NewMemoryFileDescr(text.data(), static_cast<uint32_t>(text.size()), false);
    description_->Load(textFile.get());
    description_->waveKind = kind;
    Sound_t* sound = system_.CreateStreamedSound(*description_, files_.back().get());
    EXPECT_NE(sound, nullptr);
    sound->SetEndCallback([this](int) { ++ended_; });
    system_.PlaySound(sound->Id(), 0);
    return *sound;
  }

  // Renders in pieces that divide a segment, and after each waits until the worker has
  // answered a segment end passed on the way: it resets the event under the system's
  // lock, and the next call that takes the lock waits for the refill to be done. So the
  // worker finds the play cursor right on the segment end, as it would behind a device
  // that pulls small blocks.
  std::vector<float> Render(const Sound_t& sound, uint32_t frames) {
    std::vector<float> heard;
    while (frames > 0) {
      const uint32_t piece = std::min(frames, kRenderPiece);
      const std::vector<float> part = ::Render(*mixer_, piece);
      heard.insert(heard.end(), part.begin(), part.end());
      frames -= piece;
      while (sound.NotifyEvent()->IsSet()) std::this_thread::yield();
      system_.IsSoundPlaying(sound.Id());
    }
    return heard;
  }

  // Declared before the system, which closes them through their waves.
  std::vector<std::unique_ptr<FileDescr_t>> files_;
  std::unique_ptr<Sound::SoundDescr_t> description_;
  std::shared_ptr<Lumo::SoundMixer> mixer_ = Lumo::SoundMixer::Create(kLibraryRate);
  std::atomic<int> ended_{0};
  ManualClock clock_;
  SoundSystem system_{clock_, mixer_};
};

// Where a stream that does not loop stops: the first segment end at or after its data.
uint32_t StopFrame(size_t dataFrames) {
  return static_cast<uint32_t>((dataFrames + kStereoSegmentFrames - 1) / kStereoSegmentFrames * kStereoSegmentFrames);
}

TEST_F(StreamingSoundTest, ALongOggPlaysWholeThroughTheRingAndStopsAfterIt) {
  const std::vector<int16_t> pcm = Decoded(LongOgg());
  const size_t frames = pcm.size() / 2;
  ASSERT_GT(frames, kRingFrames + kStereoSegmentFrames);
  Sound_t& stream = Stream("Group=Music\r\nIsStreamed=1\r\n", LongOgg(), Sound::kWaveOgg);

  const uint32_t stop = StopFrame(frames);
  const std::vector<float> heard = Render(stream, stop - 1);
  for (size_t i = 0; i < stop - 1; ++i) {
    const float left = i < frames ? pcm[2 * i] / 32768.0f : 0.0f;
    const float right = i < frames ? pcm[2 * i + 1] / 32768.0f : 0.0f;
    ASSERT_EQ(heard[2 * i], left) << "frame " << i;
    ASSERT_EQ(heard[2 * i + 1], right) << "frame " << i;
  }
  EXPECT_TRUE(system_.IsSoundPlaying(stream.Id()));
  EXPECT_EQ(ended_, 0);

  Render(stream, 1);
  EXPECT_FALSE(system_.IsSoundPlaying(stream.Id()));
  EXPECT_TRUE(stream.IsStopped());
  EXPECT_EQ(ended_, 1);
}

TEST_F(StreamingSoundTest, AnOggThatClaimsMoreThanItHoldsStopsAfterWhatItHolds) {
  std::string lying = LongOgg();
  const size_t encodedFrames = Decoded(lying).size() / 2;
  SetLastGranule(lying, static_cast<int64_t>(encodedFrames) * 100);
  // Without its true end the last block is not trimmed: a little more comes out than was
  // encoded, far less than claimed.
  const size_t heldFrames = Decoded(lying).size() / 2;
  {
    Sound::WaveOggFile_t check;
    check.OpenMemory(lying.data(), static_cast<uint32_t>(lying.size()));
    ASSERT_GT(check.DataSize(), heldFrames * 4 * 50);
  }
  Sound_t& stream = Stream("Group=Music\r\nIsStreamed=1\r\n", lying, Sound::kWaveOgg);
  Render(stream, StopFrame(heldFrames) - 1);
  EXPECT_TRUE(system_.IsSoundPlaying(stream.Id()));
  Render(stream, 1);
  EXPECT_FALSE(system_.IsSoundPlaying(stream.Id()));
  EXPECT_EQ(ended_, 1);
}

TEST_F(StreamingSoundTest, AWaveShorterThanTheRingPlaysThenSilenceToTheSegmentEnd) {
  // Mono: a segment of 88,200 bytes holds two seconds.
  const std::vector<int16_t> samples = Ramp(30000, -15000, 1);
  Sound_t& stream = Stream("Group=Effect\r\nIsStreamed=1\r\n", Wave16(samples, 1), Sound::kWaveWav);
  const uint32_t segmentFrames = SoundSystem::kStreamSegmentBytes / 2;
  const std::vector<float> heard = Render(stream, segmentFrames - 1);
  for (size_t i = 0; i < segmentFrames - 1; ++i) {
    ASSERT_EQ(heard[2 * i], i < samples.size() ? samples[i] / 32768.0f : 0.0f) << i;
  }
  EXPECT_TRUE(system_.IsSoundPlaying(stream.Id()));
  Render(stream, 1);
  EXPECT_FALSE(system_.IsSoundPlaying(stream.Id()));
  EXPECT_EQ(ended_, 1);
}

TEST_F(StreamingSoundTest, ALoopingStreamRewindsItsWaveAsOftenAsASegmentNeeds) {
  const std::vector<int16_t> samples = SineSamples(500, 0.3, 6615, kLibraryRate, 2);  // 0.3 s
  Sound_t& stream = Stream("Group=Music\r\nIsStreamed=1\r\nIsLoop=1\r\n", Wave16(samples, 2), Sound::kWaveWav);
  const uint32_t frames = kRingFrames + 3 * kStereoSegmentFrames;
  const std::vector<float> heard = Render(stream, frames);
  const size_t waveFrames = samples.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    ASSERT_EQ(heard[2 * i], samples[2 * (i % waveFrames)] / 32768.0f) << i;
  }
  EXPECT_TRUE(system_.IsSoundPlaying(stream.Id()));
  EXPECT_EQ(ended_, 0);
}

}  // namespace
