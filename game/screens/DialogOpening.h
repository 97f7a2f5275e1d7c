#pragma once

#include <memory>

namespace Lumo {

class Dialog;
class DialogListener;
class UiHost;

// Hands a dialog to the application with the listener that its answer goes to, and gives
// it the keyboard. The dialog while the application holds it; null when there is no
// application to take it (the dialog is then deleted).
Dialog* OpenThroughApplication(UiHost& ui, std::unique_ptr<Dialog> dialog, DialogListener* listener);

}  // namespace Lumo
