#include "GameRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "PlaybackViewer.h"
#include "RunProgram.h"
#include "StallWatch.h"
#include "VirtualXServer.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

GameRun::GameRun(std::string program, const Files& before) : program_(std::move(program)) {
  for (const char* name : {"home", "config", "cache", "runtime"}) fs::create_directories(home_.Path() / name);
  fs::create_directories(DataFolder());
  for (const auto& [name, bytes] : before)
    home_.Write((fs::relative(DataFolder(), home_.Path()) / name).string(), bytes);
}

std::string GameRun::DataFolder() const {
  return (home_.Path() / "data" / "Orvik Games" / "Zentaria Mahjong").string();
}

GameRun::Files GameRun::FilesNow() const {
  Files files;
  for (const auto& entry : fs::directory_iterator(DataFolder())) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  return files;
}

GameRun::Outcome GameRun::Run(const std::vector<std::string>& arguments, bool fastForward, const KillRule& rule) {
  Outcome outcome;
  DataFolderWatch watch(DataFolder());
  if (!watch.Watching()) return outcome;
  const fs::path home = home_.Path();
  std::vector<std::string> environment = {
      "HOME=" + (home / "home").string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
      "XDG_DATA_HOME=" + (home / "data").string(), "XDG_CACHE_HOME=" + (home / "cache").string(),
      "XDG_RUNTIME_DIR=" + (home / "runtime").string(), "SDL_AUDIODRIVER=dummy",
      // A killed process has no say on its leaks.
      "ASAN_OPTIONS=detect_leaks=0"};
  // A played recording goes to its end without pause: the viewer's "0" on a window of the run's
  // own virtual X server, drawn by SDL's software renderer. Otherwise the game runs headless.
  std::optional<VirtualXServer> server;
  std::optional<PlaybackViewer> viewer;
  if (fastForward) {
    server.emplace();
    if (server->Display().empty()) return outcome;
    viewer.emplace(server->Display());
    environment.insert(environment.end(), {"DISPLAY=" + server->Display(), "SDL_VIDEODRIVER=x11",
                                           "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"});
  } else {
    environment.insert(environment.end(), {"DISPLAY=", "SDL_VIDEODRIVER=dummy"});
  }
  const pid_t child = StartProgram(program_, arguments,
                                   {"", (home / "output.txt").string(), (home / "errors.txt").string(), environment});
  if (child <= 0) return outcome;
  // The start's changes wait in the watch meanwhile; the saves watched come at the end.
  if (viewer) viewer->FastForwardToTheEnd(child);
  const bool closeWhenStarted = !fastForward;

  // Start-up with the sanitizers takes seconds, and a played recording its updates on top,
  // which a busy machine stretches: the run is waited for while it works.
  Lumo::Testing::StallWatch running = Lumo::Testing::ProgramWatch(child, "the game run's end");
  std::optional<Clock::time_point> killAt;
  bool ended = false;
  while (!outcome.killed && !ended) {
    if (!running.Advancing()) {
      ADD_FAILURE() << running.Stalled();
      break;
    }
    const auto soon = Clock::now() + std::chrono::milliseconds(50);
    const auto change = watch.Next(killAt ? std::min(*killAt, soon) : soon);
    if (change) {
      (outcome.started ? outcome.changes : outcome.startChanges).push_back(*change);
      // The score table is the last player file the start reads.
      if (!outcome.started && change->mask == IN_CLOSE_NOWRITE && change->name == "scoretable.dat") {
        outcome.started = true;
        if (closeWhenStarted) ::kill(child, SIGTERM);
      }
      if (!rule(*change, killAt)) continue;
    } else if (!killAt || Clock::now() < *killAt) {
      int status = 0;
      ended = ::waitpid(child, &status, WNOHANG) == child;
      if (ended) outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      continue;
    }
    ::kill(child, SIGKILL);
    outcome.killed = true;
  }
  if (!ended) outcome.exitCode = outcome.killed ? WaitForProgram(child, "the killed game's end") : StopProgram(child);
  // What the game did before it ended and was not handed out yet.
  while (auto change = watch.Next(Clock::now() + std::chrono::milliseconds(20))) outcome.changes.push_back(*change);
  return outcome;
}
