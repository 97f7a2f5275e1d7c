#include "engine/audio/mixer/SoundEvent.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace Lumo {

namespace {

// All sound events share one lock, so a thread can wait for any of several events at once.
// Each waiting thread brings its own condition, and an event that is set wakes only the
// threads waiting for it: the mixer sets a music stream's event a few times a second, and
// the other sound threads should sleep through that.
struct Waiter {
  std::span<SoundEvent* const> events;
  std::condition_variable signal;
};

// Never destroyed: a process may end through exit() while the sound threads wait (the child a
// library forks to show a message box, which Xlib ends so when the X server goes).
std::mutex& EventLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

// The threads waiting now; guarded by the event lock.
std::vector<Waiter*>& Waiters() {
  static auto* waiters = new std::vector<Waiter*>;
  return *waiters;
}

}  // namespace

int SoundEvent::FirstSet(std::span<SoundEvent* const> events) {
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i] && events[i]->set_) return static_cast<int>(i);
  }
  return -1;
}

void SoundEvent::Set() {
  std::lock_guard guard(EventLock());
  set_ = true;
  for (Waiter* waiter : Waiters()) {
    if (std::ranges::find(waiter->events, this) != waiter->events.end()) waiter->signal.notify_one();
  }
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
  if (ready() || timeoutMs == 0) return FirstSet(events);
  Waiter waiter{events, {}};
  std::vector<Waiter*>& waiters = Waiters();
  waiters.push_back(&waiter);
  if (timeoutMs == kWaitForever) {
    waiter.signal.wait(guard, ready);
  } else {
    waiter.signal.wait_for(guard, std::chrono::milliseconds(timeoutMs), ready);
  }
  waiters.erase(std::ranges::find(waiters, &waiter));
  return FirstSet(events);
}

}  // namespace Lumo
