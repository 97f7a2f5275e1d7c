#pragma once

#include <cstdint>

#include "engine/base/Clock.h"

namespace Lumo {

// A stopwatch in milliseconds on the clock it is handed (not owned).
class HighResStopwatch {
 public:
  explicit HighResStopwatch(Clock& clock) : clock_(clock) {}

  void Start();
  void Update();  // elapsed = time since Start
  void Stop();    // freezes the elapsed time
  // The live value while running, the frozen one after Stop.
  double ElapsedMs();

 private:
  Clock& clock_;
  std::uint64_t startNs_ = 0;
  double elapsedMs_ = 0;
  bool running_ = false;
};

}  // namespace Lumo
