#pragma once

namespace Lumo {

class DialogListener;
class GameContext;
class UserNameDialog;

// Opens the user-name dialog through the context and remembers it, so that its opener can read
// the typed name when the answer comes, but only while the dialog is still attached: a closed
// dialog is deleted soon after.
class UserNameDialogSlot {
 public:
  void Open(GameContext& context, DialogListener* listener, int purpose);
  UserNameDialog* Opened(GameContext& context) const;

 private:
  UserNameDialog* dialog_ = nullptr;
  int dialogId_ = 0;
};

}  // namespace Lumo
