/*
 * Leads a released space bar, a click and a button to the same Resume, which sets the answer and
 * starts the flight out.
 */
#include "game/screens/PauseDialog.h"

#include "platform/KeyCodes.h"

namespace Lumo {

PauseDialog::PauseDialog(const std::string& path, const ScreenServices& services)
    : FlyWidget_t(path, 0, true, services) {}

void PauseDialog::Resume() {
  answer = 1;
  state = kFlyingOut;
}

void PauseDialog::OnKeyReleased(int keyCode) {
  if (keyCode == Platform::kVkSpace) Resume();
}

void PauseDialog::OnClickUp(int /*px*/, int /*py*/, int /*clickCode*/) { Resume(); }

void PauseDialog::OnButtonClicked(int /*buttonId*/) { Resume(); }

}  // namespace Lumo
