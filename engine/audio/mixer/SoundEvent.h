#pragma once

#include <cstdint>
#include <span>

namespace Lumo {

// A manual-reset event that sound buffers signal when their play cursor passes a
// notification position or when they stop. It stays set until someone resets it, so a
// signal is never lost to a thread that was not waiting yet. Safe from any thread.
class SoundEvent {
 public:
  static constexpr uint32_t kWaitForever = UINT32_MAX;

  SoundEvent() = default;
  SoundEvent(const SoundEvent&) = delete;
  SoundEvent& operator=(const SoundEvent&) = delete;

  void Set();
  void Reset();
  bool IsSet() const;

  // Sleeps until the event is set or the time is up; false when it timed out.
  bool Wait(uint32_t timeoutMs);
  // Sleeps until one of the events is set: the index of the first set one in the list, or
  // -1 when the time ran out first. Null entries are never set.
  static int WaitAny(std::span<SoundEvent* const> events, uint32_t timeoutMs);

 private:
  // The index of the first set event; the caller holds the shared lock.
  static int FirstSet(std::span<SoundEvent* const> events);

  bool set_ = false;  // guarded by the one lock every sound event shares
};

}  // namespace Lumo
