/*
 * Runs a thread that polls two descriptors, the watched one and an eventfd that Stop writes to,
 * and calls back when the first is ready.
 */
#include "platform/ReadableWatch.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <cerrno>
#include <utility>

namespace Platform {

bool ReadableWatch::Start(int fd, std::function<void()> onReadable) {
  if (thread_.joinable() || fd < 0) return false;
  stop_ = UniqueFd(::eventfd(0, EFD_CLOEXEC));
  if (!stop_) return false;
  fd_ = fd;
  onReadable_ = std::move(onReadable);
  // Started last, because Run uses the fields set above.
  thread_ = std::thread([this] { Run(); });
  return true;
}

void ReadableWatch::Stop() {
  // A thread that ended by itself is still joinable, so Start refuses until Stop has joined it.
  if (!thread_.joinable()) return;
  ::eventfd_write(stop_.Get(), 1);
  thread_.join();
}

void ReadableWatch::Run() {
  pollfd waiting[] = {{fd_, POLLIN, 0}, {stop_.Get(), POLLIN, 0}};
  for (;;) {
    if (::poll(waiting, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (waiting[1].revents != 0 || (waiting[0].revents & (POLLERR | POLLNVAL)) != 0) return;
    onReadable_();
  }
}

}  // namespace Platform
