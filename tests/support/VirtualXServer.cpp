/*
 * Starts an Xvfb process, waits until it reports its display number through a pipe, and ends it in
 * the destructor. The constructor blocks until that report or the end of the pipe.
 */
#include "VirtualXServer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <vector>

extern char** environ;

VirtualXServer::VirtualXServer(const std::string& screen) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  // The server writes its display number into the pipe once it takes connections, and closes
  // it; one that fails to start closes it empty.
  std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  // These point into the strings of words, which must stay unchanged until the spawn.
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both pipe ends close on exec; the copy made as descriptor 3 stays open for -displayfd.
  posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t server = -1;
  const bool started = ::posix_spawnp(&server, "Xvfb", &actions, nullptr, arguments.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  if (started) server_ = server;
  std::string number;
  char byte = 0;
  ssize_t got = 0;
  // End of file can only come because this process has closed its own write end.
  while ((got = ::read(ends[0], &byte, 1)) > 0 || (got < 0 && errno == EINTR)) {
    if (got <= 0) continue;
    if (byte == '\n') break;
    number += byte;
  }
  ::close(ends[0]);
  if (!number.empty()) display_ = ":" + number;
}

VirtualXServer::~VirtualXServer() {
  // A pid of -1 given to kill would signal every process it may reach.
  if (server_ <= 0) return;
  ::kill(server_, SIGTERM);
  // Waiting reaps the child, and a signal that interrupts the wait only repeats it.
  while (::waitpid(server_, nullptr, 0) < 0 && errno == EINTR) {
  }
}
