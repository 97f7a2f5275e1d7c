/*
 * Filters messages at the back of a first-in, first-out queue, judging each only against those
 * still waiting.
 */
#include "engine/app/InputQueue.h"

#include <algorithm>

namespace Lumo {

using namespace Platform;

namespace {

bool IsColourOrDisplayChange(uint32_t message) { return message == kWmSysColorChange || message == kWmDisplayChange; }

}  // namespace

bool InputQueue::Offer(const WindowMessage& message) {
  if (!messages_.empty()) {
    const uint32_t newest = messages_.back().message;
    if (newest == kWmClose) return false;
    // Only the newest entry counts: timer, key, timer keeps both timers.
    if (message.message == kWmTimer && newest == kWmTimer) return false;
    // The whole queue is searched, and either kind blocks the other: a waiting display change
    // keeps out a colour change.
    if (IsColourOrDisplayChange(message.message) &&
        std::any_of(messages_.begin(), messages_.end(),
                    [](const WindowMessage& queued) { return IsColourOrDisplayChange(queued.message); })) {
      return false;
    }
  }
  messages_.push_back(message);
  return true;
}

std::optional<WindowMessage> InputQueue::Take() {
  if (messages_.empty()) return std::nullopt;
  const WindowMessage front = messages_.front();
  messages_.pop_front();
  return front;
}

}  // namespace Lumo
