/*
 * Starts child programs with posix_spawn and collects their exit codes with waitpid. StartProgram
 * prepares the arguments, environment and redirections; RunProgram then blocks until the end,
 * while WaitForProgram polls and turns to StopProgram when the child stalls. A child's exit code
 * can be collected only once, so its process id is spent after any of these waits returns.
 */
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <string_view>
#include <thread>

#include "StallWatch.h"

extern char** environ;

namespace {

// The test's environment with the run's entries in place of the test's own of the same name.
std::vector<std::string> EnvironmentFor(const std::vector<std::string>& entries) {
  // Keeps the equals sign: "HOME=/tmp" gives "HOME=". An entry without one gives an empty name, as
  // npos + 1 wraps to 0.
  const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=') + 1); };
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) {
    bool replaced = false;
    for (const std::string& entry : entries) replaced = replaced || nameOf(*variable) == nameOf(entry);
    if (!replaced) environment.emplace_back(*variable);
  }
  environment.insert(environment.end(), entries.begin(), entries.end());
  return environment;
}

// The exit code of a program reaped with that status; -1 when it did not exit by itself.
int ExitCode(pid_t ended, pid_t child, int status) {
  // The status is looked at only if waitpid returned this child; an error or an end by a signal
  // gives -1.
  return ended == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The pointers lead into the words themselves, so the vector must outlive them unchanged. The
// closing null marks the end of the array for the spawn.
std::vector<char*> NullEnded(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments, const ProgramRun& run) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = EnvironmentFor(run.environment);
  const std::vector<char*> argv = NullEnded(words);
  const std::vector<char*> envp = NullEnded(environment);

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  // The child carries out these actions in the order added, before it runs the program, so
  // relative output paths start from this folder.
  if (!run.folder.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, run.folder.c_str());
  if (!run.outputFile.empty()) {
    ::posix_spawn_file_actions_addopen(&actions, 1, run.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  if (!run.errorFile.empty()) {
    ::posix_spawn_file_actions_addopen(&actions, 2, run.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  pid_t child = 0;
  // posix_spawn returns an error number, not -1, so only 0 means that child was set.
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

int WaitForProgram(pid_t child, const std::string& what) {
  if (child <= 0) return -1;
  Lumo::Testing::StallWatch watch = Lumo::Testing::ProgramWatch(child, what);
  int status = 0;
  pid_t ended = 0;
  // 0 means still running; the child's id or an error ends the loop.
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0) {
    if (!watch.Advancing()) {
      ADD_FAILURE() << watch.Stalled();
      return StopProgram(child);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ExitCode(ended, child, status);
}

int StopProgram(pid_t child) {
  if (child <= 0) return -1;
  int status = 0;
  const pid_t ended = ::waitpid(child, &status, WNOHANG);
  // A child that has already ended keeps its own exit code and gets no signal. Otherwise the wait
  // after the kill reaps it, so no zombie is left.
  if (ended != 0) return ExitCode(ended, child, status);
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return -1;
}

int RunProgram(const std::string& program, const std::vector<std::string>& arguments, const ProgramRun& run) {
  const pid_t child = StartProgram(program, arguments, run);
  if (child < 0) return -1;
  int status = 0;
  // Blocks with no stall limit, unlike WaitForProgram.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
