#pragma once

#include <string>

namespace Lumo {

class DialogListener;
class UserNameDialog;

// What the screens ask of the game's application to move the game on: the screen switch,
// the message boxes, the user-name dialog, web pages and quitting. This base answers as no
// application would: no screen switches, no message box shows, nothing opens.
class ScreenFlow {
 public:
  virtual ~ScreenFlow() = default;

  // The numbered transition between two screens, behind the curtain (Transition).
  virtual void SwitchScreen(int /*transition*/) {}
  // The message box of that kind (MessageKind), run until answered: true for the answer 1.
  // Any other kind shows nothing and gives false.
  virtual bool ShowMessageDialog(int /*kind*/) { return false; }
  // Opens the user-name dialog, answering to the listener; the purpose is the opener's.
  virtual void OpenUserNameDialog(DialogListener* /*listener*/, int /*purpose*/) {}
  // The user-name dialog opened last while it is still open, or null.
  virtual UserNameDialog* OpenedUserNameDialog() const { return nullptr; }
  // The title screen's pictures are no longer needed.
  virtual void UnloadTitleScreenGroup() {}
  // The high-score screen's first parameter: 1 when the campaign's final score has just
  // entered the table, which makes the game-over screen lead to the table; 0 otherwise.
  virtual int HighScoresScreenFlag() const { return 0; }
  // The play screen's state (PlayState), -1 without one.
  virtual int PlayScreenState() const { return -1; }
  virtual void OpenWebPage(const std::string& /*url*/, bool /*shutDownAfter*/) {}
  virtual void ShutDownApp() {}
};

}  // namespace Lumo
