/*
 * Measures time as the difference of two nanosecond clock readings; while running, each query
 * takes a new one, and Stop keeps the last.
 */
#include "engine/base/HighResStopwatch.h"

namespace Lumo {

void HighResStopwatch::Start() {
  running_ = true;
  startNs_ = clock_.Nanoseconds();
}

void HighResStopwatch::Update() { elapsedMs_ = static_cast<double>(clock_.Nanoseconds() - startNs_) / 1'000'000.0; }

void HighResStopwatch::Stop() {
  if (!running_) return;
  Update();
  running_ = false;
}

double HighResStopwatch::ElapsedMs() {
  if (running_) Update();
  return elapsedMs_;
}

}  // namespace Lumo
