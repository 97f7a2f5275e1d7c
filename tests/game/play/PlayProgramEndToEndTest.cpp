// The play screen through the game's program itself, driven from outside as a player drives
// it: a player whose simple-mode level is in progress (prepared by the game's own code, as a
// run before would have left it) continues it from the main menu in a real window, switches
// the developer keys on with "debug.txt" beside the program, and starts the first simple
// stage's levels one by one with keys 1 to 7; the HUD's Hint and Shuffle are clicked on the
// first. Clicks and keys go through XTest; each level is waited for in the window's pixels and
// its frame written beside the test.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PlayScreenHarness.h"
#include "PngFile.h"
#include "RunProgram.h"
#include "SimpleGameInProgress.h"
#include "StallWatch.h"
#include "XTestScreen.h"
#include "game/app/UserProfiles.h"

namespace fs = std::filesystem;

namespace Lumo::Testing {
namespace {

const fs::path kShots = ZENTARIA_SHOTS;
// Where the layouts' tiles lie, clear of the HUD's panels.
const Rect kTileArea{110, 147, 778, 565};

// The play screen's panels: the dark lacquer bands along the top and the bottom edge, where
// the main menu shows its night sky and its sea.
bool ShowsPlayScreen(const Frame& frame) {
  for (const int x : {60, 512, 960}) {
    for (const int y : {4, kScreenHeight - 4}) {
      const std::uint32_t pixel = frame.At(x, y);
      const int red = static_cast<int>(pixel >> 16 & 0xFF);
      const int green = static_cast<int>(pixel >> 8 & 0xFF);
      const int blue = static_cast<int>(pixel & 0xFF);
      if (red > 110 || blue > red + 10 || red + green + blue < 15) return false;
    }
  }
  return true;
}

class PlayProgramEndToEnd : public PlayScreenTest {
 protected:
  void SetUp() override {
    PlayScreenTest::SetUp();
    fs::create_directories(kShots);
    // The program runs from its own copy, so that it finds "debug.txt" and the linked data
    // beside itself.
    fs::remove(gameFolder_ / "zentaria");
    fs::copy_file(fs::path(ZENTARIA_GAMEDATA) / "zentaria", gameFolder_ / "zentaria");
    std::ofstream(gameFolder_ / "debug.txt") << "\r\n";
  }

  void Save(const Frame& frame, const std::string& name) {
    PngPicture picture{kScreenWidth, kScreenHeight, {}};
    for (const std::uint32_t pixel : frame.pixels) picture.pixels.push_back(pixel | 0xFF000000u);
    EXPECT_TRUE(WritePng((kShots / ("program-" + name + ".png")).string(), picture));
  }

  // Looks at the screen until the frame shows what the condition asks, while the program
  // works: a busy machine may take minutes for it.
  template <typename Condition>
  Frame WaitForFrame(const std::string& shot, Condition shows) {
    Frame frame = screen_.Grab();
    StallWatch watch = ProgramWatch(program_, "\"" + shot + "\" to show");
    const bool shown = WaitWhileAdvancing(
        watch,
        [&] {
          if (shows(frame)) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(150));
          frame = screen_.Grab();
          return false;
        },
        std::chrono::milliseconds(0));
    EXPECT_TRUE(shown) << watch.Stalled();
    Save(frame, shot);
    return frame;
  }

  // The area shows something else than `before` (at least that share of it changed) and holds
  // still over a few frames.
  Frame WaitForSettled(const Rect& area, const Frame& before, const std::string& shot, double changedShare = 0.02) {
    Frame last = screen_.Grab();
    int still = 0;
    return WaitForFrame(shot, [&](const Frame& next) {
      const bool moved = ChangedShare(last, next, area) > 0.002;
      const bool changed = ChangedShare(before, next, area) > changedShare;
      still = !moved && changed ? still + 1 : 0;
      last = next;
      return still >= 3;
    });
  }

  XTestScreen screen_;
  pid_t program_ = -1;
};

TEST_F(PlayProgramEndToEnd, ASimpleLevelContinuedThenEveryGameTypeStartedByItsKey) {
  ASSERT_TRUE(screen_.Open()) << "the test runs on a virtual X server";
  // The player and his game in progress, saved as the game saves them.
  ASSERT_NO_FATAL_FAILURE(StartGame(kSimple));
  ASSERT_TRUE(StartSimpleGameInProgress(app_->Profiles()));
  app_.reset();
  // The application here runs without the program's start-up, which names the folder below
  // the data folder that the program keeps its players in: the files go there.
  fs::path saved;
  for (const auto& entry : fs::recursive_directory_iterator(home_.Path())) {
    if (entry.path().filename() == "users.dat") saved = entry.path().parent_path();
  }
  ASSERT_FALSE(saved.empty()) << "the players were saved";
  const fs::path ownFolder = fs::path(std::getenv("XDG_DATA_HOME")) / "Orvik Games" / "Zentaria Mahjong";
  fs::create_directories(ownFolder);
  for (const auto& entry : fs::directory_iterator(saved)) {
    if (entry.path().extension() == ".dat" && !fs::exists(ownFolder / entry.path().filename())) {
      fs::copy_file(entry.path(), ownFolder / entry.path().filename());
    }
  }
  ASSERT_TRUE(fs::exists(ownFolder / "users.dat"));

  program_ =
      StartProgram((gameFolder_ / "zentaria").string(), {},
                   {gameFolder_.string(), "", (home_.Path() / "errors.txt").string(), {"SDL_AUDIODRIVER=dummy"}});
  ASSERT_GT(program_, 0);
  UiFile menu(gameFolder_, "ui/main.txt");
  UiFile select(gameFolder_, "ui/SelectGame.txt");
  UiFile board(gameFolder_, "ui/board.txt");

  const Frame main = WaitForFrame("1-main-menu", [&](const Frame&) { return screen_.MainMenuShown(); });
  screen_.Click(menu.Control("Game_Simple"));
  // The dialog covers its place whole, where the menu's drifting clouds change a part of it.
  WaitForSettled(select.RestingDialog(), main, "2-continue-or-new", 0.5);
  screen_.Click(select.DialogControl("Continue"));
  Frame level = WaitForFrame("3-play-screen", ShowsPlayScreen);
  level = WaitForSettled(kTileArea, main, "4-level-in-progress");

  screen_.Click(board.Control("Hint"));
  screen_.Click(board.Control("Shuffle"));
  level = WaitForSettled(kTileArea, level, "5-hint-and-shuffle");

  screen_.Key(XK_grave);
  for (int key = 1; key <= 7; ++key) {
    screen_.Key(XK_0 + key);
    level = WaitForSettled(kTileArea, level, "6-level-" + std::to_string(key));
  }
  EXPECT_EQ(StopProgram(program_), -1) << "the program still runs";
}

}  // namespace
}  // namespace Lumo::Testing
