#include "GameRun.h"

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunProgram.h"

namespace fs = std::filesystem;

namespace {

// Start-up with the sanitizers on a busy machine takes seconds, and a played recording its own
// length on top; a run that has not ended after this long is a failure, not a slow run.
constexpr auto kRunLimit = std::chrono::seconds(180);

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

GameRun::Outcome GameRun::Run(const std::vector<std::string>& arguments, bool closeWhenStarted, const KillRule& rule) {
  Outcome outcome;
  DataFolderWatch watch(DataFolder());
  if (!watch.Watching()) return outcome;
  const fs::path home = home_.Path();
  const pid_t child = StartProgram(
      program_, arguments,
      {"",
       (home / "output.txt").string(),
       (home / "errors.txt").string(),
       {"HOME=" + (home / "home").string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_DATA_HOME=" + (home / "data").string(), "XDG_CACHE_HOME=" + (home / "cache").string(),
        "XDG_RUNTIME_DIR=" + (home / "runtime").string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "DISPLAY=",
        // A killed process has no say on its leaks.
        "ASAN_OPTIONS=detect_leaks=0"}});
  if (child <= 0) return outcome;

  std::optional<Clock::time_point> killAt;
  const auto end = Clock::now() + kRunLimit;
  bool ended = false;
  while (!outcome.killed && !ended && Clock::now() < end) {
    const auto change = watch.Next(std::min(killAt.value_or(end), Clock::now() + std::chrono::milliseconds(50)));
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
  if (!ended) outcome.exitCode = WaitForProgram(child, std::chrono::milliseconds(outcome.killed ? 60000 : 0));
  // What the game did before it ended and was not handed out yet.
  while (auto change = watch.Next(Clock::now() + std::chrono::milliseconds(20))) outcome.changes.push_back(*change);
  return outcome;
}
