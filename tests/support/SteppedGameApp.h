#pragma once

#include <functional>
#include <string>

#include "game/main/GameApp.h"

// The game's application as a test drives it, calling back after every step of any of its
// loops: a message box waits for its answer in a loop of its own, inside the step that
// opened it, and a test answers it from there as a player would.
class SteppedGameApp : public Lumo::GameApp {
 public:
  using Lumo::GameApp::GameApp;

  bool PumpStep(bool& updated) override {
    const bool going = Lumo::GameApp::PumpStep(updated);
    if (afterEveryStep) afterEveryStep();
    return going;
  }

  // Empty: nothing is called.
  std::function<void()> afterEveryStep;
};
