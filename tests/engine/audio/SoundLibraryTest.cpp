#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "ManualClock.h"
#include "OggVorbisEncoder.h"
#include "SoundLibTestSupport.h"
#include "StgTestSupport.h"
#include "engine/audio/SoundDescr.h"
#include "engine/audio/SoundLibrary.h"
#include "lib/MemStg.h"

namespace {

using namespace std::chrono_literals;

constexpr int16_t kLevel = 16384;  // heard as 0.5 at full volume
constexpr float kHalf = 0.5f;

// The library started over storages in memory, playing into a mixer the test renders, on a
// clock the test moves.
class SoundLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sound::UseMixer(mixer_);
    Sound::UseClock(&clock_);
    Sound::SetWaveStorage(waves_.get());
    Sound::SetDescrStorage(descriptions_.get());
    // The group volumes outlive every shut-down; each test starts from the program's zeros.
    for (int group : {Sound::kGroupDialog, Sound::kGroupEffect, Sound::kGroupMusic}) Sound::SetGroupVolume(group, 0);
    WriteStgText(waves_.get(), "level.wav", ConstantWave(kLevel, 4410));
  }
  void TearDown() override {
    Sound::Shutdown();
    Sound::UseMixer(nullptr);
    Sound::UseClock(nullptr);
    Sound::SetWaveStorage(nullptr);
    Sound::SetDescrStorage(nullptr);
  }

  void Describe(const std::string& name, const std::string& text) { WriteStgText(descriptions_.get(), name, text); }
  int Heard() { return HeardVolume(*mixer_, kLevel); }

  std::shared_ptr<Lumo::SoundMixer> mixer_ = Lumo::SoundMixer::Create(kLibraryRate);
  ManualClock clock_;
  std::unique_ptr<MemStg_t> waves_ = std::make_unique<MemStg_t>(nullptr, "Waves", 0);
  std::unique_ptr<MemStg_t> descriptions_ = std::make_unique<MemStg_t>(nullptr, "Descriptions", 0);
};

TEST(SoundVolumeLawTest, PercentagesBecomeHundredthsOfADecibel) {
  const std::pair<int, int> rows[] = {{-5, -10000}, {0, -10000}, {1, -4000}, {40, -795},
                                      {50, -602},   {85, -141},  {100, 0},   {150, 0}};
  for (const auto& [percent, attenuation] : rows)
    EXPECT_EQ(Sound::VolumeToAttenuation(percent), attenuation) << percent;
}

TEST_F(SoundLibraryTest, NothingHappensBeforeStartUpOrAfterShutDown) {
  Describe("level", "Group=Effect\r\nWaveName=level\r\nIsLoop=1\r\n");
  EXPECT_FALSE(Sound::IsStarted());
  EXPECT_EQ(Sound::PlayNamed("level", 0), 0);
  Sound::StopGroup(Sound::kGroupAllButWorld, 100);
  Sound::StopSound(1, 0, true);
  EXPECT_FALSE(Sound::IsSoundPlaying(1));
  Sound::SetGroupVolume(Sound::kGroupEffect, 100);  // kept for the start
  EXPECT_EQ(Sound::GroupVolume(Sound::kGroupEffect), 100);

  ASSERT_TRUE(Sound::Startup());
  EXPECT_TRUE(Sound::IsStarted());
  const int id = Sound::PlayNamed("LEVEL", 0);  // names in any case
  EXPECT_GT(id, 0);
  EXPECT_TRUE(Sound::IsSoundPlaying(id));
  EXPECT_EQ(Heard(), 0);
  EXPECT_FALSE(Sound::IsSoundPlaying(0));

  Sound::Shutdown();
  EXPECT_FALSE(Sound::IsStarted());
  EXPECT_FALSE(Sound::IsSoundPlaying(id));
  EXPECT_EQ(Sound::PlayNamed("level", 0), 0);
  EXPECT_EQ(Heard(), -10000);
  EXPECT_EQ(Sound::GroupVolume(Sound::kGroupEffect), 100);

  // A second start reads the descriptions again and makes a new system.
  Describe("later", "Group=Effect\r\nWaveName=level\r\n");
  ASSERT_TRUE(Sound::Startup());
  const int later = Sound::PlayNamed("later", 0);
  EXPECT_GT(later, id);
  EXPECT_EQ(Heard(), 0);
}

TEST_F(SoundLibraryTest, ACuePlaysItsWaveSampleForSample) {
  const std::vector<int16_t> ramp = Ramp(2000, -24000, 24);
  WriteStgText(waves_.get(), "ramp.wav", Wave16(ramp, 1));
  Describe("click", "Group=Interf\r\nWaveName=ramp\r\n");
  Describe("base", "Group=Effect\r\nWaveName=level\r\n");
  Describe("lost", "Group=Effect\r\nWaveName=nowhere\r\n");
  Describe("nogroup", "WaveName=level\r\n");
  ASSERT_TRUE(Sound::Startup());
  Sound::SetGroupVolume(Sound::kGroupEffect, 100);

  EXPECT_EQ(Sound::PlayNamed("lost", 0), 0);
  EXPECT_EQ(Sound::PlayNamed("nogroup", 0), 0);
  EXPECT_EQ(Sound::PlayNamed("nobody", 0), 0);
  EXPECT_EQ(Sound::PlayNamed(nullptr, 0), 0);

  const int id = Sound::PlayNamed("click", 0);
  ASSERT_GT(id, 0);
  const std::vector<float> heard = Render(*mixer_, 2100);
  for (size_t i = 0; i < 2100; ++i) {
    ASSERT_EQ(heard[2 * i], i < ramp.size() ? ramp[i] / 32768.0f : 0.0f) << i;
    ASSERT_EQ(heard[2 * i + 1], heard[2 * i]) << i;
  }
  EXPECT_FALSE(Sound::IsSoundPlaying(id));

  // One description serves many waves; an empty wave name leaves it as it is.
  ASSERT_GT(Sound::PlayNamedWithWave("base", "ramp", 0), 0);
  EXPECT_EQ(Render(*mixer_, 1)[0], ramp[0] / 32768.0f);
  Sound::StopGroup(Sound::kGroupEffect, 0);
  ASSERT_GT(Sound::PlayNamedWithWave("base", "", 0), 0);
  // Heard once the stopped one has faded out.
  const uint32_t faded = mixer_->ReleaseFrames();
  EXPECT_EQ(Render(*mixer_, faded + 1)[2 * faded], ramp[faded] / 32768.0f);
}

TEST_F(SoundLibraryTest, GroupVolumesReachTheSoundsOfExactlyThatGroup) {
  Describe("effect", "Group=Effect\r\nWaveName=level\r\nIsLoop=1\r\n");
  Describe("world", "Group=World\r\nWaveName=level\r\nIsLoop=1\r\n");
  Describe("music", "Group=Music\r\nWaveName=level\r\nIsLoop=1\r\nVolume=-100\r\n");
  ASSERT_TRUE(Sound::Startup());

  // Before any volume is set a group plays at the floor.
  int id = Sound::PlayNamed("effect", 0);
  EXPECT_EQ(Heard(), -9000);
  Sound::SetGroupVolume(Sound::kGroupEffect, 50);
  EXPECT_EQ(Heard(), -602);
  Sound::StopSound(id, 0, true);

  // World sounds start from the Effect volume and keep it; only their own code reaches them.
  id = Sound::PlayNamed("world", 0);
  EXPECT_EQ(Heard(), -602);
  Sound::SetGroupVolume(Sound::kGroupEffect, 100);
  EXPECT_EQ(Heard(), -602);
  Sound::SetGroupVolume(Sound::kGroupAllButWorld, 100);
  Sound::SetGroupVolume(Sound::kGroupNone, 100);
  EXPECT_EQ(Heard(), -602);
  Sound::SetGroupVolume(Sound::kGroupWorld, 80);
  EXPECT_EQ(Heard(), -193);
  EXPECT_EQ(Sound::GroupVolume(Sound::kGroupWorld), 0);
  EXPECT_EQ(Sound::GroupVolume(Sound::kGroupInterf), 0);
  EXPECT_EQ(Sound::GroupVolume(Sound::kGroupEffect), 100);
  Sound::StopSound(id, 0, true);

  // The description's volume adds to its group's attenuation.
  Sound::PlayNamed("music", 0);
  EXPECT_EQ(Heard(), -9000);
  Sound::SetGroupVolume(Sound::kGroupMusic, 40);
  EXPECT_EQ(Heard(), -895);
  EXPECT_EQ(Sound::GroupVolume(Sound::kGroupMusic), 40);
}

TEST_F(SoundLibraryTest, FadesTakeOneStepAtEachTickOfTheClock) {
  Describe("effect", "Group=Effect\r\nWaveName=level\r\nIsLoop=1\r\n");
  ASSERT_TRUE(Sound::Startup());
  Sound::SetGroupVolume(Sound::kGroupEffect, 100);

  // Ten steps of (0 + 9000) / 10 up from -9000. The worker's first tick comes at once, so it
  // may take the first step before the clock moves.
  const int id = Sound::PlayNamed("effect", 200);
  std::vector<int> heard{Heard()};
  int ticks = 0;
  while (heard.back() < 0 && ticks < 20) {
    clock_.now += 20;
    ++ticks;
    ASSERT_TRUE(WaitUntil([&] { return Heard() != heard.back(); }));
    heard.push_back(Heard());
  }
  EXPECT_TRUE(ticks == 9 || ticks == 10) << ticks;
  EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
  for (int volume : heard) EXPECT_EQ((volume + 9000) % 900, 0) << volume;
  EXPECT_EQ(heard.back(), 0);

  // The worker's ticks now follow the clock's: fifteen steps of -9000 / 15, the last of
  // which stops the sound.
  Sound::StopGroup(Sound::kGroupEffect, 300);
  for (int step = 1; step <= 15; ++step) {
    const int expected = step < 15 ? -600 * step : -10000;
    clock_.now += 20;
    ASSERT_TRUE(WaitUntil([&] { return Heard() == expected; })) << step;
    EXPECT_EQ(Sound::IsSoundPlaying(id), step < 15) << step;
  }
}

TEST_F(SoundLibraryTest, PlayIfPlayReadsTheFileAgainWhileEarlierSoundsKeepTheirData) {
  const std::vector<int16_t> first = Ramp(300, 1000, 7);
  const std::vector<int16_t> second = Ramp(300, -1000, -7);
  Describe("fresh", "Group=Effect\r\nWaveName=tone\r\nPlayIfPlay=1\r\n");
  Describe("cached", "Group=Effect\r\nWaveName=tone\r\n");
  ASSERT_TRUE(Sound::Startup());
  Sound::SetGroupVolume(Sound::kGroupEffect, 100);

  struct Row {
    const char* name;
    bool readsAgain;
  };
  for (const Row& row : {Row{"fresh", true}, Row{"cached", false}}) {
    SCOPED_TRACE(row.name);
    WriteStgText(waves_.get(), "tone.wav", Wave16(first, 1));
    ASSERT_GT(Sound::PlayNamed(row.name, 0), 0);
    // The second play starts while the first still plays from the data its description
    // has dropped (or kept).
    WriteStgText(waves_.get(), "tone.wav", Wave16(second, 1));
    Render(*mixer_, 100);
    ASSERT_GT(Sound::PlayNamed(row.name, 0), 0);
    const std::vector<float> heard = Render(*mixer_, 200);
    const std::vector<int16_t>& later = row.readsAgain ? second : first;
    for (size_t i = 0; i < 200; ++i) {
      ASSERT_EQ(heard[2 * i], (first[100 + i] + later[i]) / 32768.0f) << i;
    }
    Render(*mixer_, 300);
  }
}

TEST_F(SoundLibraryTest, StreamedCuesComeFromTheOggOrElseTheWav) {
  const std::vector<int16_t> samples = SineSamples(440, 0.4, 11025, kLibraryRate, 2);
  WriteStgText(waves_.get(), "song.ogg", EncodeOggVorbis(samples, 2, kLibraryRate));
  WriteStgText(waves_.get(), "jingle.wav", Wave16(samples, 2));
  Describe("song", "Group=Music\r\nWaveName=song\r\nIsStreamed=1\r\n");
  Describe("jingle", "Group=Music\r\nWaveName=jingle\r\nIsStreamed=1\r\n");
  Describe("silence", "Group=Music\r\nWaveName=nothing\r\nIsStreamed=1\r\n");
  ASSERT_TRUE(Sound::Startup());
  Sound::SetGroupVolume(Sound::kGroupMusic, 100);

  EXPECT_EQ(Sound::PlayNamed("silence", 0), 0);
  const int song = Sound::PlayNamed("song", 0);
  ASSERT_GT(song, 0);
  const std::vector<float> decoded = Render(*mixer_, 2000);
  Sound::StopSound(song, 0, true);
  Render(*mixer_, mixer_->ReleaseFrames());  // its fade-out
  // Lossy, but the same tone.
  double difference = 0;
  for (size_t i = 0; i < decoded.size(); ++i) difference += std::abs(decoded[i] - samples[i] / 32768.0f);
  EXPECT_LT(difference / decoded.size(), 0.01);

  ASSERT_GT(Sound::PlayNamed("jingle", 0), 0);
  const std::vector<float> exact = Render(*mixer_, 2000);
  for (size_t i = 0; i < exact.size(); ++i) ASSERT_EQ(exact[i], samples[i] / 32768.0f) << i;
}

// A model that stands where its matrix puts it.
class TestModel : public Sound::ISoundModel {
 public:
  explicit TestModel(const Math::Matrix4& matrix) : matrix_(matrix) {}
  Math::Matrix4 WorldMatrix() override { return matrix_; }
  void OnPlaced() override { ++placements; }
  int placements = 0;

 private:
  Math::Matrix4 matrix_;
};

TEST_F(SoundLibraryTest, ThreeDSoundsAreHeardFromTheListener) {
  // The listener stands at (0, -10000, 0) facing (0, 0, -1) with the top (0, 1, 0): +x is
  // on its left. Beyond the minimum distance d0 the level is d0 / d.
  struct Row {
    const char* name;
    const char* keys;
    float left, right;
  };
  const Row rows[] = {
      {"at the listener: full", "Is3D=1\r\nPosition=0,-10000,0\r\n", 1.0f, 1.0f},
      {"two units to the left: half, left only", "Is3D=1\r\nPosition=2,-10000,0\r\nMinDistance=1\r\n", 0.5f, 0.0f},
      {"two units to the right", "Is3D=1\r\nPosition=-2,-10000,0\r\nMinDistance=1\r\n", 0.0f, 0.5f},
      {"head-relative, four ahead", "Is3D=1\r\nMode=1\r\nPosition=0,0,4\r\nMinDistance=1\r\n", 0.25f, 0.25f},
      {"beyond the maximum: as at it", "Is3D=1\r\nPosition=0,-10000,-20\r\nMinDistance=1\r\nMaxDistance=15\r\n",
       1 / 15.0f, 1 / 15.0f},
      {"beyond the maximum, muted",
       "Is3D=1\r\nPosition=0,-10000,-20\r\nMinDistance=1\r\nMaxDistance=15\r\nMuteAfterMaxDistance=1\r\n", 0, 0},
      {"without 3-D the place does not count", "Position=2,-10000,0\r\nMinDistance=1\r\n", 1.0f, 1.0f},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    Describe("s" + std::to_string(i), std::string("Group=World\r\nWaveName=level\r\nIsLoop=1\r\n") + rows[i].keys);
  }
  Describe("flat", "Group=World\r\nWaveName=level\r\nIsLoop=1\r\n");
  Describe("placed", "Group=World\r\nWaveName=level\r\nIsLoop=1\r\nIs3D=1\r\nMinDistance=1\r\n");
  ASSERT_TRUE(Sound::Startup());
  Sound::SetGroupVolume(Sound::kGroupEffect, 100);

  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string name = "s" + std::to_string(i);
    const int id = Sound::PlayNamed(name.c_str(), 0);
    ASSERT_GT(id, 0) << rows[i].name;
    const std::vector<float> heard = Render(*mixer_, 1);
    EXPECT_NEAR(heard[0], kHalf * rows[i].left, 1e-5) << rows[i].name;
    EXPECT_NEAR(heard[1], kHalf * rows[i].right, 1e-5) << rows[i].name;
    Sound::StopSound(id, 0, true);
    Render(*mixer_, mixer_->ReleaseFrames());  // its fade-out
  }

  // A model moves the description's place into its world.
  TestModel model({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {2, -10000, 0, 1}}});
  const int placed = Sound::PlayNamed("placed", 0, &model);
  ASSERT_GT(placed, 0);
  EXPECT_EQ(model.placements, 1);
  const std::vector<float> heard = Render(*mixer_, 1);
  EXPECT_NEAR(heard[0], kHalf * 0.5f, 1e-5);
  EXPECT_NEAR(heard[1], 0.0f, 1e-5);
  Sound::StopSound(placed, 0, true);
  Render(*mixer_, mixer_->ReleaseFrames());  // its fade-out

  // A sound without 3-D cannot be placed, nor can a matrix without w place one.
  EXPECT_EQ(Sound::PlayNamed("flat", 0, &model), 0);
  TestModel flat({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}}});
  EXPECT_EQ(Sound::PlayNamed("placed", 0, &flat), 0);
  EXPECT_EQ(flat.placements, 0);
  EXPECT_EQ(Render(*mixer_, 1)[0], 0.0f);
}

TEST_F(SoundLibraryTest, ShutDownReturnsAtOnceFromEveryState) {
  // A worker left waiting would hang the test.
  const auto shutDownQuickly = [] {
    Sound::Shutdown();
    EXPECT_FALSE(Sound::IsStarted());
  };
  // Never started.
  shutDownQuickly();

  // Failed to start: a wave loaded at once that cannot be decoded. Everything made is undone.
  WriteStgText(waves_.get(), "broken.ogg", "OggS and nothing more");
  Describe("level", "Group=Effect\r\nWaveName=level\r\nIsLoop=1\r\n");
  Describe("broken", "Group=Effect\r\nWaveName=broken\r\nLoadOnStart=1\r\n");
  EXPECT_FALSE(Sound::Startup());
  EXPECT_FALSE(Sound::IsStarted());
  EXPECT_EQ(Sound::PlayNamed("level", 0), 0);
  Sound::StopGroup(Sound::kGroupEffect, 0);
  shutDownQuickly();

  // Started, with a loop and a stream playing.
  descriptions_->DeleteFile("broken");
  WriteStgText(waves_.get(), "long.wav", Wave16(std::vector<int16_t>(2 * 441000, 1000), 2));
  Describe("long", "Group=Music\r\nWaveName=long\r\nIsStreamed=1\r\n");
  ASSERT_TRUE(Sound::Startup());
  Sound::SetGroupVolume(Sound::kGroupEffect, 100);
  const int loop = Sound::PlayNamed("level", 0);
  const int stream = Sound::PlayNamed("long", 0);
  EXPECT_TRUE(Sound::IsSoundPlaying(loop));
  EXPECT_TRUE(Sound::IsSoundPlaying(stream));
  Render(*mixer_, 30000);
  Sound::StopSound(loop, 1000, true);
  shutDownQuickly();
  // Silent once the sounds it ended have faded out.
  EXPECT_EQ(SettledFrame(*mixer_)[0], 0.0f);
}

}  // namespace
