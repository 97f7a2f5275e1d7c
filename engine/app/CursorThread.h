#pragma once

#include <atomic>
#include <thread>

namespace Lumo {

class DDInterface;

// Samples the pointer every 10 ms while the main thread may be busy, and sleeps while no
// pointer news has come since the last sample (the place sampled cannot have changed then).
// A move is stored on the display (which, off the main thread, only records the position)
// and the main loop is woken; drawing the cursor stays with the main thread, which takes the
// move with TakeMove.
class CursorThread {
 public:
  CursorThread() = default;
  ~CursorThread() { Stop(); }
  CursorThread(const CursorThread&) = delete;
  CursorThread& operator=(const CursorThread&) = delete;

  // The display must outlive the thread (Stop ends it).
  void Start(DDInterface& display);
  // Ends the thread and waits for it, unless called on it.
  void Stop();
  bool Running() const { return running_; }
  // True once for each stored move.
  bool TakeMove() { return moved_.exchange(false); }

 private:
  void Run(DDInterface& display);

  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stop_{false};
  std::atomic<bool> moved_{false};
};

}  // namespace Lumo
