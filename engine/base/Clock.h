#pragma once

#include <cstdint>

namespace Lumo {

// The one clock of the program, handed to each part that measures time or waits: the
// application's frame loop, the sound manager's sweeps, the sound worker's fade ticks, the
// web transfers' polls and the profiler. The program runs on the system's monotonic clock;
// tests hand in a clock that moves only when they say so.
class Clock {
 public:
  virtual ~Clock() = default;

  // Steady time in nanoseconds from an arbitrary start.
  virtual std::uint64_t Nanoseconds() = 0;
  // Milliseconds of the same time, wrapping at 2^32 like the tick count the engine was
  // written against.
  std::uint32_t Now() { return static_cast<std::uint32_t>(Nanoseconds() / 1'000'000u); }
  // Waits that long.
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  // Waits up to that long; may come back early when the clock's owner has news.
  virtual void Wait(std::uint32_t milliseconds) { Sleep(milliseconds); }
  // As Wait, for a wait until the frame loop's next step or over several: only input and
  // wake-ups end it early, not the frame's own timer.
  virtual void Rest(std::uint32_t milliseconds) { Wait(milliseconds); }
};

}  // namespace Lumo
