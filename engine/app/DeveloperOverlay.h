#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/FrameRateMeter.h"
#include "engine/base/HighResStopwatch.h"
#include "engine/graphics/IntRect.h"

namespace Lumo {

class DDImage;
class Image;
class ImageRegistry;
class NativeDisplay;
class SysFont;

// The developer's small overlays in the bottom right corner: the frame rate or the pointer
// position in one image, and the playing time left in a played demo in a second image just
// above it. Each text is white on black in the system's sans face at 8 points; fonts and
// images are made at their first use and kept.
class DeveloperOverlay {
 public:
  static constexpr int kImageWidth = 50;
  static constexpr int kFontPoints = 8;
  static constexpr int kEdgeGap = 10;
  static constexpr int kDemoTimeGap = 5;

  // The frame rate is timed on the clock; the panels join the program's images (neither
  // owned).
  DeveloperOverlay(Clock& clock, ImageRegistry& images);
  ~DeveloperOverlay();
  DeveloperOverlay(const DeveloperOverlay&) = delete;
  DeveloperOverlay& operator=(const DeveloperOverlay&) = delete;

  // The frame-rate measurement starts over; its first text shows 0.
  void RestartFrameRate() { meter_.Restart(); }
  // One draw pass counted; the text is renewed about once a second.
  void PrepareFrameRate(NativeDisplay& display);
  void PreparePointer(NativeDisplay& display, int x, int y);
  // The time left, renewed at most once a second of logic time (1000 / multiplier ms).
  void PrepareDemoTime(NativeDisplay& display, std::uint32_t now, double updateMultiplier, std::int64_t msLeft);
  // The overlay image 10 pixels from the right and bottom of the area, and the demo time
  // 5 pixels above it; the part of the frame drawn over.
  IntRect DrawOnto(Image& frame, int areaWidth, int areaHeight, bool withDemoTime);

  // "hh:mm:ss" of a time in milliseconds.
  static std::wstring FormatDemoTime(std::int64_t milliseconds);
  // The last texts drawn.
  const std::wstring& ShownOverlayText() const { return overlay_.text; }
  const std::wstring& ShownDemoTime() const { return demoTime_.text; }

 private:
  struct Panel {
    std::unique_ptr<DDImage> image;
    std::wstring text;
  };
  class HighResTimer : public FrameRateMeter::Stopwatch {
   public:
    explicit HighResTimer(Clock& clock) : watch_(clock) {}
    void Start() override { watch_.Start(); }
    void Stop() override { watch_.Stop(); }
    double ElapsedMs() override { return watch_.ElapsedMs(); }

   private:
    HighResStopwatch watch_;
  };

  // The panel's font and image, made at its first use.
  void EnsurePanel(NativeDisplay& display, std::unique_ptr<SysFont>& font, Panel& panel);
  static void Redraw(Panel& panel, SysFont& font, const std::wstring& text);

  ImageRegistry& images_;
  HighResTimer timer_;
  FrameRateMeter meter_{timer_};
  Panel overlay_;  // shared by the frame rate and the pointer position
  Panel demoTime_;
  std::unique_ptr<SysFont> frameRateFont_;
  std::unique_ptr<SysFont> pointerFont_;
  std::unique_ptr<SysFont> demoTimeFont_;
  std::uint32_t lastDemoTimeTick_ = 0;
};

}  // namespace Lumo
