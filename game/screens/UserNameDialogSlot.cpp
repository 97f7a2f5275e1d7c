/*
 * Creates the name dialog, hands it to the host and keeps a pointer that does not own it.
 */
#include "game/screens/UserNameDialogSlot.h"

#include "game/screens/ScreenServices.h"
#include "game/screens/UiHost.h"
#include "game/screens/UserNameDialog.h"

namespace Lumo {

void UserNameDialogSlot::Open(const ScreenServices& services, DialogListener* listener, int purpose) {
  auto* dialog = new UserNameDialog("ui/newuser.txt", services);
  dialog->dialogListener = listener;
  dialog->purpose = purpose;
  dialogId_ = dialog->id;
  // A refused dialog still belongs to this method, which has to delete it.
  if (!services.ui.AttachDialog(dialog)) {
    delete dialog;
    dialog_ = nullptr;
    return;
  }
  dialog_ = dialog;
}

UserNameDialog* UserNameDialogSlot::Opened(UiHost& ui) const {
  // Only the pointer values are compared, because dialog_ may already be deleted.
  return dialog_ && ui.FindDialog(dialogId_) == dialog_ ? dialog_ : nullptr;
}

}  // namespace Lumo
