#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "MusicTestSupport.h"
#include "OggVorbisEncoder.h"
#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "ThreadSleeps.h"
#include "engine/audio/mixer/MusicSystem.h"

namespace {

using Lumo::MusicActivity;
using Lumo::MusicSample;
using Lumo::MusicStream;
using Lumo::MusicSystem;
using Lumo::SoundMixer;

constexpr int kRate = 44100;
// A stream's ring holds a second in four segments; the feeder hears of each the mixer passes.
constexpr uint64_t kRingSegments = 4;

class MusicStreamTest : public ::testing::Test {
 protected:
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    folder_.Write(name, bytes);
    return folder_ / name;
  }

  // The left channel of the next frames of the mix.
  std::vector<float> RenderLeft(uint32_t frames) {
    const std::vector<float> stereo = Render(*mixer_, frames);
    std::vector<float> left(frames);
    for (uint32_t i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
  }

  // Waits until the feeder has written over every segment of the stream's ring that the mixer
  // passed, which leaves more than the ring less one segment ahead of the mixer: the mixer
  // passes no further segment without news of it. True then; false once the feeder sleeps in
  // its wait for that news with less ahead, the news of a segment lost.
  bool AwaitTheFeeder(MusicStream& stream, uint64_t ringBytes) {
    for (;;) {
      // Looked at first: while the test waits the mixer plays nothing, so what is ahead only grows.
      const std::optional<Lumo::Testing::FutexWait> wait = Lumo::Testing::FutexWaitOf(feeder_);
      if (stream.BufferedBytes() > ringBytes - ringBytes / kRingSegments) return true;
      if (wait && wait->timed) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  TempFolder folder_;
  std::shared_ptr<SoundMixer> mixer_ = SoundMixer::Create(kRate);
  const std::set<std::string> threadsBefore_ = Lumo::Testing::ThreadsBeforeAStart();
  std::unique_ptr<MusicSystem> music_ = MusicSystem::Create(mixer_);
  const std::string feeder_ = Lumo::Testing::ThreadStartedSince(threadsBefore_);
};

TEST_F(MusicStreamTest, ALoopingStreamAskedAfterEveryRenderPlaysOnWithoutAGapWakingTheFeederFourTimesASecond) {
  const int frames = kRate * 3 / 2;  // half as long again as the ring
  const std::vector<int16_t> ramp = Ramp(frames);
  auto stream = music_->OpenFile(WriteFile("ramp.wav", WaveFile16(1, kRate, ramp)));
  ASSERT_TRUE(stream);
  stream->SetLooping(true);
  const uint64_t wakesBefore = music_->FeederWakes();
  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(stream->Play(true));
  const uint64_t ringBytes = stream->BufferedBytes();  // the whole ring, written as it starts

  constexpr uint32_t kChunk = kRate / 100;
  int wrong = 0;
  int firstWrong = -1;
  int played = 0;
  for (; played < frames * 2 + kRate / 5; played += kChunk) {
    ASSERT_TRUE(AwaitTheFeeder(*stream, ringBytes)) << "the feeder sleeps with " << stream->BufferedBytes() << " of "
                                                    << ringBytes << " bytes ahead of the mixer at frame " << played;
    const std::vector<float> left = RenderLeft(kChunk);
    // The game asks after every frame whether its song still plays: the asking takes
    // nothing from the feeder, which still writes over the segment just passed.
    ASSERT_EQ(stream->Activity(), MusicActivity::kPlaying);
    for (uint32_t i = 0; i < kChunk; ++i) {
      if (left[i] == MixedSample(ramp[(played + i) % frames])) continue;
      if (wrong++ == 0) firstWrong = played + static_cast<int>(i);
    }
  }
  EXPECT_EQ(wrong, 0) << "first wrong frame " << firstWrong;
  EXPECT_EQ(stream->Activity(), MusicActivity::kPlaying);

  // Woken as the stream starts and as its first frame plays, the feeder then wakes once a
  // quarter second of sound; besides, it looks by itself every half second the test takes,
  // however slowly a loaded machine runs it.
  const uint64_t quarterSeconds = played / (kRate / 4);
  const auto took = std::chrono::steady_clock::now() - began;
  const uint64_t ownLooks = 1 + static_cast<uint64_t>(took / std::chrono::milliseconds(500));
  EXPECT_LE(music_->FeederWakes() - wakesBefore, 2 + quarterSeconds + ownLooks);
}

TEST_F(MusicStreamTest, AShortOggPlayedOnceEndsReportsStoppedAndStartsOverWhenPlayedAgain) {
  const int frames = kRate / 4;
  const std::string ogg = EncodeOggVorbis(SineSamples(1000, 0.5, frames, kRate, 1), 1, kRate);
  auto stream = music_->OpenFile(WriteFile("short.ogg", ogg));
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Activity(), MusicActivity::kStopped);  // opened, not started
  ASSERT_TRUE(stream->Play(false));

  constexpr uint32_t kChunk = 441;
  std::vector<float> heard;
  while (stream->Activity() == MusicActivity::kPlaying && heard.size() < size_t{kRate} * 2) {
    const std::vector<float> left = RenderLeft(kChunk);
    heard.insert(heard.end(), left.begin(), left.end());
  }
  EXPECT_EQ(stream->Activity(), MusicActivity::kStopped);
  // It stopped within the chunk that played its last sample.
  EXPECT_GE(heard.size(), size_t{frames});
  EXPECT_LT(heard.size(), size_t{frames} + kChunk);
  const std::vector<float> sine(heard.begin() + kRate / 100, heard.begin() + kRate / 5);
  double sum = 0;
  for (const float value : sine) sum += double{value} * value;
  EXPECT_NEAR(std::sqrt(sum / sine.size()), 0.5 / std::sqrt(2.0), 0.02);
  for (size_t i = frames + kRate / 100; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0.0f) << i;
  for (const float value : RenderLeft(kRate / 10)) ASSERT_EQ(value, 0.0f);

  ASSERT_TRUE(stream->Play(false));
  EXPECT_EQ(stream->Activity(), MusicActivity::kPlaying);
  const std::vector<float> again = RenderLeft(kRate / 10);
  EXPECT_GT(std::abs(*std::max_element(again.begin(), again.end())), 0.3f);
}

TEST_F(MusicStreamTest, PauseStopPlayOnRestartAndPositionAgreeWithTheSamples) {
  const std::vector<int16_t> ramp = Ramp(kRate / 2);
  auto stream = music_->OpenFile(WriteFile("ramp.wav", WaveFile16(1, kRate, ramp)));
  ASSERT_TRUE(stream);
  stream->SetLooping(true);
  ASSERT_TRUE(stream->Play(false));
  EXPECT_EQ(RenderLeft(100)[0], MixedSample(ramp[0]));

  // What a stop leaves to fade out of the mix has passed once this many frames have.
  const uint32_t faded = mixer_->ReleaseFrames();
  stream->Pause();
  EXPECT_EQ(stream->Activity(), MusicActivity::kPaused);
  EXPECT_EQ(RenderLeft(faded + 50)[faded], 0.0f);
  ASSERT_TRUE(stream->Play(false));
  EXPECT_EQ(RenderLeft(100)[0], MixedSample(ramp[100]));

  // Played again before the mixer went on, it goes on without its fade-out.
  stream->Stop();
  EXPECT_EQ(stream->Activity(), MusicActivity::kStopped);
  ASSERT_TRUE(stream->Play(false));
  EXPECT_EQ(RenderLeft(10)[0], MixedSample(ramp[200]));

  ASSERT_TRUE(stream->Play(true));
  EXPECT_EQ(RenderLeft(faded + 1)[faded], MixedSample(ramp[faded]));

  ASSERT_TRUE(stream->SetPosition(2 * 5000));  // bytes of 16-bit mono
  EXPECT_EQ(stream->Activity(), MusicActivity::kPlaying);
  EXPECT_EQ(RenderLeft(faded + 1)[faded], MixedSample(ramp[5000 + faded]));
  EXPECT_FALSE(stream->SetPosition(2 * ramp.size() + 2));
}

TEST_F(MusicStreamTest, VolumesAreLinearPercentagesTimesTheGlobalVolume) {
  // A constant sample of half the full scale.
  auto stream = music_->OpenFile(WriteFile("dc.wav", WaveFile16(1, kRate, std::vector<int16_t>(kRate / 10, 16384))));
  ASSERT_TRUE(stream);
  stream->SetLooping(true);
  ASSERT_TRUE(stream->Play(true));
  const struct {
    const char* name;
    int stream;
    int global;
    double level;
  } cases[] = {
      {"full", 100, 100, 0.5},
      {"half the stream", 50, 100, 0.25},
      {"half the global", 100, 50, 0.25},
      {"both halved", 50, 50, 0.125},
      {"silent stream", 0, 100, 0.0},
      {"silent global", 100, 0, 0.0},
      {"above full is full", 150, 100, 0.5},
  };
  for (const auto& c : cases) {
    stream->SetVolume(c.stream);
    music_->SetGlobalVolume(c.global);
    // Hundredths of a decibel hold the level to within 0.06 %.
    EXPECT_NEAR(SettledFrame(*mixer_)[0], c.level, c.level * 0.001) << c.name;
  }
}

TEST_F(MusicStreamTest, ASampleWithALoopStartPlaysItsIntroOnceThenLoopsTheRest) {
  std::vector<int16_t> samples(150, 1000);
  std::fill(samples.begin() + 100, samples.end(), -2000);
  const std::string bytes = Pcm16Bytes(samples);
  MusicSample sample{{1, kRate, 16}, std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end()), 100};
  auto stream = music_->OpenSample(sample);
  ASSERT_TRUE(stream);
  stream->SetLooping(true);
  ASSERT_TRUE(stream->Play(true));
  const std::vector<float> left = RenderLeft(400);
  for (int i = 0; i < 400; ++i) {
    ASSERT_EQ(left[i], MixedSample(i < 100 ? 1000 : -2000)) << i;
  }
}

TEST_F(MusicStreamTest, FilesWithoutAPlayableStreamDoNotOpen) {
  const std::string ogg = EncodeOggVorbis(SineSamples(440, 0.5, 4410, kRate, 1), 1, kRate);
  const std::string pcm = Pcm16Bytes(std::vector<int16_t>(100, 5));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"mp3", "ID3\x03" + std::string(60, '\0') + "\xFF\xFB\x90\x00" + std::string(400, '\x11')},
      {"tracker module", "Extended Module: tune" + std::string(300, '\0')},
      {"random bytes", RandomBytes(2000, 7)},
      {"truncated ogg", ogg.substr(0, 60)},
      {"float wave", Riff(Chunk("fmt ", Le16(3) + PcmFormat(1, kRate, 32).substr(2)) + Chunk("data", pcm))},
      {"three channels", Riff(Chunk("fmt ", PcmFormat(3, kRate, 16)) + Chunk("data", pcm))},
      {"data before format", Riff(Chunk("data", pcm) + Chunk("fmt ", PcmFormat(1, kRate, 16)))},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(music_->OpenFile(WriteFile("file", c.bytes)), nullptr) << c.name;
    EXPECT_FALSE(Lumo::DecodeMusicFile(folder_ / "file")) << c.name;
  }
  EXPECT_EQ(music_->OpenFile(folder_ / "missing.ogg"), nullptr);
  EXPECT_EQ(MusicSystem::Create(nullptr), nullptr);
}

TEST_F(MusicStreamTest, DecodingWholeKeepsEveryFrameAndBelievesASizeOnlyAsFarAsTheFileGoes) {
  const auto ogg =
      Lumo::DecodeMusicFile(WriteFile("tone.ogg", EncodeOggVorbis(SineSamples(440, 0.5, 12345, 22050, 2), 2, 22050)));
  ASSERT_TRUE(ogg);
  EXPECT_EQ(ogg->format.channels, 2);
  EXPECT_EQ(ogg->format.samplesPerSecond, 22050u);
  EXPECT_EQ(ogg->format.bitsPerSample, 16);
  EXPECT_EQ(ogg->bytes->size(), 12345u * 4);

  // An extensible header; a "data" chunk that claims more than the file holds; an odd
  // chunk before it with its pad byte.
  const std::string extensible = Le16(0xFFFE) + PcmFormat(2, 8000, 8).substr(2) + Le16(22) + Le16(8) + Le32(3) +
                                 Le16(1) + std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  const std::string liar = Riff(Chunk("fmt ", extensible) + Chunk("LIST", "odd") + "data" + Le32(1000) + "abcdefg");
  const auto wave = Lumo::DecodeMusicFile(WriteFile("liar.wav", liar));
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->format.bitsPerSample, 8);
  EXPECT_EQ(std::string(wave->bytes->begin(), wave->bytes->end()), "abcdef");  // whole frames only
}

}  // namespace
