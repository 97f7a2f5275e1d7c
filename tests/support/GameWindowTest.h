// The assembled game in a real window under a virtual X server, driven from the test's own
// thread: the frame loop stepped until a condition holds, SDL events pushed as a player gives
// them, and frames written as pictures beside the test.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameLoopWatch.h"
#include "FreshXdgFolders.h"
#include "PngFile.h"
#include "SdlEvents.h"
#include "SteppedGameApp.h"
#include "TempFolder.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/DialogId.h"
#include "game/main/GameApp.h"
#include "game/screens/UserNameDialog.h"
#include "platform/NativeSurface.h"
#include "platform/Window.h"

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Holding one video reference to the end keeps the X libraries loaded for the leak check.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    UseFreshXdgFolders(home_.Path());
    std::filesystem::create_directories(kShots);
  }

  // The game from that folder (the test's data folder by default), started with those
  // command-line options, its window shown and its frame loop ready to step.
  void StartGame(const std::filesystem::path& gameFolder = ZENTARIA_GAMEDATA,
                 const std::vector<std::string>& options = {}) {
    app_ = std::make_unique<SteppedGameApp>(gameFolder.string(), "en");
    std::vector<const char*> arguments{"zentaria"};
    for (const std::string& option : options) arguments.push_back(option.c_str());
    app_->SetCommandLine(static_cast<int>(arguments.size()), arguments.data());
    app_->SetUpApplication();
    ASSERT_NE(app_->MainWindow(), nullptr);
    app_->MainWindow()->Show(true);
    app_->inMainLoop = true;
  }

  // A fresh game's main menu asks for the first player's name: it is typed and taken with
  // Enter, as a player does.
  void NameFirstPlayer(const std::string& name) { AnswerNameDialog(name, "the main menu asks for a first name"); }

  // The name dialog, once it has flown in with its field focused, gets the name typed and
  // taken with Enter.
  void AnswerNameDialog(const std::string& name, const std::string& asker) {
    Lumo::UserNameDialog* dialog = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      dialog = dynamic_cast<Lumo::UserNameDialog*>(app_->FindDialog(Lumo::DialogId::kUserName));
      return dialog && dialog->state == Lumo::kShown && app_->widgetManager->FocusWidget() == dialog->EditField();
    })) << asker;
    Type(name);
    Press(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return !app_->FindDialog(Lumo::DialogId::kUserName); })) << "the name is taken";
  }

  // Called after every step of the frame loop that RunUntil makes.
  virtual void AfterStep() {}

  // Runs the frame loop until the condition holds or the loop ends. It gives up on a condition
  // that never comes only once the game stands still (FrameLoopWatch), a failure of its own
  // that names the condition as `what`.
  template <typename Condition>
  bool RunUntil(Condition done, const std::string& what = "the condition the test steps the game for") {
    Lumo::Testing::StallWatch watch = Lumo::Testing::FrameLoopWatch(*app_, what);
    bool updated = false;
    while (app_->PumpStep(updated)) {
      AfterStep();
      if (done()) return true;
      if (!watch.Advancing()) {
        ADD_FAILURE() << watch.Stalled();
        return false;
      }
    }
    return done();
  }
  // Runs the frame loop until it ends, as it does once the application has shut down.
  void RunToTheEnd() {
    RunUntil([] { return false; });
  }
  // Runs the frame loop for that many milliseconds of the game's own time, its updates, however
  // long the machine takes for them; while the frame loop's time stands still (the playback's
  // pause) for that long by the clock.
  void RunFor(int milliseconds) {
    const int until = app_->Timing().updateCount + milliseconds / app_->Timing().frameTime;
    const auto clockEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    RunUntil([&] {
      return app_->Timing().updateCount >= until ||
             (app_->Timing().paused && std::chrono::steady_clock::now() >= clockEnd);
    });
  }
  void Settle() { RunFor(400); }

  // The window's frame as a picture file beside the test.
  void Shoot(const std::string& name) {
    const Lumo::Testing::PngPicture picture =
        Lumo::Testing::SurfacePicture(*app_->DisplayInterface()->Primary(), 1024, 768);
    EXPECT_TRUE(Lumo::Testing::WritePng((kShots / (name + ".png")).string(), picture));
  }

  uint32_t WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(app_->MainWindow()->NativeHandle())); }

  // A left click (or a click of that button) at the window point, the pointer moved there
  // first. Each event is let in before the loop runs on: a loop waking from a rest runs the
  // updates it slept through first, which a sanitised build under load may take longer for
  // than the time given.
  void Click(int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
    Lumo::Testing::PushPointerMove(WindowId(), x, y);
    for (const bool down : {true, false}) {
      Lumo::Testing::PushButton(WindowId(), button, x, y, down);
      RunUntil([] { return !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); });
      RunFor(60);
    }
  }
  // A click on the centre of a control of the owner's UI file, the owner at rest.
  void ClickOn(const Lumo::Widget& owner, const Lumo::Widget* control) {
    ASSERT_NE(control, nullptr);
    Click(owner.x + control->x + control->width / 2, owner.y + control->y + control->height / 2);
  }

  void Type(const std::string& text) { Lumo::Testing::PushText(WindowId(), text); }
  void Press(SDL_Keycode key, SDL_Scancode scancode) { Lumo::Testing::PushKeyPress(WindowId(), key, scancode); }

  const std::filesystem::path kShots = std::filesystem::path(ZENTARIA_SHOTS);
  TempFolder home_;
  std::unique_ptr<SteppedGameApp> app_;
};
