/*
 * Turns an inotify descriptor's byte stream into single changes: one read may bring several
 * events, which wait in pending_ and leave it one per Next call.
 */
#include "DataFolderWatch.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr std::uint32_t kWatched = IN_CREATE | IN_OPEN | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE |
                                   IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE;

}  // namespace

DataFolderWatch::DataFolderWatch(const std::string& folder) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
  if (fd_ >= 0) watch_ = ::inotify_add_watch(fd_, folder.c_str(), kWatched);
}

DataFolderWatch::~DataFolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<DataFolderWatch::Change> DataFolderWatch::Next(std::chrono::steady_clock::time_point deadline) {
  using namespace std::chrono;
  // Changes already queued are handed out even when the deadline has passed.
  while (pending_.empty()) {
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left < 0) return std::nullopt;
    pollfd ready{fd_, POLLIN, 0};
    // left is cut to whole milliseconds, so 0.4 ms gives 0; the added 1 keeps the loop from
    // spinning on zero-length polls.
    if (::poll(&ready, 1, static_cast<int>(std::min<long long>(left + 1, INT_MAX))) <= 0) continue;
    char bytes[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
    const ssize_t got = ::read(fd_, bytes, sizeof bytes);
    if (got > 0) pending_.append(bytes, static_cast<std::size_t>(got));
  }
  inotify_event header;
  std::memcpy(&header, pending_.data(), sizeof header);
  // Masking drops flags such as IN_ISDIR, so callers can compare with one bit; c_str() ends the
  // name at its null padding.
  Change change{header.mask & kWatched, std::string(pending_.data() + sizeof header, header.len).c_str(),
                std::chrono::steady_clock::now()};
  pending_.erase(0, sizeof header + header.len);
  return change;
}
