#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <thread>

#include "SoundTestSupport.h"
#include "RunProgram.h"
#include "ThreadSleeps.h"
#include "engine/audio/mixer/SoundMixer.h"

namespace {

using Lumo::SoundBuffer;
using Lumo::SoundEvent;
using Lumo::SoundFormat;
using Lumo::SoundMixer;
using Lumo::SoundNotification;

constexpr SoundFormat kMono16{1, 44100, 16};
constexpr SoundFormat kStereo16{2, 44100, 16};

// DirectSound's volume unit: a hundredth of a decibel of amplitude.
double GainOf(int hundredthsDb) { return std::pow(10.0, hundredthsDb / 2000.0); }

std::vector<int16_t> Sine(double frequency, double amplitude, int frames, int rate) {
  std::vector<int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) {
    samples[i] =
        static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * frequency * i / rate)));
  }
  return samples;
}

// The largest change from one sample to the next on one side (0 left, 1 right) of interleaved
// stereo.
double LargestStep(const std::vector<float>& stereo, int channel) {
  double largest = 0;
  for (size_t i = channel + 2; i < stereo.size(); i += 2) {
    largest = std::max(largest, std::abs(double{stereo[i]} - stereo[i - 2]));
  }
  return largest;
}

// The same of 16-bit samples, in the mix's units.
double LargestStep(const std::vector<int16_t>& samples) {
  int largest = 0;
  for (size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  return largest / 32768.0;
}

std::vector<int16_t> Ramp(int frames, int stepValue) {
  std::vector<int16_t> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(i * stepValue);
  return samples;
}

TEST(SoundMixerTest, VolumeInHundredthsOfADecibelScalesTheRms) {
  auto mixer = SoundMixer::Create();
  // One second of 1 kHz holds whole periods, so the RMS of a sine of amplitude a is a / sqrt 2.
  auto buffer = BufferWith(*mixer, kMono16, Sine(1000, 0.5, 44100, 44100));
  ASSERT_TRUE(buffer);
  ASSERT_TRUE(buffer->Play(true));

  const std::vector<float> full = Render(*mixer, 44100);
  const double fullRms = Rms(full, 0);
  EXPECT_NEAR(fullRms, 0.5 / std::sqrt(2.0), 1e-4);
  EXPECT_NEAR(Rms(full, 1), fullRms, 1e-9);  // no pan: both sides at full level

  // Each change is measured once the mix has reached it; a whole loop of the buffer still holds
  // whole periods.
  const uint32_t glide = mixer->ReleaseFrames();
  ASSERT_TRUE(buffer->SetVolume(-600));
  Render(*mixer, glide);
  const double quieterRms = Rms(Render(*mixer, 44100), 0);
  EXPECT_NEAR(quieterRms / fullRms, GainOf(-600), 1e-4);  // about 0.501

  mixer->SetMasterGain(0.5f);
  Render(*mixer, glide);
  EXPECT_NEAR(Rms(Render(*mixer, 44100), 0) / fullRms, GainOf(-600) * 0.5, 1e-4);

  ASSERT_TRUE(buffer->SetVolume(-10000));
  Render(*mixer, glide);
  EXPECT_EQ(Rms(Render(*mixer, 4410), 0), 0.0);

  EXPECT_FALSE(buffer->SetVolume(1));
  EXPECT_FALSE(buffer->SetVolume(-10001));
  EXPECT_EQ(buffer->Volume(), -10000);
}

TEST(SoundMixerTest, PanTakesItsDecibelsOffTheOtherSide) {
  struct Row {
    int pan;
    double left;
    double right;
  };
  const Row rows[] = {
      {0, 1, 1},
      {-600, 1, GainOf(-600)},  // to the left: the right side falls
      {600, GainOf(-600), 1},
      {-10000, 1, 0},
      {10000, 0, 1},
  };
  auto mixer = SoundMixer::Create();
  // A constant half-scale signal shows each side's gain directly.
  auto buffer = BufferWith(*mixer, kMono16, std::vector<int16_t>(441, 16384));
  buffer->Play(true);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pan);
    ASSERT_TRUE(buffer->SetPan(row.pan));
    const auto [left, right] = SettledFrame(*mixer);
    EXPECT_NEAR(left, 0.5 * row.left, 1e-6);
    EXPECT_NEAR(right, 0.5 * row.right, 1e-6);
  }
  EXPECT_FALSE(buffer->SetPan(10001));
  EXPECT_EQ(buffer->Pan(), 10000);
}

TEST(SoundMixerTest, EachFormatPlaysItsSamples) {
  struct Row {
    const char* name;
    SoundFormat format;
    std::vector<uint8_t> bytes;  // two frames
    float expected[4];           // left, right of both frames
  };
  const Row rows[] = {
      {"8-bit mono", {1, 44100, 8}, {0xC0, 0x40}, {0.5f, 0.5f, -0.5f, -0.5f}},
      {"8-bit stereo", {2, 44100, 8}, {0xC0, 0x80, 0x00, 0xFF}, {0.5f, 0.0f, -1.0f, 127 / 128.0f}},
      {"16-bit mono", {1, 44100, 16}, {0x00, 0x40, 0x00, 0xC0}, {0.5f, 0.5f, -0.5f, -0.5f}},
      {"16-bit stereo",
       {2, 44100, 16},
       {0x00, 0x20, 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00},
       {0.25f, -1.0f, 32767 / 32768.0f, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto mixer = SoundMixer::Create();
    auto buffer = BufferWith(*mixer, row.format, row.bytes.data(), static_cast<uint32_t>(row.bytes.size()));
    ASSERT_TRUE(buffer);
    buffer->Play(false);
    const std::vector<float> out = Render(*mixer, 3);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[i], row.expected[i]) << i;
    EXPECT_EQ(out[4], 0.0f);  // played once: silence after
  }
  auto mixer = SoundMixer::Create();
  EXPECT_FALSE(mixer->CreateBuffer({{3, 44100, 16}, 600}));
  EXPECT_FALSE(mixer->CreateBuffer({{2, 44100, 24}, 600}));
  EXPECT_FALSE(mixer->CreateBuffer({{2, 99, 16}, 600}));
  EXPECT_FALSE(mixer->CreateBuffer({{2, 44100, 16}, 3}));  // less than one frame
}

TEST(SoundMixerTest, LoopingRepeatsAndPlayingOnceStopsAtTheEndWithTheCursorBackAtZero) {
  auto mixer = SoundMixer::Create();
  const std::vector<int16_t> ramp = Ramp(100, 100);
  auto buffer = BufferWith(*mixer, kMono16, ramp);
  buffer->Play(true);
  EXPECT_EQ(buffer->Status(), Lumo::kSoundPlaying | Lumo::kSoundLooping);
  std::vector<float> out = Render(*mixer, 250);
  for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[2 * i], ramp[i % 100] / 32768.0f) << i;
  EXPECT_EQ(buffer->PlayCursor(), 50u * 2);

  buffer->Play(false);  // on from the cursor, once
  out = Render(*mixer, 100);
  for (int i = 0; i < 50; ++i) ASSERT_FLOAT_EQ(out[2 * i], ramp[50 + i] / 32768.0f) << i;
  for (int i = 50; i < 100; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
  EXPECT_EQ(buffer->Status(), 0u);
  EXPECT_EQ(buffer->PlayCursor(), 0u);

  buffer->Play(true);
  Render(*mixer, 30);
  buffer->Stop();  // a stop keeps the cursor
  EXPECT_EQ(buffer->PlayCursor(), 30u * 2);
  EXPECT_TRUE(buffer->SetPlayCursor(199));  // inside the last frame
  EXPECT_EQ(buffer->PlayCursor(), 99u * 2);
  EXPECT_FALSE(buffer->SetPlayCursor(200));
}

TEST(SoundMixerTest, FrequencyResamplesWithLinearInterpolation) {
  auto mixer = SoundMixer::Create();
  const std::vector<int16_t> ramp = Ramp(100, 200);
  auto buffer = BufferWith(*mixer, kMono16, ramp);
  ASSERT_TRUE(buffer->SetFrequency(22050));  // half the output rate: every frame twice
  EXPECT_EQ(buffer->Frequency(), 22050u);
  buffer->Play(false);
  const std::vector<float> out = Render(*mixer, 20);
  for (int i = 0; i < 10; ++i) {
    EXPECT_FLOAT_EQ(out[4 * i], ramp[i] / 32768.0f);
    EXPECT_FLOAT_EQ(out[4 * i + 2], (ramp[i] + ramp[i + 1]) / 2 / 32768.0f);
  }
  EXPECT_EQ(buffer->PlayCursor(), 10u * 2);

  EXPECT_FALSE(buffer->SetFrequency(99));
  EXPECT_FALSE(buffer->SetFrequency(200001));
  ASSERT_TRUE(buffer->SetFrequency(0));  // back to the format's own
  EXPECT_EQ(buffer->Frequency(), 44100u);
}

TEST(SoundMixerTest, ADuplicateSharesTheBytesAndOutlivesItsFreedOriginal) {
  auto mixer = SoundMixer::Create();
  const std::vector<int16_t> ramp = Ramp(100, 300);
  auto original = BufferWith(*mixer, kMono16, ramp);
  original->SetVolume(-600);
  original->Play(true);
  auto duplicate = mixer->Duplicate(*original);
  ASSERT_TRUE(duplicate);
  EXPECT_EQ(duplicate->Volume(), -600);  // the original's settings, but stopped at 0
  EXPECT_EQ(duplicate->Status(), 0u);
  EXPECT_EQ(duplicate->PlayCursor(), 0u);

  // Writing through the duplicate reaches the bytes both play.
  Lumo::SoundBufferLock lock = duplicate->Lock(0, 2);
  lock.Part1()[0] = 0x00;
  lock.Part1()[1] = 0x40;
  duplicate->Unlock(lock);
  original->SetPlayCursor(0);
  EXPECT_NEAR(Render(*mixer, 1)[0], 0.5 * GainOf(-600), 1e-6);

  original.reset();
  Render(*mixer, mixer->ReleaseFrames());  // the freed original fades out
  duplicate->SetVolume(0);
  duplicate->Play(false);
  const std::vector<float> out = Render(*mixer, 100);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  for (int i = 1; i < 100; ++i) ASSERT_FLOAT_EQ(out[2 * i], ramp[i] / 32768.0f) << i;
}

TEST(SoundMixerTest, LocksWrapAroundTheEndAndRefuseWhatLiesOutside) {
  auto mixer = SoundMixer::Create();
  auto buffer = mixer->CreateBuffer({kStereo16, 16});
  Lumo::SoundBufferLock lock = buffer->Lock(12, 8);
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock.Size1(), 4u);
  EXPECT_EQ(lock.Size2(), 4u);
  EXPECT_EQ(lock.Part1()[0], 0);  // a new buffer holds silence
  std::memset(lock.Part1(), 0x11, 4);
  std::memset(lock.Part2(), 0x22, 4);
  EXPECT_TRUE(buffer->Unlock(lock));
  EXPECT_FALSE(lock);

  lock = buffer->Lock(0, 16);
  const std::vector<uint8_t> bytes(lock.Part1(), lock.Part1() + 16);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x22, 0x22, 0x22, 0x22, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x11, 0x11, 0x11}));
  EXPECT_EQ(lock.Part2(), nullptr);
  auto other = mixer->CreateBuffer({kStereo16, 16});
  EXPECT_FALSE(other->Unlock(lock));

  EXPECT_FALSE(buffer->Lock(16, 1));
  EXPECT_FALSE(buffer->Lock(0, 0));
  EXPECT_FALSE(buffer->Lock(0, 17));
  auto eightBit = mixer->CreateBuffer({{1, 22050, 8}, 4});
  EXPECT_EQ(eightBit->Lock(0, 4).Part1()[3], 0x80);  // 8-bit silence
}

TEST(SoundMixerTest, StoppingSignalsStoppedWhetherAskedOrAtTheEnd) {
  auto mixer = SoundMixer::Create();
  auto buffer = BufferWith(*mixer, kMono16, Ramp(100, 1));
  auto stopped = std::make_shared<SoundEvent>();
  ASSERT_TRUE(buffer->SetNotifications({{SoundNotification::kNotifyAtStop, stopped}}));

  buffer->Play(true);
  Render(*mixer, 10);
  EXPECT_FALSE(stopped->IsSet());
  EXPECT_FALSE(buffer->SetNotifications({}));  // not while playing
  buffer->Stop();
  EXPECT_TRUE(stopped->IsSet());

  stopped->Reset();
  buffer->Stop();  // it was not playing
  EXPECT_FALSE(stopped->IsSet());

  buffer->Play(false);
  Render(*mixer, 89);
  EXPECT_FALSE(stopped->IsSet());
  Render(*mixer, 1);  // the last frame
  EXPECT_TRUE(stopped->IsSet());
  EXPECT_EQ(buffer->Status(), 0u);

  EXPECT_FALSE(buffer->SetNotifications({{200, stopped}}));  // beyond the buffer
  EXPECT_FALSE(buffer->SetNotifications({{0, nullptr}}));
}

TEST(SoundMixerTest, AStopMidSignalFadesOutInAFewMillisecondsWithoutAStepOfItsOwn) {
  // 1 kHz at half the full scale, stopped where its next sample is its peak: 452 frames make
  // 10.249 periods. The sine's own largest step from one sample to the next is
  // 2 a sin(pi f / rate), and 16-bit samples may each be off by half a step of theirs.
  constexpr uint32_t kBeforeStop = 452;
  const std::vector<int16_t> sine = Sine(1000, 0.5, 44100, 44100);
  const double ownStep = 2 * 0.5 * std::sin(std::numbers::pi * 1000 / 44100) + 1 / 32768.0;
  enum class Way { kStop, kFree, kStopAndPlayAtOnce };
  for (const Way way : {Way::kStop, Way::kFree, Way::kStopAndPlayAtOnce}) {
    SCOPED_TRACE(static_cast<int>(way));
    auto mixer = SoundMixer::Create();
    const uint32_t release = mixer->ReleaseFrames();
    EXPECT_GE(release, 44100u * 2 / 1000);  // long enough not to click
    EXPECT_LE(release, 44100u * 5 / 1000);  // too short to hear as a fade
    auto buffer = BufferWith(*mixer, kMono16, sine);
    auto stopped = std::make_shared<SoundEvent>();
    ASSERT_TRUE(buffer->SetNotifications({{SoundNotification::kNotifyAtStop, stopped}}));
    buffer->Play(true);
    std::vector<float> heard = Render(*mixer, kBeforeStop);

    if (way == Way::kFree) {
      buffer.reset();
    } else {
      buffer->Stop();
      // Stopped at once for its user: silent status, the cursor where it stopped, the event set.
      EXPECT_EQ(buffer->Status(), 0u);
      EXPECT_EQ(buffer->PlayCursor(), kBeforeStop * 2);
      EXPECT_TRUE(stopped->IsSet());
    }
    if (way == Way::kStopAndPlayAtOnce) buffer->Play(true);
    const std::vector<float> after = Render(*mixer, 2 * release);
    heard.insert(heard.end(), after.begin(), after.end());

    EXPECT_LE(LargestStep(heard, 0), ownStep);
    // It goes on from where it stopped...
    EXPECT_FLOAT_EQ(heard[2 * kBeforeStop], sine[kBeforeStop] / 32768.0f);
    for (uint32_t i = kBeforeStop; i < kBeforeStop + 2 * release; ++i) {
      const float played = sine[i] / 32768.0f;
      if (way == Way::kStopAndPlayAtOnce) {
        // ...as if it had never stopped, when played again before the mix went on...
        ASSERT_FLOAT_EQ(heard[2 * i], played) << i;
      } else if (i >= kBeforeStop + release) {
        // ...and is silent once its release has passed.
        ASSERT_EQ(heard[2 * i], 0.0f) << i;
      } else {
        ASSERT_LE(std::abs(heard[2 * i]), std::abs(played)) << i;
      }
    }
  }
}

TEST(SoundMixerTest, AGainChangeMidSignalReachesItsNewLevelInAFewMillisecondsWithoutAStepOfItsOwn) {
  // 1 kHz at half the full scale, changed where its next sample is its peak (see above); each
  // side is heard at its new gain, exactly, once the release has passed.
  constexpr uint32_t kBeforeChange = 452;
  const std::vector<int16_t> sine = Sine(1000, 0.5, 44100, 44100);
  const double ownStep = LargestStep(sine);
  using Change = std::function<void(SoundBuffer&, SoundMixer&)>;
  struct Row {
    const char* name;
    bool is3D;
    Change before;  // before the signal starts
    Change change;  // mid-signal, checking that it reads back at once
    double left;    // the gains after
    double right;
  };
  const Change nothing = [](SoundBuffer&, SoundMixer&) {};
  Lumo::Sound3DParameters offToTheRight;
  offToTheRight.position = {2, 0, 0};  // half the level, on the right only (see the 3-D test)
  const Row rows[] = {
      {"volume", false, nothing,
       [](SoundBuffer& b, SoundMixer&) {
         ASSERT_TRUE(b.SetVolume(-600));
         EXPECT_EQ(b.Volume(), -600);
       },
       GainOf(-600), GainOf(-600)},
      {"mute", false, nothing,
       [](SoundBuffer& b, SoundMixer&) {
         ASSERT_TRUE(b.SetVolume(-10000));
         EXPECT_EQ(b.Volume(), -10000);
       },
       0, 0},
      {"unmute", false, [](SoundBuffer& b, SoundMixer&) { b.SetVolume(-10000); },
       [](SoundBuffer& b, SoundMixer&) {
         ASSERT_TRUE(b.SetVolume(0));
         EXPECT_EQ(b.Volume(), 0);
       },
       1, 1},
      {"pan", false, nothing,
       [](SoundBuffer& b, SoundMixer&) {
         ASSERT_TRUE(b.SetPan(10000));
         EXPECT_EQ(b.Pan(), 10000);
       },
       0, 1},
      {"master", false, nothing,
       [](SoundBuffer&, SoundMixer& m) {
         m.SetMasterGain(0.25f);
         EXPECT_EQ(m.MasterGain(), 0.25f);
       },
       0.25, 0.25},
      {"master to silence", false, nothing,
       [](SoundBuffer&, SoundMixer& m) {
         m.SetMasterGain(0);
         EXPECT_EQ(m.MasterGain(), 0.0f);
       },
       0, 0},
      {"3-D listener", true, [&](SoundBuffer& b, SoundMixer&) { b.Set3DParameters(offToTheRight); },
       [](SoundBuffer&, SoundMixer& m) {
         Lumo::SoundListener listener;
         listener.position = {2, 0, -1};  // now straight ahead, at the minimum distance: full level
         m.SetListener(listener);
       },
       1, 1},
      {"3-D position", true, nothing,
       [&](SoundBuffer& b, SoundMixer&) { ASSERT_TRUE(b.Set3DPosition(offToTheRight.position)); }, 0, 0.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto mixer = SoundMixer::Create();
    const uint32_t release = mixer->ReleaseFrames();
    auto buffer = BufferWith(*mixer, kMono16, sine, row.is3D);
    row.before(*buffer, *mixer);
    buffer->Play(true);
    std::vector<float> heard = Render(*mixer, kBeforeChange);
    row.change(*buffer, *mixer);
    const std::vector<float> after = Render(*mixer, 2 * release);
    heard.insert(heard.end(), after.begin(), after.end());

    EXPECT_LE(LargestStep(heard, 0), ownStep);
    EXPECT_LE(LargestStep(heard, 1), ownStep);
    for (uint32_t i = kBeforeChange + release; i < kBeforeChange + 2 * release; ++i) {
      ASSERT_NEAR(heard[2 * i], sine[i] / 32768.0 * row.left, 1e-6) << i;
      ASSERT_NEAR(heard[2 * i + 1], sine[i] / 32768.0 * row.right, 1e-6) << i;
    }
  }
}

TEST(SoundMixerTest, APlayFromWhereAStopLeftRisesUnderItsFadeOutRatherThanAddingToIt) {
  // The sine of the stop test, stopped at its peak and played on from there after 0 to 100
  // frames of its fade-out: the two never sound louder than the wave nor step further than it
  // does, and a release after the play the wave goes on as if it had never stopped.
  constexpr uint32_t kBeforeStop = 452;
  const std::vector<int16_t> sine = Sine(1000, 0.5, 44100, 44100);
  int16_t peak = 0;
  for (const int16_t sample : sine) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(sample)));
  for (const uint32_t between : {0u, 1u, 32u, 100u}) {
    SCOPED_TRACE(between);
    auto mixer = SoundMixer::Create();
    const uint32_t release = mixer->ReleaseFrames();
    ASSERT_LT(between, release);
    auto buffer = BufferWith(*mixer, kMono16, sine);
    buffer->Play(true);
    std::vector<float> heard = Render(*mixer, kBeforeStop);
    buffer->Stop();
    const std::vector<float> fading = Render(*mixer, between);
    buffer->Play(true);
    const std::vector<float> resumed = Render(*mixer, 2 * release);
    heard.insert(heard.end(), fading.begin(), fading.end());
    heard.insert(heard.end(), resumed.begin(), resumed.end());

    float loudest = 0;
    for (const float sample : heard) loudest = std::max(loudest, std::abs(sample));
    EXPECT_LE(loudest, peak / 32768.0f);
    EXPECT_LE(LargestStep(heard, 0), LargestStep(sine));
    for (uint32_t i = release; i < 2 * release; ++i) {
      ASSERT_FLOAT_EQ(resumed[2 * i], sine[kBeforeStop + i] / 32768.0f) << i;
    }
  }
}

TEST(SoundMixerTest, AStreamRingsNotificationsArriveInOrderAtAWaitingThread) {
  constexpr uint32_t kSegmentFrames = 1000;
  constexpr uint32_t kSegmentBytes = kSegmentFrames * 4;
  constexpr int kSegments = 4;
  auto mixer = SoundMixer::Create();
  auto ring = mixer->CreateBuffer({kStereo16, kSegmentBytes * kSegments});
  std::vector<std::shared_ptr<SoundEvent>> events;
  std::vector<SoundNotification> notifications;
  for (int k = 1; k <= kSegments; ++k) {
    events.push_back(std::make_shared<SoundEvent>());
    notifications.push_back({kSegmentBytes * k - 1, events.back()});  // each segment's last byte
  }
  // Given out of order: the buffer passes them in cursor order anyway.
  std::swap(notifications[0], notifications[2]);
  ASSERT_TRUE(ring->SetNotifications(notifications));

  SoundEvent received;
  std::vector<int> order;
  std::thread waiter([&] {
    std::vector<SoundEvent*> waitList;
    for (const auto& event : events) waitList.push_back(event.get());
    for (int i = 0; i < 2 * kSegments; ++i) {
      const int index = SoundEvent::WaitAny(waitList, 5000);
      order.push_back(index);
      if (index < 0) break;
      events[index]->Reset();
      received.Set();
    }
  });

  ring->Play(true);
  constexpr uint32_t kChunk = kSegmentFrames / 4;
  for (uint32_t chunk = 1; chunk <= 2 * kSegments * 4; ++chunk) {
    Render(*mixer, kChunk);
    if (chunk % 4 == 0) {  // this chunk ended a segment
      ASSERT_TRUE(received.Wait(5000)) << chunk;
      received.Reset();
    }
  }
  waiter.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
  EXPECT_EQ(SoundEvent::WaitAny(std::vector<SoundEvent*>{events[0].get(), nullptr}, 0), -1);
}

TEST(SoundMixerTest, SumsAreClippedToFullScale) {
  auto mixer = SoundMixer::Create();
  auto a = BufferWith(*mixer, kMono16, std::vector<int16_t>(10, 30000));
  auto b = BufferWith(*mixer, kMono16, std::vector<int16_t>(10, 30000));
  auto c = BufferWith(*mixer, kMono16, std::vector<int16_t>(10, -30000));
  a->Play(false);
  b->Play(false);
  EXPECT_EQ(Render(*mixer, 1)[0], 1.0f);
  c->Play(false);
  EXPECT_NEAR(Render(*mixer, 1)[0], 30000 / 32768.0, 1e-6);  // clipped only after the sum
}

TEST(SoundMixerTest, ThreeDBuffersArePlacedByTheListener) {
  auto mixer = SoundMixer::Create();
  auto buffer = BufferWith(*mixer, kMono16, std::vector<int16_t>(10, 16384), true);
  EXPECT_FALSE(buffer->SetPan(100));  // the listener pans a 3-D buffer
  Lumo::Sound3DParameters parameters;
  parameters.position = {2, 0, 0};  // off to the right, twice the minimum distance
  ASSERT_TRUE(buffer->Set3DParameters(parameters));
  buffer->Play(true);
  std::vector<float> out = Render(*mixer, 1);
  EXPECT_NEAR(out[0], 0.0, 1e-6);
  EXPECT_NEAR(out[1], 0.25, 1e-6);

  Lumo::SoundListener listener;
  listener.position = {2, 0, -1};  // now straight ahead, at the minimum distance
  mixer->SetListener(listener);
  const auto [left, right] = SettledFrame(*mixer);
  EXPECT_NEAR(left, 0.5, 1e-6);
  EXPECT_NEAR(right, 0.5, 1e-6);

  // A block with the minimum beyond the maximum is refused whole; single values still go in.
  parameters.minDistance = 20;
  parameters.maxDistance = 15;
  EXPECT_FALSE(buffer->Set3DParameters(parameters));
  EXPECT_TRUE(buffer->SetMaxDistance(15));
  EXPECT_FALSE(buffer->SetMinDistance(20));
  EXPECT_TRUE(buffer->Set3DMode(Lumo::kSound3DHeadRelative));
  Lumo::Sound3DParameters now;
  ASSERT_TRUE(buffer->Get3DParameters(now));
  EXPECT_EQ(now.maxDistance, 15.0f);
  EXPECT_EQ(now.minDistance, 1.0f);
  EXPECT_EQ(now.mode, Lumo::kSound3DHeadRelative);

  auto flat = mixer->CreateBuffer({kMono16, 20});
  EXPECT_FALSE(flat->Set3DParameters({}));
  EXPECT_FALSE(flat->Get3DParameters(now));
}

TEST(SoundMixerTest, BuffersCanBeUsedFromSeveralThreadsWhileTheMixRuns) {
  auto mixer = SoundMixer::Create();
  std::atomic<bool> done = false;
  std::vector<std::thread> users;
  for (int t = 0; t < 3; ++t) {
    users.emplace_back([&, t] {
      const std::vector<int16_t> samples = Ramp(64, 100 * (t + 1));
      while (!done) {
        auto buffer = BufferWith(*mixer, kMono16, samples);
        auto stopped = std::make_shared<SoundEvent>();
        buffer->SetNotifications({{SoundNotification::kNotifyAtStop, stopped}, {10, stopped}});
        buffer->Play(t == 0);
        auto copy = mixer->Duplicate(*buffer);
        copy->SetFrequency(30000);
        copy->Play(false);
        buffer->SetVolume(-100 * t);
        buffer.reset();
        copy->Stop();
      }
    });
  }
  for (int i = 0; i < 300; ++i) Render(*mixer, 256);
  done = true;
  for (auto& user : users) user.join();
}

// Waits until the thread of that entry sleeps in its wait: the test's own limit ends a wait for
// one that never does.
void AwaitWait(const std::string& threadEntry) {
  while (!Lumo::Testing::WaitsForACondition(threadEntry)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A library may fork a child of the program while a sound thread waits for an event (SDL does,
// to show a message box), and that child may end through exit() (Xlib does, when the X server
// goes): the exit must end it, though the waiter it would wait for does not exist there.
TEST(SoundMixerTest, AnEventSetWakesOnlyTheThreadsWaitingForIt) {
  // A stream's event is set a few times a second; a thread waiting for other events sleeps
  // through it.
  SoundEvent mine;
  SoundEvent other;
  std::string waiterEntry;
  std::atomic<bool> waiting{false};
  int woke = -2;
  std::thread waiter([&] {
    waiterEntry = Lumo::Testing::ThisThreadEntry();
    waiting = true;
    SoundEvent* const waitList[] = {&mine};
    woke = SoundEvent::WaitAny(waitList, SoundEvent::kWaitForever);
  });
  while (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  AwaitWait(waiterEntry);
  const long sleeps = Lumo::Testing::VoluntarySleeps(waiterEntry);
  for (int i = 0; i < 20; ++i) {
    other.Set();
    other.Reset();
  }
  // Woken, it would be running or ready to run until it went back to sleep, counted then.
  AwaitWait(waiterEntry);
  EXPECT_EQ(Lumo::Testing::VoluntarySleeps(waiterEntry), sleeps);
  mine.Set();
  waiter.join();
  EXPECT_EQ(woke, 0);
}

TEST(SoundMixerTest, AChildForkedWhileAThreadWaitsForAnEventEndsThroughExit) {
  SoundEvent never;
  std::string waiterEntry;
  std::atomic<bool> waiting{false};
  std::thread waiter([&] {
    waiterEntry = Lumo::Testing::ThisThreadEntry();
    waiting = true;
    never.Wait(SoundEvent::kWaitForever);
  });
  while (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  AwaitWait(waiterEntry);
  const pid_t child = ::fork();
  if (child == 0) std::exit(0);
  // A child that waits stands still, and is given up on (and killed) after the stall limit.
  const bool ended = WaitForProgram(child, "the forked child's exit") != -1;
  never.Set();
  waiter.join();
  EXPECT_TRUE(ended) << "the child still waits";
}

}  // namespace
