// The measure the waits for a started program follow: what the program itself works. A program
// whose sound device plays while the rest of it waits (in a box nobody answers, say) stands
// still by it, so that a wait for it gives up at the stall limit instead of the TIMEOUT.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "StallWatch.h"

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

// The child's threads whose name starts so, as ThreadsProcessorTime takes them.
std::set<std::string> ThreadsNamed(pid_t child, const std::string& prefix) {
  std::set<std::string> threads;
  std::error_code error;
  const std::string process = std::to_string(child);
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + process + "/task", error)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.starts_with(prefix)) threads.insert(process + "/task/" + task.path().filename().string());
  }
  return threads;
}

char MainThreadState(pid_t child) {
  std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? '?' : line[close + 2];
}

TEST(ProcessTreeTime, LeavesOutTheSoundDeviceThatPlaysOnWhileTheProgramWaits) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe[0]);
    PlaySoundAndWait(pipe[1]);
  }
  ::close(pipe[1]);
  char playing = 0;
  ASSERT_EQ(::read(pipe[0], &playing, 1), 1);
  ::close(pipe[0]);
  ASSERT_EQ(playing, 1) << "the child opened a sound device";

  // Once the main thread sleeps in its wait, the child works only in its sound device's thread.
  Lumo::Testing::StallWatch asleep("the child's main thread asleep", "the child's processor time in ms",
                                   [child] { return Lumo::Testing::ThreadsProcessorTime(ThreadsNamed(child, "")); });
  EXPECT_TRUE(Lumo::Testing::WaitWhileAdvancing(asleep, [child] { return MainThreadState(child) == 'S'; }))
      << asleep.Stalled();
  const long long before = Lumo::Testing::ProcessTreeTime(child);
  const auto soundTime = [child] { return Lumo::Testing::ThreadsProcessorTime(ThreadsNamed(child, "SDLAudio")); };
  const long long soundBefore = soundTime();
  // Half a second of the device's work, however long the machine takes for it.
  Lumo::Testing::StallWatch sound("the sound device's work", "its thread's processor time in ms", soundTime);
  EXPECT_TRUE(Lumo::Testing::WaitWhileAdvancing(sound, [&] { return soundTime() - soundBefore >= 500; }))
      << sound.Stalled();
  EXPECT_EQ(Lumo::Testing::ProcessTreeTime(child), before) << "the program stood still while its sound played";

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

}  // namespace
