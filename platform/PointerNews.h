#pragma once

#include <cstdint>

namespace Platform {

// A count that moves on each time the pointer's known place (Window::PointerPosition) may
// have changed: a pointer or window event reached the event queue, which happens in the
// thread that pumps the window's events. A thread that follows the pointer sleeps on it
// while the pointer rests. Safe from any thread.
class PointerNews {
 public:
  static std::uint64_t Count();
  // Sleeps until the count differs from the one given; the count then.
  static std::uint64_t WaitPast(std::uint64_t seen);
  // Moves the count on: the pointer may have moved, or a waiting thread must look again (to
  // end, for example).
  static void Post();
};

}  // namespace Platform
