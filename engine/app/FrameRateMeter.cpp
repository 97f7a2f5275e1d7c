/*
 * Turns counted frames and elapsed stopwatch time into a rounded rate, one measuring period after
 * another.
 */
#include "engine/app/FrameRateMeter.h"

namespace Lumo {

namespace {

constexpr double kMeasuringPeriodMs = 1000.0;

}  // namespace

void FrameRateMeter::Restart() {
  stopwatch_.Start();
  frames_ = 0;
  framesPerSecond_ = 0;
  firstMeasurement_ = true;
}

bool FrameRateMeter::CountFrame() {
  ++frames_;
  if (!firstMeasurement_ && stopwatch_.ElapsedMs() < kMeasuringPeriodMs) return false;
  stopwatch_.Stop();
  if (firstMeasurement_) {
    firstMeasurement_ = false;
    framesPerSecond_ = 0;
  } else {
    // Dividing by the real elapsed time evens out a late frame: 60 frames in 1008 ms are 59.52,
    // shown as 60.
    framesPerSecond_ = static_cast<int>(frames_ * kMeasuringPeriodMs / stopwatch_.ElapsedMs() + 0.5);
  }
  stopwatch_.Start();
  frames_ = 0;
  return true;
}

}  // namespace Lumo
