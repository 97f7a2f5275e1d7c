#include "platform/FramePacer.h"

namespace Platform {

namespace {

// Displays that do not say their rate refresh at this one.
constexpr int kAssumedRefreshRate = 60;

}  // namespace

void FramePacer::Start(bool vsync, int refreshRate) {
  period_ = vsync ? 1'000'000'000ull / static_cast<uint64_t>(refreshRate > 0 ? refreshRate : kAssumedRefreshRate) : 0;
  lastFrame_ = 0;
  started_ = false;
}

void FramePacer::Shown(uint64_t nowNanoseconds) {
  lastFrame_ = nowNanoseconds;
  started_ = true;
}

uint64_t FramePacer::Skip(uint64_t nowNanoseconds) {
  if (period_ == 0) return 0;
  if (!started_ || nowNanoseconds < lastFrame_) {
    Shown(nowNanoseconds);
    return 0;
  }
  // The refreshes come at the last frame plus whole periods: the first one after now.
  const uint64_t due = lastFrame_ + ((nowNanoseconds - lastFrame_) / period_ + 1) * period_;
  lastFrame_ = due;
  return due - nowNanoseconds;
}

}  // namespace Platform
