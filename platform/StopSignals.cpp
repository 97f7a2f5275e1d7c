#include "platform/StopSignals.h"

#include <SDL_hints.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

namespace Platform {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr std::size_t kSignalCount = std::size(kStopSignals);

// What the handler reaches: it may touch nothing but these (lock-free atomics) and write().
std::atomic<int> newsFd{-1};
std::atomic<int> askedBy{0};

// The catcher's own state; main thread.
std::atomic<bool> catcherExists{false};
struct sigaction earlierActions[kSignalCount];
bool caught[kSignalCount];

void OnStopSignal(int signalNumber) {
  const int savedErrno = errno;
  askedBy.store(signalNumber);
  const int fd = newsFd.load();
  if (fd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
  }
  errno = savedErrno;
}

bool Ignored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

std::unique_ptr<StopSignals> StopSignals::Catch() {
  if (catcherExists.exchange(true)) return nullptr;
  // SDL would turn TERM and INT into a quit event, the same as a click on the close box, and
  // leave HUP to kill the process with nothing saved.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  UniqueFd news(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!news) {
    catcherExists = false;
    return nullptr;
  }
  askedBy = 0;
  newsFd = news.Get();
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    ::sigaction(kStopSignals[i], nullptr, &earlierActions[i]);
    caught[i] = !Ignored(earlierActions[i]);
    if (!caught[i]) continue;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // The first of a kind is the request; the handler then gives way to the default action.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    ::sigaction(kStopSignals[i], &action, nullptr);
  }
  return std::unique_ptr<StopSignals>(new StopSignals(std::move(news)));
}

StopSignals::StopSignals(UniqueFd news) : news_(std::move(news)) {}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (caught[i]) ::sigaction(kStopSignals[i], &earlierActions[i], nullptr);
  }
  requests_.Stop();
  newsFd = -1;
  catcherExists = false;
}

void StopSignals::HearStops(std::function<void()> onStop) {
  requests_.Start(news_.Get(), [this, onStop = std::move(onStop)] {
    eventfd_t count = 0;
    if (::eventfd_read(news_.Get(), &count) == 0 && onStop) onStop();
  });
}

bool StopSignals::Asked() const { return askedBy.load() != 0; }

}  // namespace Platform
