#pragma once

#include <cstdint>

namespace Lumo {

// A stopwatch in milliseconds on the performance counter.
class HighResStopwatch {
 public:
  void Start();
  void Update();  // elapsed = time since Start
  void Stop();    // freezes the elapsed time
  // The live value while running, the frozen one after Stop.
  double ElapsedMs();

 private:
  std::int64_t startCount_ = 0;
  double elapsedMs_ = 0;
  bool running_ = false;
};

}  // namespace Lumo
