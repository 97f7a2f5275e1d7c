#pragma once

namespace Lumo {

class DialogListener;
class UiHost;
class UserNameDialog;
struct ScreenServices;

// Opens the user-name dialog through the application and remembers it, so that its opener
// can read the typed name when the answer comes, but only while the dialog is still
// attached: a closed dialog is deleted soon after.
class UserNameDialogSlot {
 public:
  void Open(const ScreenServices& services, DialogListener* listener, int purpose);
  UserNameDialog* Opened(UiHost& ui) const;

 private:
  UserNameDialog* dialog_ = nullptr;
  int dialogId_ = 0;
};

}  // namespace Lumo
