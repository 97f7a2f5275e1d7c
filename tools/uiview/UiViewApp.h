#pragma once

#include <memory>
#include <string>

#include "engine/app/LumoAppBase.h"
#include "game/app/HighScoreTable.h"
#include "game/app/LocaleStrings.h"
#include "game/app/UserProfiles.h"
#include "game/main/LumoAppContext.h"
#include "game/screens/ControlStyleTable.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/GameModeHost.h"
#include "game/screens/IceWidget.h"
#include "game/screens/IceWidgetListener.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "tools/uiview/UiViewScreen.h"

namespace Lumo {

// The viewer's application: a window of the game's size over the game folder (the current
// folder) with the manifest's "Init" and "Game" groups bound, the localised strings and the
// style table "ui/interf.txt". A file with a "Main" section is shown as a fly-in dialog,
// any other as a screen. When the dialog has flown out the viewer prints
// "answer <dialog> <button>" and ends. Space runs the curtain over the window.
class UiViewApp : public LumoAppBase, public IceWidgetListener {
 public:
  struct Options {
    std::string name;
    // With a shot file: the picture of the window once the dialog rests (a screen at once).
    std::string shotFile;
    // After the shot: the id of the button clicked in the dialog.
    int clickId = 0;
    bool click = false;
  };

  explicit UiViewApp(Options options);
  ~UiViewApp() override;

  // The viewer stays in the folder it was started in: the game folder.
  bool HandleStartDirectory(const std::string& /*folder*/) override { return true; }
  void OnInitialised() override;
  void OnShuttingDown() override;
  bool HandleKeyImmediately(int key, bool ctrl, bool alt) override;
  // Prints the first answer; the viewer ends after the update.
  void OnDialogButtonClicked(int dialogId, int buttonId) override;
  void AdvanceFrame() override;
  void OnCurtainClosed() override {}
  void OnCurtainOpened() override;

  // Runs the updates until the dialog rests, writes the window's picture, then clicks the
  // button asked for and runs the updates until the answer is printed. False, with a line
  // on the error stream, when a step failed.
  bool RunScript();
  // The problems met in the data, one a line on the error stream.
  void ReportProblems() const;

 private:
  bool WriteShot();

  Options options_;
  // The screens reach this application through its hosts; the game's own services (the
  // screen switch, the game mode) answer as no application would.
  LumoAppContext context_{*this};
  LocaleStrings strings_{context_};
  UserProfiles profiles_{context_};
  HighScoreTable highScores_{context_, strings_};
  ScreenFlow noFlow_;
  GameModeHost noMode_;
  ControlStyleTable_t styles_;
  ScreenServices services_;
  std::unique_ptr<UiViewScreen> screen_;
  std::unique_ptr<FlyWidget_t> dialog_;
  std::unique_ptr<IceWidget> curtain_;
  bool answered_ = false;
};

}  // namespace Lumo
