#pragma once

namespace Lumo {

// What a dialog reports about its buttons: the dialog's id, then the button's.
class DialogListener {
 public:
  virtual ~DialogListener() = default;

  virtual void OnDialogButtonPressed(int /*dialogId*/, int /*buttonId*/) {}
  // The dialog's result has just been set to the button's id.
  virtual void OnDialogButtonClicked(int /*dialogId*/, int /*buttonId*/) {}
};

}  // namespace Lumo
