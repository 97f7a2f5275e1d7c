#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ScreenPresenter.h"

namespace Platform {

// A presenter without a screen for tests and headless runs: it keeps a copy of every frame
// it is shown (as 32-bit 0x00RRGGBB pixels) and counts the presents and the parts shown.
class HeadlessPresenter : public ScreenPresenter {
 public:
  bool Open(Window& window, int frameWidth, int frameHeight, FrameFormat format, bool vsync) override;
  void Close() override;
  // Copies the parts as they are, however they were found.
  bool Present(const uint8_t* pixels, int pitch, const FrameChanges& changed) override;
  WindowRect Viewport() const override { return {0, 0, width_, height_}; }
  int RefreshRate() const override { return refreshRate_; }
  std::string RendererName() const override { return "headless"; }
  std::string LastError() const override { return ""; }

  void SetRefreshRate(int hertz) { refreshRate_ = hertz; }
  int PresentCount() const { return presents_; }
  // The bounding box of the parts the last present was given, inside the frame.
  const WindowRect& LastChanged() const { return lastChanged_; }
  // Those parts, the exact ones first.
  const std::vector<WindowRect>& LastParts() const { return lastParts_; }
  uint32_t ShownPixel(int x, int y) const { return shown_[static_cast<size_t>(y) * width_ + x]; }

 private:
  int width_ = 0;
  int height_ = 0;
  FrameFormat format_ = FrameFormat::kXrgb8888;
  int refreshRate_ = 60;
  int presents_ = 0;
  WindowRect lastChanged_;
  std::vector<WindowRect> lastParts_;
  std::vector<uint32_t> shown_;
};

}  // namespace Platform
