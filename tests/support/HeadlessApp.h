#pragma once

#include <memory>
#include <utility>

#include "engine/audio/DSoundManager.h"
#include "platform/headless/HeadlessPresenter.h"

namespace Lumo::Testing {

// An application (LumoAppBase or a class built on it) for a run without a window of its
// own: software drawing, no frame loop that waits for updates, no system caret, and a
// presenter that shows nothing.
template <typename App>
class HeadlessApp : public App {
 public:
  template <typename... Args>
  explicit HeadlessApp(Args&&... args) : App(std::forward<Args>(args)...) {}

  bool HardwareRenderingActive() const override { return false; }
  bool PumpUntilUpdate() override { return false; }
  void ShowSystemCaret(int, int) override {}
  void PlaceSystemCaret(int, int) override {}
  void HideSystemCaret() override {}
  std::unique_ptr<Platform::ScreenPresenter> MakeScreenPresenter() override {
    return std::make_unique<Platform::HeadlessPresenter>();
  }

 protected:
  // A display that is never opened, and the sound manager of a machine without a sound
  // device: sounds bind to ids and load nothing.
  void GoWithoutDevices() {
    this->EnsureDisplay();
    this->soundManager = std::make_unique<DSoundManager>(nullptr, false, this->AppClock());
  }
};

}  // namespace Lumo::Testing
