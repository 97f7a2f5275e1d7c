#pragma once

class StageList;

namespace Lumo {

class DialogListener;
class UserNameDialog;

// What the screens, dialogs and the play screen ask of the game's application: the screen
// switch, the message boxes, the user-name dialog, the tip window and the game mode. The
// application installs itself at construction and uninstalls itself when it goes, so the
// screens reach it without knowing the class that builds them; while nothing is installed
// (a test of a screen alone) there is no application to ask.
class GameServices {
 public:
  virtual ~GameServices() = default;

  // The numbered transition between two screens, behind the curtain (13 without it).
  virtual void SwitchScreen(int transition) = 0;
  // The message box of that kind (1..8), run until answered: true for the answer 1. Any
  // other kind shows nothing and gives false.
  virtual bool ShowMessageDialog(int kind) = 0;
  // Opens the user-name dialog, answering to the listener; the purpose is the opener's.
  virtual void OpenUserNameDialog(DialogListener* listener, int purpose) = 0;
  // The user-name dialog opened last, or null.
  virtual UserNameDialog* OpenedUserNameDialog() const = 0;
  // Closes the tip window (dialog 1024), marking its tip as shown; with keepYoung, a tip
  // open for at most 500 updates stays.
  virtual void CloseTipDialog(bool keepYoung) = 0;
  // The logos have run: the start-up loading takes over.
  virtual void LoadAfterLogos() = 0;
  // The title screen's pictures are no longer needed.
  virtual void UnloadTitleScreenGroup() = 0;

  // 1 the adventure campaign, any other value simple mode.
  virtual int GameMode() const = 0;
  virtual void SetGameMode(int mode) = 0;
  bool IsAdventureMode() const { return GameMode() == 1; }
  // The stage list of the running game mode; null before the lists are read.
  virtual const StageList* CurrentStageList() const = 0;
  virtual void FadeOutEffectSounds() = 0;
  virtual void FadeOutMusic() = 0;
  // "debug.txt" lies beside the program.
  virtual bool DeveloperKeysFlag() const = 0;

  static GameServices* Installed();
  // Null uninstalls.
  static void Install(GameServices* services);
};

}  // namespace Lumo
