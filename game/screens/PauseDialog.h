#pragma once

#include <string>

#include "game/screens/FlyWidget.h"

namespace Lumo {

// The pause panel over the play screen ("UI/pauseDialog.txt", id 103): any click on it, any
// of its buttons or the space bar ends the pause with the answer 1.
class PauseDialog : public FlyWidget_t {
 public:
  PauseDialog(const std::string& path, const ScreenServices& services);

  void OnKeyReleased(int keyCode) override;
  void OnClickUp(int px, int py, int clickCode) override;
  void OnButtonClicked(int buttonId) override;

 private:
  void Resume();
};

}  // namespace Lumo
