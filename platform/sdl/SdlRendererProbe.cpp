// The renderer probe: the copy of the program that answers it, and the side that starts it. Both
// live in this one file so that a program able to start a probe always holds the answer too,
// which runs before anything else of the program does.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/RendererProbe.h"
#include "platform/sdl/SdlRenderDevice.h"

extern char** environ;

namespace Platform {

namespace {

// Set in the environment of the copy that answers, to the process id of the program that asks.
constexpr const char* kProbeMark = "LUMO_RENDERER_PROBE";

// What GL drivers that rasterise on the processor call themselves, in lower case: Mesa's three,
// Google's SwiftShader, and Windows' own, should the library be built there.
constexpr std::array<std::string_view, 6> kSoftwareRasterisers = {
    "llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic",
};

void WriteAll(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
    if (count <= 0) return;
    written += static_cast<size_t>(count);
  }
}

// The copy's whole life: the renderer SDL opens when asked for an accelerated one, described on
// the standard output in one line (empty when there is none), then the end. _exit: nothing of
// the program's start-up has run, and nothing of its shut-down must. The copy ends with the
// program that asked, however that ends (a crash, an exit that destroys nothing): a driver that
// never answers would otherwise keep it running with nobody left to end it.
[[noreturn]] void AnswerProbe(const char* asker) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The program may have ended before the line above took effect.
  if (std::to_string(::getppid()) != asker) ::_exit(1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) ::_exit(1);
  std::string description;
  if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN)) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
      description = DescribeSdlRenderer(renderer);
    }
  }
  WriteAll(STDOUT_FILENO, description + "\n");
  ::_exit(0);
}

[[maybe_unused]] const bool gProbeAnswered =
    std::getenv(kProbeMark) ? (AnswerProbe(std::getenv(kProbeMark)), true) : false;

std::string RunningProgram() {
  std::array<char, PATH_MAX> path{};
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  return length > 0 ? std::string(path.data(), static_cast<size_t>(length)) : "";
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view description) {
  std::string lower(description);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::any_of(kSoftwareRasterisers.begin(), kSoftwareRasterisers.end(),
                     [&lower](std::string_view name) { return lower.find(name) != std::string::npos; });
}

RendererProbe::~RendererProbe() { EndCopy(); }

void RendererProbe::Start() {
  if (started_) return;
  started_ = true;
  startedAt_ = std::chrono::steady_clock::now();
  std::vector<std::string> words = command_.empty() ? std::vector<std::string>{RunningProgram()} : command_;
  int ends[2];
  if (words.front().empty() || ::pipe2(ends, O_CLOEXEC) != 0) return;
  output_ = UniqueFd(ends[0]);
  const UniqueFd input(ends[1]);
  // Only this end waits on nothing: the copy writes its line as it would to any pipe.
  ::fcntl(output_.Get(), F_SETFL, ::fcntl(output_.Get(), F_GETFL) | O_NONBLOCK);

  std::vector<char*> environment;
  for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
  std::string mark = std::string(kProbeMark) + "=" + std::to_string(::getpid());
  environment.push_back(mark.data());
  environment.push_back(nullptr);
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.Get(), STDOUT_FILENO);
  // What the driver says on its way stays out of the program's own output.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  if (::posix_spawn(&child, arguments.front(), &actions, nullptr, arguments.data(), environment.data()) == 0) {
    child_ = child;
  }
  posix_spawn_file_actions_destroy(&actions);
  if (child_ <= 0) output_.Reset();
}

std::optional<std::string> RendererProbe::Answer(std::chrono::milliseconds limit) {
  Start();
  if (child_ <= 0) return answer_;
  const auto now = std::chrono::steady_clock::now();
  const auto lifeEnd = startedAt_ + kCopyLife;
  if (ReadUntil(std::min(now + limit, lifeEnd)) || std::chrono::steady_clock::now() >= lifeEnd) {
    // A whole line is the answer, whatever the copy does after it; anything less is none.
    const size_t end = text_.find('\n');
    if (end != std::string::npos) answer_ = text_.substr(0, end);
    EndCopy();
  }
  return answer_;
}

bool RendererProbe::ReadUntil(std::chrono::steady_clock::time_point deadline) {
  while (true) {
    std::array<char, 512> chunk{};
    const ssize_t count = ::read(output_.Get(), chunk.data(), chunk.size());
    if (count == 0) return true;
    if (count > 0) {
      text_.append(chunk.data(), static_cast<size_t>(count));
      if (text_.find('\n') != std::string::npos) return true;
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    // A signal that cuts the wait short only brings the next look.
    pollfd ready{output_.Get(), POLLIN, 0};
    ::poll(&ready, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
  }
}

void RendererProbe::EndCopy() {
  output_.Reset();
  if (child_ <= 0) return;
  // Killing a copy that has ended by itself, and waits to be reaped, does nothing.
  ::kill(child_, SIGKILL);
  while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
}

}  // namespace Platform
