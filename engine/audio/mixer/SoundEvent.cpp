#include "engine/audio/mixer/SoundEvent.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Lumo {

namespace {

// All sound events share one lock and one condition, so a thread can wait for any of
// several events at once. Events are set a few dozen times a second at most, so the
// shared lock costs nothing worth counting.
// Neither is ever destroyed: a condition's destruction waits for the threads that wait on it,
// and a process that ends through exit() while the sound threads wait (the child a library
// forks to show a message box, which Xlib ends so when the X server goes) would wait forever.
std::mutex& EventLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::condition_variable& EventSignal() {
  static auto* signal = new std::condition_variable;
  return *signal;
}

}  // namespace

int SoundEvent::FirstSet(std::span<SoundEvent* const> events) {
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i] && events[i]->set_) return static_cast<int>(i);
  }
  return -1;
}

void SoundEvent::Set() {
  {
    std::lock_guard guard(EventLock());
    set_ = true;
  }
  EventSignal().notify_all();
}

void SoundEvent::Reset() {
  std::lock_guard guard(EventLock());
  set_ = false;
}

bool SoundEvent::IsSet() const {
  std::lock_guard guard(EventLock());
  return set_;
}

bool SoundEvent::Wait(uint32_t timeoutMs) {
  SoundEvent* const self[] = {this};
  return WaitAny(self, timeoutMs) == 0;
}

int SoundEvent::WaitAny(std::span<SoundEvent* const> events, uint32_t timeoutMs) {
  std::unique_lock guard(EventLock());
  const auto ready = [&] { return FirstSet(events) >= 0; };
  if (timeoutMs == kWaitForever) {
    EventSignal().wait(guard, ready);
  } else {
    EventSignal().wait_for(guard, std::chrono::milliseconds(timeoutMs), ready);
  }
  return FirstSet(events);
}

}  // namespace Lumo
