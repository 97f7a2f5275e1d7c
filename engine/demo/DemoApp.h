#pragma once

#include <memory>

#include "engine/app/LumoAppBase.h"
#include "engine/demo/DemoScreen.h"

namespace Lumo {

// The engine's demo program: a 1024 x 768 window (windowed unless the settings say full
// screen) showing the demo screen. Its settings live under "Zentaria\LumoDemo". It draws in
// 3-D when the hardware test recommends it (or a stored choice says so).
class DemoApp : public LumoAppBase {
 public:
  DemoApp();
  ~DemoApp() override;

  void OnInitialised() override;
  void OnShuttingDown() override;

  // Null before set-up and after shut-down.
  DemoScreen* Screen() const { return screen_.get(); }

 private:
  void DropScreen();

  std::unique_ptr<DemoScreen> screen_;
};

}  // namespace Lumo
