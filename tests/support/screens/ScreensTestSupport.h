#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "TempFolder.h"
#include "engine/app/LumoAppBase.h"
#include "game/app/HighScoreTable.h"
#include "game/app/LocaleStrings.h"
#include "game/app/UserProfiles.h"
#include "game/main/LumoAppContext.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/ControlStyleTable.h"
#include "game/screens/GameModeHost.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UserNameDialog.h"
#include "game/screens/UserNameDialogSlot.h"

namespace Lumo::Testing {

// The application the screens ask for files, pictures and fonts: a display that is never
// opened, software drawing, and font errors recorded instead of shown.
class ScreensTestApp : public HeadlessApp<LumoAppBase> {
 public:
  ScreensTestApp();
  void ReportFontError(const std::wstring& message) override { fontErrors.push_back(message); }
  // The application's hosts: files, pictures, fonts, dialogs, sound and display.
  LumoAppContext& Hosts() { return context_; }

  std::vector<std::wstring> fontErrors;

 private:
  LumoAppContext context_{*this};
};

// The game's hosts as the screens see them, over a test application (files, pictures, fonts,
// dialogs): what the screens ask of the game's application is recorded instead: the cues, in
// order, as "name" or "name (base)", the screen switches and message boxes, each box answered
// with `messageAnswer`, the web pages, the purposes of the user-name dialogs (each opened from
// "ui/newuser.txt" and attached as the game does), the sound groups' volumes, and the other
// requests by name; the display's answers are the fields below. `Services()` hands them to the
// screens with the data below (texts, players and high scores of their own, read and written
// through this context) and the style table given (an empty one by default).
class FakeGameContext : public LumoAppContext, public ScreenFlow, public GameModeHost {
 public:
  explicit FakeGameContext(LumoAppBase& app, const ControlStyleTable_t* styles = nullptr);
  FakeGameContext(const FakeGameContext&) = delete;
  FakeGameContext& operator=(const FakeGameContext&) = delete;

  const ScreenServices& Services() const { return services_; }

  int PlayCue(const std::string& name, bool useBase) override {
    cues.push_back(useBase ? name + " (base)" : name);
    return 1;
  }
  void SwitchScreen(int transition) override { transitions.push_back(transition); }
  bool ShowMessageDialog(int kind) override {
    messageKinds.push_back(kind);
    return messageAnswer;
  }
  void ShutDownApp() override { requests.push_back("shut down"); }
  void UnloadTitleScreenGroup() override { requests.push_back("unload title group"); }
  void OpenWebPage(const std::string& url, bool shutDownAfter) override {
    pages.push_back(shutDownAfter ? url + " (then shut down)" : url);
  }
  void OpenUserNameDialog(DialogListener* listener, int purpose) override;
  UserNameDialog* OpenedUserNameDialog() const override;
  int HighScoresScreenFlag() const override { return highScoresFlag; }
  int GameMode() const override { return gameMode; }
  void SetGameMode(int mode) override { gameMode = mode; }
  int PlayScreenState() const override { return playScreenState; }
  const StageList* CurrentStageList() const override { return stageList; }
  void SetStageListType(int type) override { requests.push_back("stage list type " + std::to_string(type)); }
  void SelectTileset(int index) override {
    requests.push_back("tileset " + std::to_string(index));
    tilesetIndex = index;
  }
  int CurrentTilesetIndex() const override { return tilesetIndex; }
  void FadeOutMusic() override { requests.push_back("fade out music"); }
  bool OpenSong(int song, const std::string& file) override {
    requests.push_back("open song " + std::to_string(song) + " " + file);
    return true;
  }
  void CloseSong(int song) override { requests.push_back("close song " + std::to_string(song)); }
  void FadeSongIn(int song, int offset, double speedPerUpdate, bool noLoop) override;
  void StopSound(int soundId, int fadeMilliseconds, bool deleteWhenFinished) override;
  void CloseDialog(int id) override {
    requests.push_back("close " + std::to_string(id));
    LumoAppContext::CloseDialog(id);
  }

  void SetSoundGroupVolume(int group, int percent) override { groupVolumes[group] = percent; }
  bool HardwareRenderingSupported() const override { return hardwareSupported; }
  bool HardwareRenderingRecommended() const override { return hardwareRecommended; }
  bool WindowedModeUnavailable() const override { return forcedFullScreen; }
  bool CustomCursorsEnabled() const override { return customCursors; }
  void SetCustomCursorsEnabled(bool enabled) override { customCursors = enabled; }
  void ChangeScreenMode(bool windowed, bool hardware) override {
    requests.push_back(std::string("screen mode ") + (windowed ? "windowed" : "full") + (hardware ? " 3-D" : " 2-D"));
  }

  LocaleStrings strings{*this};
  UserProfiles profiles{*this};
  HighScoreTable highScores{*this, strings};
  std::vector<std::string> cues;
  std::vector<int> transitions;
  std::vector<int> messageKinds;
  bool messageAnswer = false;
  std::vector<std::string> requests;
  std::vector<std::string> pages;
  std::vector<int> namePurposes;
  int gameMode = 0;
  int playScreenState = -1;
  // The high-score screen's first parameter.
  int highScoresFlag = 0;
  const StageList* stageList = nullptr;
  int tilesetIndex = 0;
  std::map<int, int> groupVolumes;
  bool hardwareSupported = false;
  bool hardwareRecommended = false;
  bool forcedFullScreen = false;
  bool customCursors = false;

 private:
  ControlStyleTable_t noStyles_;
  ScreenServices services_;
  UserNameDialogSlot nameDialog_;
};

// The same services with another style table.
ScreenServices WithStyles(const ScreenServices& services, const ControlStyleTable_t& styles);

// A screen that records what its controls report, one line per report.
class RecordingScreen : public BaseDialogWidget {
 public:
  RecordingScreen() : BaseDialogWidget(7, false) {}
  void OnButtonClicked(int buttonId) override { reports.push_back("button " + std::to_string(buttonId)); }
  void OnCheckboxToggled(int checkboxId, bool checked) override {
    reports.push_back("checkbox " + std::to_string(checkboxId) + (checked ? " on" : " off"));
  }

  std::vector<std::string> reports;
};

// Each test runs in a temporary game folder of its own (the current folder) with an
// application over it; what the screens ask of the game is recorded.
class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A text file with CR LF line ends written for "\n".
  void WriteText(const std::string& name, const std::string& text) const;
  // A PNG file of width x height pixels of one 0xAARRGGBB colour.
  void WritePicture(const std::string& name, int width, int height, uint32_t colour) const;

  // What the screens are handed: the fake game's hosts.
  const ScreenServices& Services() const { return game_->Services(); }

  TempFolder folder_;
  std::unique_ptr<ScreensTestApp> app_;
  std::unique_ptr<FakeGameContext> game_;
  std::vector<std::string> boxes_;

 private:
  std::filesystem::path startFolder_;
};

}  // namespace Lumo::Testing
