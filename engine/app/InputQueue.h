#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/WindowMessage.h"

namespace Lumo {

// The window's input and window events, held until the frame loop hands them to the widgets
// one per pump step. Repeats that carry nothing new are not queued: a timer right behind a
// timer, anything behind a close (the run is ending), and a second colour or display change
// while one is still waiting.
class InputQueue {
 public:
  // False when the message was left out.
  bool Offer(const Platform::WindowMessage& message);
  std::optional<Platform::WindowMessage> Take();

  bool Empty() const { return messages_.empty(); }
  std::size_t Size() const { return messages_.size(); }
  void Clear() { messages_.clear(); }

 private:
  std::deque<Platform::WindowMessage> messages_;
};

}  // namespace Lumo
