/*
 * Moves a dialog's ownership to the application, provided that it accepts the dialog.
 */
#include "game/screens/DialogOpening.h"

#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"
#include "game/screens/UiHost.h"

namespace Lumo {

Dialog* OpenThroughApplication(UiHost& ui, std::unique_ptr<Dialog> dialog, DialogListener* listener) {
  dialog->dialogListener = listener;
  if (!ui.AttachDialog(dialog.get())) return nullptr;
  // Released only after a successful attach; on refusal the unique_ptr still deletes it.
  Dialog* opened = dialog.release();
  if (opened->Manager()) opened->Manager()->MoveFocusTo(opened);
  return opened;
}

}  // namespace Lumo
