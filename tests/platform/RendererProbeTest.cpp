// The renderer probe over copies that end every way a copy can: a shell script stands in for
// the program's copy. Whatever the copy does, the probe takes a whole line as the answer and
// nothing less, and no ending leaves the copy unreaped.
#include <gtest/gtest.h>

#include <sys/time.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>

#include "StallWatch.h"
#include "TempFolder.h"
#include "platform/RendererProbe.h"

namespace {

using namespace std::chrono_literals;
Platform::RendererProbe Copy(const std::string& script) { return Platform::RendererProbe({"/bin/sh", "-c", script}); }

// The process is no child of ours any more, running or waiting to be reaped.
bool Reaped(pid_t copy) { return ::waitpid(copy, nullptr, WNOHANG) == -1 && errno == ECHILD; }

// A copy that never ends writes what it writes and then becomes `sleep`: once it runs that, or
// has ended and waits to be reaped, all it writes is in the pipe. Its command name is in
// parentheses, followed by its state.
bool WroteAllItWrites(pid_t copy) {
  std::ifstream stat("/proc/" + std::to_string(copy) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t open = line.find('(');
  const size_t close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size()) return false;
  return line.substr(open + 1, close - open - 1) == "sleep" || line[close + 2] == 'Z';
}

// The probe's answer, looked for until it comes or the copy ends, while the copy works: given
// up on, a failure, once the copy has stood still for the stall limit without either.
std::optional<std::string> AwaitAnswer(Platform::RendererProbe& probe) {
  Lumo::Testing::StallWatch watch = Lumo::Testing::ProgramWatch(probe.Copy(), "the copy's answer or end");
  std::optional<std::string> answer;
  const bool came = Lumo::Testing::WaitWhileAdvancing(
      watch,
      [&] {
        answer = probe.Answer(100ms);
        return answer || probe.Finished();
      },
      0ms);
  EXPECT_TRUE(came) << watch.Stalled();
  return answer;
}

TEST(RendererProbeTest, EveryEndingOfTheCopyGivesAWholeLineOrNothingAndIsReaped) {
  const struct {
    const char* name;
    const char* script;
    bool ends;  // by itself, without being ended
    std::optional<std::string> answer;
  } cases[] = {
      {"answers whole", "printf 'llvmpipe (LLVM 15.0.7, 256 bits)\\n'", true, "llvmpipe (LLVM 15.0.7, 256 bits)"},
      {"answers that there is none", "printf '\\n'", true, ""},
      {"answers whole and never ends", "printf 'radeonsi\\n'; exec sleep 1000", false, "radeonsi"},
      {"answers in part", "printf 'llvm'", true, std::nullopt},
      {"answers in part and never ends", "printf 'llvm'; exec sleep 1000", false, std::nullopt},
      {"answers nothing", "exit 0", true, std::nullopt},
      {"answers nothing and never ends", "exec sleep 1000", false, std::nullopt},
      {"dies", "kill -9 $$", true, std::nullopt},
      {"dies in its answer", "printf 'llvm'; kill -9 $$", true, std::nullopt},
  };
  for (const auto& c : cases) {
    pid_t copy = -1;
    {
      Platform::RendererProbe probe = Copy(c.script);
      probe.Start();
      copy = probe.Copy();
      ASSERT_GT(copy, 0) << c.name;
      // A copy that ends, or answers, is waited for; one that does neither is looked at once it
      // has written all it writes.
      std::optional<std::string> answer;
      if (c.ends || c.answer) {
        answer = AwaitAnswer(probe);
      } else {
        Lumo::Testing::StallWatch watch = Lumo::Testing::ProgramWatch(copy, "the copy to write all it writes");
        ASSERT_TRUE(Lumo::Testing::WaitWhileAdvancing(watch, [copy] { return WroteAllItWrites(copy); }, 1ms))
            << c.name << ": " << watch.Stalled();
        answer = probe.Answer(0ms);
      }
      EXPECT_EQ(answer, c.answer) << c.name;
      if (c.ends || c.answer) {
        EXPECT_TRUE(probe.Finished()) << c.name;
        EXPECT_TRUE(Reaped(copy)) << c.name << ": reaped once its answer or its end was seen";
      }
      EXPECT_EQ(probe.Answer(0ms), c.answer) << c.name << ": a later look gives the same";
    }
    EXPECT_TRUE(Reaped(copy)) << c.name << ": reaped with the probe";
  }
}

// The copy answers once the test lets it, after the first look has found no answer yet.
TEST(RendererProbeTest, AnAnswerLaterThanALookCountsAtTheNextLook) {
  const TempFolder folder;
  const std::string go = folder / "go";
  Platform::RendererProbe probe = Copy("while [ ! -e '" + go + "' ]; do sleep 0.01; done; printf 'late\\n'");
  probe.Start();
  EXPECT_EQ(probe.Answer(0ms), std::nullopt);
  EXPECT_FALSE(probe.Finished()) << "the copy goes on after a look without an answer";
  folder.Write("go", "");
  EXPECT_EQ(AwaitAnswer(probe), "late");
  EXPECT_TRUE(probe.Finished());
}

// A handler installed without SA_RESTART cuts every wait short: the probe waits on.
TEST(RendererProbeTest, SignalsThatCutItsWaitsShortLoseNeitherTheAnswerNorTheCopy) {
  struct sigaction interrupting {};
  interrupting.sa_handler = [](int) {};
  sigemptyset(&interrupting.sa_mask);
  interrupting.sa_flags = 0;
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGALRM, &interrupting, &before), 0);
  const itimerval everyMillisecond{{0, 1000}, {0, 1000}};
  ASSERT_EQ(::setitimer(ITIMER_REAL, &everyMillisecond, nullptr), 0);

  pid_t copy = -1;
  std::optional<std::string> answer;
  bool finished = false;
  {
    Platform::RendererProbe probe = Copy("sleep 0.2; printf 'softpipe\\n'; exec sleep 1000");
    probe.Start();
    copy = probe.Copy();
    // One wait, cut short a thousand times a second: as long as the probe ever gives its copy,
    // which answers within a moment of its 0.2 s.
    answer = probe.Answer(Platform::RendererProbe::kCopyLife);
    finished = probe.Finished();
  }
  const itimerval stopped{};
  ::setitimer(ITIMER_REAL, &stopped, nullptr);
  ::sigaction(SIGALRM, &before, nullptr);

  EXPECT_EQ(answer, "softpipe");
  EXPECT_TRUE(finished);
  EXPECT_TRUE(Reaped(copy));
}

}  // namespace
