// The measure the waits for a started program follow: what the program itself works. A program
// whose sound plays while the rest of it waits (in a box nobody answers, say) stands still by
// it, so that a wait for it gives up at the stall limit instead of the TIMEOUT.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RiffBytes.h"
#include "StallWatch.h"
#include "engine/audio/SoundDescr.h"
#include "engine/audio/SoundSystem.h"
#include "engine/audio/mixer/MusicSystem.h"
#include "engine/base/SystemClock.h"
#include "lib/FileDescr.h"
#include "platform/SoundDevice.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every buffer the device asks for costs it a few milliseconds of work, so that its thread's
// processor time grows visibly while the program's main thread waits.
void BusySilence(void*, Uint8* stream, int length) {
  SDL_memset(stream, 0, static_cast<size_t>(length));
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(8);
  while (Clock::now() < until) {
  }
}

// The child: a sound device that plays silence into nothing, then a main thread that tells the
// parent so through the pipe and waits for the end.
[[noreturn]] void PlaySoundAndWait(int toParent) {
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = BusySilence;
  SDL_AudioDeviceID device = 0;
  if (SDL_Init(SDL_INIT_AUDIO) == 0) device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device != 0) SDL_PauseAudioDevice(device, 0);
  const char playing = device != 0 ? 1 : 0;
  if (::write(toParent, &playing, 1) != 1) ::_exit(2);
  ::pause();
  ::_exit(0);
}

// The child: the engine's sound as the game plays it at its menu, the music's feeder keeping a
// looping stream's ring full and the sound system's worker refilling a looping streamed sound,
// into a sound device that asks for its next buffer at once (SDL's disk output with no delay),
// so that both work flat out; then a main thread that tells the parent so and waits.
[[noreturn]] void PlayMusicAndWait(int toParent) {
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  ::setenv("SDL_DISKAUDIODELAY", "0", 1);
  constexpr uint32_t kRate = 22050;
  auto mixer = Lumo::SoundMixer::Create(kRate);
  const auto device = Platform::SoundDevice::Open(mixer);
  const auto music = Lumo::MusicSystem::Create(mixer);
  const auto silence = std::make_shared<const std::vector<uint8_t>>(4 * size_t{kRate}, 0);
  const auto stream = music->OpenSample({{2, kRate, 16}, silence});
  if (stream) {
    stream->SetLooping(true);
    stream->Play(true);
  }

  const std::string wave =
      Riff(Chunk("fmt ", PcmFormat(2, kRate, 16)) + Chunk("data", std::string(silence->size(), '\0')));
  const auto waveFile = NewMemoryFileDescr(wave.data(), static_cast<uint32_t>(wave.size()), false);
  const std::string text = "Group=Music\r\nIsStreamed=1\r\nIsLoop=1\r\n";
  const auto textFile = NewMemoryFileDescr(text.data(), static_cast<uint32_t>(text.size()), false);
  Sound::SoundDescr_t description;
  description.Load(textFile.get());
  description.waveKind = Sound::kWaveWav;
  Lumo::SystemClock clock;
  Sound::SoundSystem sounds(clock, mixer);
  sounds.Start(2, kRate, 16);
  const Sound::Sound_t* sound = sounds.CreateStreamedSound(description, waveFile.get());
  if (sound) sounds.PlaySound(sound->Id(), 0);

  const char playing = device && stream && sound ? 1 : 0;
  if (::write(toParent, &playing, 1) != 1) ::_exit(2);
  ::pause();
  ::_exit(0);
}

// The child's threads, as ThreadsProcessorTime takes them, that `pick` takes by their name and
// whether it is the main one.
template <typename Pick>
std::set<std::string> ChildThreads(pid_t child, Pick pick) {
  std::set<std::string> threads;
  std::error_code error;
  const std::string process = std::to_string(child);
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + process + "/task", error)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (pick(name, task.path().filename() == process)) {
      threads.insert(process + "/task/" + task.path().filename().string());
    }
  }
  return threads;
}

std::set<std::string> ThreadsNamed(pid_t child, const std::string& prefix) {
  return ChildThreads(child, [&prefix](const std::string& name, bool) { return name.starts_with(prefix); });
}

char MainThreadState(pid_t child) {
  std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

// A child that plays as it is told, once its main thread sleeps in its wait: from then on it
// works only in the threads that play its sound.
class ProcessTreeTime : public ::testing::Test {
 protected:
  void StartPlaying(void (*play)(int toParent)) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    child_ = ::fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      ::close(pipe[0]);
      play(pipe[1]);
    }
    ::close(pipe[1]);
    char playing = 0;
    ASSERT_EQ(::read(pipe[0], &playing, 1), 1);
    ::close(pipe[0]);
    ASSERT_EQ(playing, 1) << "the child plays";

    const pid_t child = child_;
    Lumo::Testing::StallWatch asleep("the child's main thread asleep", "the child's processor time in ms",
                                     [child] { return Lumo::Testing::ThreadsProcessorTime(ThreadsNamed(child, "")); });
    ASSERT_TRUE(Lumo::Testing::WaitWhileAdvancing(asleep, [child] { return MainThreadState(child) == 'S'; }))
        << asleep.Stalled();
  }

  // Waits until each of the threads has worked that long, however long the machine takes for it.
  static void AwaitWork(const std::set<std::string>& threads, const std::string& what, long long milliseconds) {
    const auto least = [&threads] {
      long long fewest = -1;
      for (const std::string& thread : threads) {
        const long long time = Lumo::Testing::ThreadsProcessorTime({thread});
        if (fewest < 0 || time < fewest) fewest = time;
      }
      return fewest;
    };
    const long long before = least();
    Lumo::Testing::StallWatch work(what, "the threads' processor time in ms",
                                   [&threads] { return Lumo::Testing::ThreadsProcessorTime(threads); });
    EXPECT_TRUE(Lumo::Testing::WaitWhileAdvancing(work, [&] { return least() - before >= milliseconds; }))
        << work.Stalled();
  }

  void TearDown() override {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }

  pid_t child_ = -1;
};

TEST_F(ProcessTreeTime, LeavesOutTheSoundDeviceThatPlaysOnWhileTheProgramWaits) {
  ASSERT_NO_FATAL_FAILURE(StartPlaying(PlaySoundAndWait));
  const long long before = Lumo::Testing::ProcessTreeTime(child_);
  AwaitWork(ThreadsNamed(child_, "SDLAudio"), "half a second of the sound device's work", 500);
  EXPECT_EQ(Lumo::Testing::ProcessTreeTime(child_), before) << "the program stood still while its sound played";
}

TEST_F(ProcessTreeTime, LeavesOutTheMusicFeederAndTheSoundWorkerThatPlayOnWhileTheProgramWaits) {
  ASSERT_NO_FATAL_FAILURE(StartPlaying(PlayMusicAndWait));
  const long long before = Lumo::Testing::ProcessTreeTime(child_);
  // The threads the engine started: all but the main one and SDL's sound device's.
  const std::set<std::string> engine =
      ChildThreads(child_, [](const std::string& name, bool main) { return !main && !name.starts_with("SDLAudio"); });
  ASSERT_EQ(engine.size(), 2u) << "the music's feeder and the sound system's worker";
  AwaitWork(engine, "a fifth of a second of the feeder's and of the worker's work", 200);
  EXPECT_EQ(Lumo::Testing::ProcessTreeTime(child_), before) << "the program stood still while its music played";
}

}  // namespace
