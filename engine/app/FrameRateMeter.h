#pragma once

namespace Lumo {

// The frame-rate overlay's measure: each draw pass counts a frame, and once a second the
// count becomes the frames per second shown. The first measurement after a restart shows 0.
class FrameRateMeter {
 public:
  // What the meter times with, in milliseconds.
  class Stopwatch {
   public:
    virtual ~Stopwatch() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Live while running, frozen after Stop.
    virtual double ElapsedMs() = 0;
  };

  explicit FrameRateMeter(Stopwatch& stopwatch) : stopwatch_(stopwatch) {}

  // Starts over: the stopwatch runs from now and the next frame shows 0.
  void Restart();
  // One draw pass: true when the value shown was measured again.
  bool CountFrame();
  int FramesPerSecond() const { return framesPerSecond_; }

 private:
  Stopwatch& stopwatch_;
  int frames_ = 0;
  int framesPerSecond_ = 0;
  bool firstMeasurement_ = true;
};

}  // namespace Lumo
