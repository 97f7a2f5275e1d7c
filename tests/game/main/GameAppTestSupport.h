#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "TempFolder.h"
#include "game/app/DialogId.h"
#include "game/main/GameApp.h"
#include "game/screens/BaseDialogWidget.h"

namespace Lumo::Testing {

// The game's application with a display that is never opened, no sound device and no
// frame loop of its own; on the desktop's clock unless given one.
class HeadlessGameApp : public HeadlessApp<GameApp> {
 public:
  HeadlessGameApp(const std::string& gameFolder, const std::string& locale, SaveFailureNotice* saveFailures = nullptr,
                  const HostsFactory& makeHosts = {}, Clock* clock = nullptr)
      : HeadlessApp(gameFolder, locale, saveFailures, makeHosts, clock) {
    GoWithoutDevices();
  }
  ~HeadlessGameApp() override { WaitForPrefetch(); }
};

// A screen that writes down what the screen switch does to it, and the keys it gets.
class LoggingScreen : public BaseDialogWidget {
 public:
  LoggingScreen(std::string screenName, std::vector<std::string>& log)
      : BaseDialogWidget(DialogId::kScreen, false), name(std::move(screenName)), log_(log) {}
  void OnTransitionStart(int transition) override { log_.push_back(name + " start " + std::to_string(transition)); }
  void OnScreenShown() override { log_.push_back(name + " shown"); }
  void OnScreenHidden() override { log_.push_back(name + " hidden"); }
  void OnKeyReleased(int keyCode) override { log_.push_back(name + " key " + std::to_string(keyCode)); }
  std::string name;

 private:
  std::vector<std::string>& log_;
};

// Each test runs with a game folder, a data folder and a settings folder of its own, the
// game folder current; message boxes are written down and answered.
class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A text file of the game folder with CR LF line ends written for "\n".
  void WriteText(const std::string& name, const std::string& text) const;
  // The application over the game folder, its hosts made by `makeHosts_` when set; a test
  // that needs an application of its own makes it here.
  virtual HeadlessGameApp& MakeApp(const std::string& locale = "en");

  TempFolder home_;
  std::filesystem::path gameFolder_;
  GameApp::HostsFactory makeHosts_;
  std::unique_ptr<HeadlessGameApp> app_;
  std::vector<std::string> boxes_;

 private:
  std::filesystem::path startFolder_;
};

}  // namespace Lumo::Testing
