/*
 * Runs a program for as long as a ChildProcess object lives. The constructor spawns it in a
 * process group of its own, with its output discarded, and stores the pid only if the spawn
 * succeeded. The destructor relies on that pid being the group's id too: it asks the group to end,
 * waits, then kills what remains.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// The pointers lead into the strings' own buffers, so `strings` must outlive them unchanged. The
// closing null marks the end of the list for the spawn call.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// True once the program has ended and been reaped, waiting up to `limit`.
bool Reaped(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  do {
    // With WNOHANG, waitpid returns 0 while the program still runs; the check happens at least
    // once, even with a zero limit.
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const std::string& folder, int inherited_fd) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = environment;
  std::vector<char*> argv_pointers = PointersTo(argv);
  std::vector<char*> envp_pointers = PointersTo(envp);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The duplicate stays open across exec, so the program finds it as descriptor 3.
  if (inherited_fd != -1) posix_spawn_file_actions_adddup2(&actions, inherited_fd, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group whose id is the child's pid, which is what lets the destructor
  // signal -pid_.
  posix_spawnattr_setpgroup(&attributes, 0);

  pid_t pid = -1;
  if (posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv_pointers.data(), envp_pointers.data()) == 0) {
    pid_ = pid;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  kill(-pid_, SIGTERM);
  if (!Reaped(pid_, std::chrono::milliseconds(2000))) {
    kill(-pid_, SIGKILL);
    // SIGKILL cannot be ignored, so this blocking wait collects the exit status and leaves no
    // zombie.
    waitpid(pid_, nullptr, 0);
  }
  // Helpers the program left behind in its group end too.
  kill(-pid_, SIGKILL);
}
