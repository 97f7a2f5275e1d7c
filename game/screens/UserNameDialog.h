#pragma once

#include <string>

#include "game/app/PlayerNameRule.h"
#include "game/screens/FlyWidget.h"

namespace Lumo {

class EditWidget;

// The fly-in dialog in which the player types a new name ("ui/newuser.txt", id 101): letters
// and digits only, at most 10 of them, trimmed; the confirming button (id 1) or Enter does
// nothing while the name is empty, any other button closes it all the same. A file without
// an "Edit" control gives an empty name.
class UserNameDialog : public FlyWidget_t {
 public:
  static constexpr int kMaxNameLength = kMaxPlayerNameLength;

  UserNameDialog(const std::string& path, const ScreenServices& services);

  // The typed name; empty without an edit field.
  std::wstring Name() const;
  EditWidget* EditField() const { return edit_; }

  void Tick() override;
  void Paint(Graphics& graphics) override;
  bool AcceptsEditChar(int editId, wchar_t character) override;
  void OnEditTextEntered(int editId, const std::wstring& text) override;
  void OnButtonClicked(int buttonId) override;

  // What the opener asked the name for; the dialog only keeps it.
  int purpose = 0;

 private:
  EditWidget* edit_ = nullptr;
  bool focusPending_ = true;
};

}  // namespace Lumo
