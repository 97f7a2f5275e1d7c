#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "game/main/GameApp.h"

// The game's application as a test drives it, calling back after every step of any of its
// loops: a message box waits for its answer in a loop of its own, inside the step that
// opened it, and a test answers it from there as a player would.
class SteppedGameApp : public Lumo::GameApp {
 public:
  using Lumo::GameApp::GameApp;
  ~SteppedGameApp() override { ReleaseLoading(); }

  // The background loading waits, once begun, until it is released: a test sees the screens
  // that stand while it goes on, however fast the machine would load.
  void HoldLoading() {
    const std::lock_guard lock(loadingGateMutex_);
    loadingHeld_ = true;
  }
  void ReleaseLoading() {
    {
      const std::lock_guard lock(loadingGateMutex_);
      loadingHeld_ = false;
    }
    loadingGate_.notify_all();
  }
  void RunLoadingThread() override {
    {
      std::unique_lock lock(loadingGateMutex_);
      loadingGate_.wait(lock, [this] { return !loadingHeld_; });
    }
    Lumo::GameApp::RunLoadingThread();
  }

  bool PumpStep(bool& updated) override {
    const bool going = Lumo::GameApp::PumpStep(updated);
    if (afterEveryStep) afterEveryStep();
    return going;
  }

  // Empty: nothing is called.
  std::function<void()> afterEveryStep;

 private:
  std::mutex loadingGateMutex_;
  std::condition_variable loadingGate_;
  bool loadingHeld_ = false;
};
