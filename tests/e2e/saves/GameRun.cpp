#include "GameRun.h"

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunProgram.h"

namespace fs = std::filesystem;

namespace {

// Start-up with the sanitizers on a busy machine takes seconds; a start that has not read the
// player files after this long is a failure, not a slow run.
constexpr auto kStartLimit = std::chrono::seconds(120);
constexpr auto kEndLimit = std::chrono::seconds(60);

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

GameRun::Outcome GameRun::Play(const KillRule& rule) {
  Outcome outcome;
  DataFolderWatch watch(DataFolder());
  if (!watch.Watching()) return outcome;
  const fs::path home = home_.Path();
  const pid_t child = StartProgram(
      program_, {},
      {"",
       (home / "output.txt").string(),
       (home / "errors.txt").string(),
       {"HOME=" + (home / "home").string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_DATA_HOME=" + (home / "data").string(), "XDG_CACHE_HOME=" + (home / "cache").string(),
        "XDG_RUNTIME_DIR=" + (home / "runtime").string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "DISPLAY=",
        // A killed process has no say on its leaks.
        "ASAN_OPTIONS=detect_leaks=0"}});
  if (child <= 0) return outcome;

  // The score table is the last player file the start reads.
  const auto startEnd = Clock::now() + kStartLimit;
  while (!outcome.started && Clock::now() < startEnd) {
    const auto change = watch.Next(Clock::now() + std::chrono::milliseconds(200));
    if (change) outcome.startChanges.push_back(*change);
    if (change && change->mask == IN_CLOSE_NOWRITE && change->name == "scoretable.dat") outcome.started = true;
    if (!change && ::waitpid(child, nullptr, WNOHANG) == child) return outcome;
  }
  if (!outcome.started) {
    WaitForProgram(child, std::chrono::milliseconds(0));
    return outcome;
  }

  ::kill(child, SIGTERM);
  std::optional<Clock::time_point> killAt;
  const auto end = Clock::now() + kEndLimit;
  bool ended = false;
  while (!outcome.killed && !ended && Clock::now() < end) {
    auto change = watch.Next(std::min(killAt.value_or(end), Clock::now() + std::chrono::milliseconds(50)));
    if (change) {
      outcome.changes.push_back(*change);
      if (!rule(*change, killAt)) continue;
    } else if (!killAt || Clock::now() < *killAt) {
      ended = ::waitpid(child, &outcome.exitCode, WNOHANG) == child;
      if (ended) outcome.exitCode = WIFEXITED(outcome.exitCode) ? WEXITSTATUS(outcome.exitCode) : -1;
      continue;
    }
    ::kill(child, SIGKILL);
    outcome.killed = true;
  }
  if (!ended) outcome.exitCode = WaitForProgram(child, kEndLimit);
  // What the game did before it ended and was not handed out yet.
  while (auto change = watch.Next(Clock::now() + std::chrono::milliseconds(20))) outcome.changes.push_back(*change);
  return outcome;
}
