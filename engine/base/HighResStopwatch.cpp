#include "engine/base/HighResStopwatch.h"

#include "engine/base/TimeSources.h"

namespace Lumo {

void HighResStopwatch::Start() {
  running_ = true;
  ReadPerformanceCounter(startCount_);
}

void HighResStopwatch::Update() {
  std::int64_t now = startCount_;
  ReadPerformanceCounter(now);
  elapsedMs_ = static_cast<double>((now - startCount_) * 1000) / static_cast<double>(kPerformanceFrequency);
}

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
