#include "game/screens/UserNameDialogSlot.h"

#include "game/app/GameContext.h"
#include "game/screens/UserNameDialog.h"

namespace Lumo {

void UserNameDialogSlot::Open(GameContext& context, DialogListener* listener, int purpose) {
  auto* dialog = new UserNameDialog("ui/newuser.txt");
  dialog->dialogListener = listener;
  dialog->purpose = purpose;
  dialogId_ = dialog->id;
  if (!context.AttachDialog(dialog)) {
    delete dialog;
    dialog_ = nullptr;
    return;
  }
  dialog_ = dialog;
}

UserNameDialog* UserNameDialogSlot::Opened(GameContext& context) const {
  return dialog_ && context.FindDialog(dialogId_) == dialog_ ? dialog_ : nullptr;
}

}  // namespace Lumo
