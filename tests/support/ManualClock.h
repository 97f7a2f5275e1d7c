#pragma once

#include <atomic>
#include <cstdint>

#include "engine/base/Clock.h"

// Time that moves only when the code under test sleeps or the test moves it on, in whole
// milliseconds. Safe to read from any thread, so a worker can run on it.
class ManualClock : public Lumo::Clock {
 public:
  std::uint64_t Nanoseconds() override {
    ++reads;
    return std::uint64_t{now.load()} * 1'000'000u;
  }
  void Sleep(std::uint32_t milliseconds) override {
    ++sleeps;
    now += milliseconds;
  }

  // The milliseconds the clock reads (wrapping at 2^32, as Now does).
  std::atomic<std::uint32_t> now{50000};
  // How many times the code slept on it, and how many times it read it.
  std::atomic<int> sleeps{0};
  std::atomic<int> reads{0};
};
