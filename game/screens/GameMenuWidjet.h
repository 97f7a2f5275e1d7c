#pragma once

#include <string>

#include "game/screens/FlyWidget.h"

namespace Lumo {

// The menu the play screen opens during a level ("UI/GameMenuUI.txt"), always modal: a
// column of "Help", "Options", "Quit", "Continue" and "Replay" spread over the area of the
// points "ButtonsXY" and "ButtonsWH". Help and options open their dialogs over it, quit asks
// in a further fly-in dialog, continue and replay send it away. Once flown out it reports
// the id of the button that sent it away; the two flags tell the play screen that the quit
// dialog chose the main menu or the simple-mode screen. What the file lacks (a button, a
// point) is left out; a file that cannot be read gives the default fly-in under the id 55,
// so the play screen still knows the menu's answer.
class GameMenuWidjet_t : public FlyWidget_t {
 public:
  static constexpr const char* kFile = "UI/GameMenuUI.txt";
  static constexpr const char* kQuitFile = "UI/QuitGame.txt";
  static constexpr const char* kQuitSimpleFile = "UI/QuitGameSimple.txt";
  static constexpr int kOptionsButtonId = 1;
  static constexpr int kHelpButtonId = 2;
  static constexpr int kQuitButtonId = 3;
  static constexpr int kContinueButtonId = 4;
  static constexpr int kReplayButtonId = 5;
  // The id both quit files give their dialog, and its answers.
  static constexpr int kQuitDialogId = 301;
  static constexpr int kQuitShutDown = 1;
  static constexpr int kQuitToMainMenu = 2;
  static constexpr int kQuitToSimpleScreen = 4;
  // The play screen's state in which a level runs; "Replay" shows only then.
  static constexpr int kPlayingState = 3;
  // The result while the menu waits, flown out, to be closed.
  static constexpr int kDoneResult = 1000;

  GameMenuWidjet_t(const std::string& path, const ScreenServices& services);

  // The quit dialog's button 2 was chosen.
  bool ToMainMenu() const { return toMainMenu_; }
  // The quit dialog's button 4 was chosen.
  bool ToSimpleScreen() const { return toSimpleScreen_; }

  void Tick() override;
  // Escape acts as "Continue"; no other key does anything.
  void OnKeyReleased(int keyCode) override;
  void OnButtonClicked(int buttonId) override;
  // The answers of the dialogs opened over the menu: the quit dialog's choice, then the
  // dialog closes and the menu has the keyboard again.
  void OnDialogButtonClicked(int dialogId, int buttonId) override;

 private:
  void OpenQuitDialog();

  bool toMainMenu_ = false;
  bool toSimpleScreen_ = false;
};

}  // namespace Lumo
