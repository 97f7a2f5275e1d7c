#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/DDInterface.h"
#include "engine/graphics/DisplayHost.h"
#include "platform/ScreenPresenter.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessPresenter.h"

namespace Lumo::Testing {

// The application's side of the display, as plain fields.
class FakeDisplayHost : public DisplayHost {
 public:
  int FrameWidth() const override { return width; }
  int FrameHeight() const override { return height; }
  int FullScreenColourDepth() const override { return colourDepth; }
  void MarkVSyncBroken() override { vsyncBroken = true; }
  bool WaitForVSync() const override { return waitForVSync; }
  bool SoftVSync() const override { return softVSync; }
  bool NativePopupShown() const override { return nativePopupShown; }
  bool PageFlip() const override { return pageFlip; }
  bool AskAbout3D() const override { return askAbout3D; }
  bool ThreeDChoiceMade() const override { return threeDChoiceMade; }
  void OnHardwareTestRun() override { ++hardwareTestHooks; }

  int width = 200;
  int height = 150;
  int colourDepth = 32;
  bool vsyncBroken = false;
  bool waitForVSync = false;
  bool softVSync = true;
  bool nativePopupShown = false;
  bool pageFlip = true;
  bool askAbout3D = false;
  bool threeDChoiceMade = false;
  int hardwareTestHooks = 0;
};

// The headless presenter with faults to order: opening or showing can fail, the desktop can be
// larger than the frame (the viewport then fits the frame into it), and frames too large to
// copy are accepted without a copy.
class FaultyPresenter : public Platform::HeadlessPresenter {
 public:
  bool Open(Platform::Window& window, int frameWidth, int frameHeight, Platform::FrameFormat format,
            bool vsync) override {
    openedFormat = format;
    openedVSync = vsync;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    if (failOpen) return false;
    if (int64_t{frameWidth} * frameHeight > kLargestCopy) return true;
    return HeadlessPresenter::Open(window, frameWidth, frameHeight, format, vsync);
  }
  bool Present(const uint8_t* pixels, int pitch, const Platform::FrameChanges& changed) override {
    lastChanges = changed;
    if (failPresent) return false;
    return HeadlessPresenter::Present(pixels, pitch, changed);
  }
  Platform::WindowRect Viewport() const override {
    if (outputWidth == 0) return HeadlessPresenter::Viewport();
    return Platform::PlaceFrame(frameWidth_, frameHeight_, outputWidth, outputHeight).rect;
  }
  std::string LastError() const override { return failOpen ? "refused by the test" : ""; }
  Platform::RenderDevice* Device() override { return device; }

  static constexpr int64_t kLargestCopy = int64_t{1} << 24;
  bool failOpen = false;
  bool failPresent = false;
  int outputWidth = 0;
  int outputHeight = 0;
  // The device the 3-D path draws with; none by default.
  Platform::RenderDevice* device = nullptr;
  Platform::FrameFormat openedFormat = Platform::FrameFormat::kXrgb8888;
  bool openedVSync = false;
  // The parts the last present was handed, as they were found.
  Platform::FrameChanges lastChanges;

 private:
  int frameWidth_ = 0;
  int frameHeight_ = 0;
};

// A display over a faulty presenter, with a framed window and a full-screen one to open on.
class DisplayFixture : public ::testing::Test {
 protected:
  DisplayFixture() {
    auto owned = std::make_unique<FaultyPresenter>();
    presenter = owned.get();
    display = std::make_unique<DDInterface>(host, std::move(owned));
  }

  void SetUp() override {
    framedWindow = Platform::Window::Create("display", {0, 0, host.width, host.height}, false);
    fullScreenWindow = Platform::Window::Create("display", {0, 0, host.width, host.height}, true);
    ASSERT_TRUE(framedWindow && fullScreenWindow) << Platform::Window::LastError();
  }

  // The display goes before the windows it shows in.
  void TearDown() override { display.reset(); }

  int Open(bool windowed) { return display->OpenDisplay(windowed ? *framedWindow : *fullScreenWindow, windowed); }

  FakeDisplayHost host;
  FaultyPresenter* presenter = nullptr;
  std::unique_ptr<DDInterface> display;
  std::unique_ptr<Platform::Window> framedWindow;
  std::unique_ptr<Platform::Window> fullScreenWindow;
};

// A display on a window of its own, as the program opens it: drawing in 2-D, or in 3-D through
// the SDL renderer that SDL_RENDER_DRIVER names. `opened` tells whether it opened so.
struct WindowedDisplay {
  WindowedDisplay(bool threeD, int width, int height) {
    host.width = width;
    host.height = height;
    window = Platform::Window::Create(threeD ? "3-D" : "2-D", {0, 0, width, height}, false);
    display = std::make_unique<DDInterface>(host, Platform::MakeSdlPresenter());
    display->Set3D(threeD);
    opened = window && display->OpenDisplay(*window, true) == DDInterface::kResultOk && display->Is3D() == threeD;
  }

  FakeDisplayHost host;
  std::unique_ptr<Platform::Window> window;
  std::unique_ptr<DDInterface> display;
  bool opened = false;
};

}  // namespace Lumo::Testing
