#pragma once

#include <memory>

#include "game/app/DialogId.h"
#include "game/screens/BaseDialogWidget.h"

namespace Lumo {

class HyperlinkWidget;
class UIDescription_t;

// The main menu: the pictures and the column of menu buttons of "ui/main.txt" ("ui/main2.txt"
// with the partner's logos), the current player's name, and the user-name dialog when no
// player exists yet. Escape and "Exit" ask whether to quit.
class MainScreen : public BaseDialogWidget {
 public:
  static constexpr int kExitButtonId = 5;
  static constexpr int kUserNameDialogId = DialogId::kUserName;
  // An open dialog with this id (a message box) holds the player check back.
  static constexpr int kMessageBoxDialogId = DialogId::kHoldsPlayerCheck;

  MainScreen();
  ~MainScreen() override;

  void Tick() override;
  void TickFraction(float fraction) override;
  void Paint(Graphics& graphics) override;
  void OnKeyReleased(int keyCode) override;
  void OnButtonClicked(int buttonId) override;
  void OnDialogButtonClicked(int dialogId, int buttonId) override;

  HyperlinkWidget* NameLabel() const { return nameLabel_; }
  UIDescription_t* Description() const { return description_.get(); }
  bool PlayerCheckArmed() const { return playerCheck_; }

 private:
  bool playerCheck_ = true;
  std::unique_ptr<UIDescription_t> description_;
  HyperlinkWidget* nameLabel_ = nullptr;
};

// Both "fsdata\logo_a.png" and "fsdata\logo_na.png" lie on disk.
bool PartnerLogosExist();

}  // namespace Lumo
