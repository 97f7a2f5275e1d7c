#pragma once

#include <mutex>

namespace Lumo {

// A recursive lock owned by the object that guards data with it (the display, the
// application, the image fonts): the same thread may enter it again. Its users enter and
// leave it themselves or hold it for a scope with std::lock_guard / std::scoped_lock.
class CriticalSectionLock {
 public:
  CriticalSectionLock() = default;
  CriticalSectionLock(const CriticalSectionLock&) = delete;
  CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

  void Enter() { section_.lock(); }
  void Leave() { section_.unlock(); }

  // The standard lockable interface, for the scoped guards.
  void lock() { section_.lock(); }
  void unlock() { section_.unlock(); }
  bool try_lock() { return section_.try_lock(); }

  std::recursive_mutex& Section() { return section_; }

 private:
  std::recursive_mutex section_;
};

}  // namespace Lumo
