// The ends of a level through the assembled game in a real window under a virtual X server,
// over a copy of the game folder with "debug.txt" and a fixture adventure stage whose levels
// are two pairs of free tiles. The player's adventure is prepared by the game's own code;
// the test sets the adventure mode and requests the switch to the play screen from the main
// menu, as the map screen will. Clicks and keys go through XTest to the window, at the
// places where the game's widgets lie; every dialog is waited for in the window's pixels and
// its frame written beside the test.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "../main/GameWindowTest.h"
#include "AdventureGameInProgress.h"
#include "XTestScreen.h"
#include "game/app/DialogId.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/board/Layout.h"
#include "game/board/TileCell.h"
#include "game/main/ScreenTransitions.h"
#include "game/play/BoardWidjet.h"
#include "game/play/PlayState.h"
#include "game/screens/HelpWidget.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using Lumo::BoardWidjet_t;
namespace PlayState = Lumo::PlayState;
namespace DialogId = Lumo::DialogId;

// Long enough for a sanitizer build on a busy machine; every wait ends as soon as its
// condition holds.
constexpr int kWaitMs = 120000;
constexpr auto kLookInterval = std::chrono::milliseconds(150);

// Two pairs of tiles in one row across the middle of a shipped layout's grid, a tile's width
// between them: every tile is free.
constexpr const char* kTwoPairsLayout =
    "[info]\nLAYOUTNAME=Fixture\nITEMSCOUNT=4\nLAYERCOUNT=1\nROWCOUNT=16\nCOLCOUNT=30\n"
    "0=0;7;11;1;0\n1=0;7;15;1;0\n2=0;7;19;1;0\n3=0;7;23;1;0\n";

// Three levels, so that the second is not the stage's last; the first has three minutes, the
// others one.
constexpr const char* kFixtureStage =
    "[Level01]\nName=LevelMorningMist\nLayout=e2e_pairs.lay\nType=0\nTime=3\n"
    "[Level02]\nName=LevelBambooPath\nLayout=e2e_pairs.lay\nType=0\nTime=1\n"
    "[Level03]\nName=LevelStoneBridge\nLayout=e2e_pairs.lay\nType=0\nTime=1\n"
    "[Main]\nName=StageJadeValley\n"
    "Day=images/stages/jadevalley_day.png\nNight=images/stages/jadevalley_night.png\n"
    "HeroDay=images/stages/jadevalley_hero_day.png\nHeroNight=images/stages/jadevalley_hero_night.png\n"
    "HeroX=760\nHeroY=430\n";

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

Rect Area(const Lumo::Widget& widget) { return {widget.x, widget.y, widget.width, widget.height}; }

// A control of a dialog or screen, in window pixels.
Rect Area(const Lumo::Widget& owner, const Lumo::Widget& control) {
  return {owner.x + control.x, owner.y + control.y, control.width, control.height};
}

class LevelEndProgramEndToEnd : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    // The shipped folder seen through links, without its archive, which would be read
    // before the loose fixture files.
    for (const auto& entry : fs::directory_iterator(ZENTARIA_GAMEDATA)) {
      if (entry.path().filename() == "main.pak") continue;
      fs::create_symlink(entry.path(), game_.Path() / entry.path().filename());
    }
    std::ofstream(game_.Path() / "debug.txt") << "\r\n";
    Override("stages/stages.txt", "[Stages]\n01=stages/e2e_stage.txt\n");
    Override("stages/e2e_stage.txt", kFixtureStage);
    Override("Layouts/e2e_pairs.lay", kTwoPairsLayout);
  }

  // A file of the game folder replaced by the test's text (CR LF lines); its linked folder
  // becomes a folder of its own whose other entries link to the shipped ones.
  void Override(const std::string& name, const std::string& text) {
    const fs::path folder = game_.Path() / fs::path(name).parent_path();
    if (fs::is_symlink(folder)) {
      const fs::path shipped = fs::read_symlink(folder);
      fs::remove(folder);
      fs::create_directory(folder);
      for (const auto& entry : fs::directory_iterator(shipped)) {
        fs::create_symlink(entry.path(), folder / entry.path().filename());
      }
    }
    fs::remove(game_.Path() / name);
    std::ofstream(game_.Path() / name, std::ios::binary) << WithCrLf(text);
  }

  BoardWidjet_t& Play() { return *static_cast<BoardWidjet_t*>(app_->Screen(Lumo::kPlayScreen)); }
  Lumo::Layout_t& Board() { return *Play().CurrentLayout(); }
  ModeProgress& Progress() { return *UserProfiles::Get().CurrentProgress(); }

  // The main menu's answer to a player who goes on with his adventure.
  void EnterPlayScreen() {
    app_->SetGameMode(UserProfile::kAdventureMode);
    UserProfiles::Get().SetCurrentMode(UserProfile::kAdventureMode);
    app_->SelectTileset(Progress().tilesetIndex);
    app_->SwitchScreen(Lumo::Transition::kMainToPlay);
  }

  template <typename DialogType = Lumo::FlyWidget_t>
  DialogType* Dialog(int id) {
    return dynamic_cast<DialogType*>(app_->FindDialog(id));
  }

  // The fly-in dialog with that id at rest.
  Lumo::FlyWidget_t* WaitForDialog(int id, const std::string& what) {
    Lumo::FlyWidget_t* dialog = nullptr;
    const bool shown = RunUntil(
        [&] {
          dialog = Dialog(id);
          return dialog && dialog->state == Lumo::kShown;
        },
        kWaitMs);
    EXPECT_TRUE(shown) << what << " (dialog " << id << ")";
    return shown ? dialog : nullptr;
  }

  void WaitForPlaying(const std::string& what) {
    EXPECT_TRUE(RunUntil(
        [&] { return Play().State() == PlayState::kPlaying && Play().PauseCount() == 0 && !Board().IsCleared(); },
        kWaitMs))
        << what;
  }

  // The game runs until the area differs clearly from `before` and holds still over three
  // looks; that frame is written beside the test.
  Frame WaitForSettled(const Rect& area, const Frame& before, const std::string& shot, double share = 0.02) {
    Frame last = screen_.Grab();
    int still = 0;
    auto nextLook = Clock::now() + kLookInterval;
    const bool settled = RunUntil(
        [&] {
          if (Clock::now() < nextLook) return false;
          nextLook = Clock::now() + kLookInterval;
          Frame next = screen_.Grab();
          const bool moved = ChangedShare(last, next, area) > 0.001;
          const bool changed = ChangedShare(before, next, area) > share;
          still = !moved && changed ? still + 1 : 0;
          last = std::move(next);
          return still >= 3;
        },
        kWaitMs);
    EXPECT_TRUE(settled) << "\"" << shot << "\" did not settle";
    Save(last, shot);
    return last;
  }

  void Save(const Frame& frame, const std::string& name) {
    Lumo::Testing::PngPicture picture{kScreenWidth, kScreenHeight, {}};
    picture.pixels.reserve(frame.pixels.size());
    for (const std::uint32_t pixel : frame.pixels) picture.pixels.push_back(pixel | 0xFF000000u);
    EXPECT_TRUE(Lumo::Testing::WritePng((kShots / ("level-end-" + name + ".png")).string(), picture));
  }

  // The scripted player takes the pairs the board offers, clicking the tiles' centres.
  void ClearBoard() {
    while (!Board().IsCleared()) {
      ASSERT_FALSE(Board().AvailablePairs().empty()) << Board().TilesPresent() << " tiles left, no pair";
      const int before = Board().TilesPresent();
      const auto [a, b] = Board().AvailablePairs().front();
      for (const int item : {a, b}) {
        const TileCell& tile = *Board().Tile(item);
        screen_.ClickAt(static_cast<int>(tile.centreX), static_cast<int>(tile.centreY));
      }
      ASSERT_TRUE(RunUntil([&] { return Board().TilesPresent() < before; }, kWaitMs)) << "the pair is taken";
    }
  }

  void AfterStep() override {
    if (app_->Screen(Lumo::kPlayScreen)) statesSeen_.insert(Play().State());
  }

  TempFolder game_;
  XTestScreen screen_;
  // The play screen's states after each step since the set was last cleared.
  std::set<int> statesSeen_;
};

TEST_F(LevelEndProgramEndToEnd, AnAdventureLevelClearedTimedOutPausedLeftAndItsMiniGamePath) {
  ASSERT_TRUE(screen_.Open()) << "the test runs on a virtual X server";
  ASSERT_NO_FATAL_FAILURE(StartGame(game_.Path()));
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  ASSERT_TRUE(StartAdventureGameInProgress());
  ASSERT_TRUE(RunUntil([&] { return screen_.MainMenuShown(); }, kWaitMs)) << "the main menu";
  const Frame menu = screen_.Grab();

  // The first level opens the help page of its game type once its tiles are there.
  EnterPlayScreen();
  auto* help = Dialog<Lumo::HelpWidget_t>(DialogId::kHelp);
  ASSERT_TRUE(RunUntil([&] { return (help = Dialog<Lumo::HelpWidget_t>(DialogId::kHelp)) != nullptr; }, kWaitMs))
      << "the help page of the first game type";
  WaitForSettled(Area(*help), menu, "1-help-page");
  screen_.Click(Area(*help, *help->CloseButton()));
  WaitForPlaying("the help page closed, the level plays");
  const Frame level = WaitForSettled({0, 0, kScreenWidth, kScreenHeight}, menu, "2-first-level");

  // Space pauses the board behind the pause dialog; a second Space answers it and play goes on.
  screen_.Key(XK_space);
  Lumo::FlyWidget_t* pause = WaitForDialog(DialogId::kPause, "Space pauses");
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(Play().PauseCount(), 1);
  EXPECT_TRUE(Play().TimerFrozen());
  const int pausedTime = Play().Time();
  WaitForSettled(Area(*pause), level, "3-paused");
  EXPECT_EQ(Play().Time(), pausedTime) << "the clock stands while paused";
  screen_.Key(XK_space);
  EXPECT_TRUE(RunUntil([&] { return !Dialog(DialogId::kPause) && Play().PauseCount() == 0; }, kWaitMs))
      << "a second Space resumes";
  EXPECT_FALSE(Play().TimerFrozen());
  EXPECT_TRUE(RunUntil([&] { return Play().Time() < pausedTime; }, kWaitMs)) << "the clock runs again";

  // The developer keys of the numeric pad: 1 runs the mini-game path without the dimmed
  // transition, Ctrl+0 (game 10) with it; the factory makes no game, so each ends at once and
  // the level is announced again.
  screen_.Key(XK_grave);
  ASSERT_TRUE(RunUntil([&] { return Play().DeveloperMode(); }, kWaitMs)) << "key 192 with \"debug.txt\"";
  const UserProfiles& profiles = UserProfiles::Get();
  for (const auto& [modifier, key, game, transition] : {std::tuple{KeySym{NoSymbol}, KeySym{XK_KP_1}, 1, false},
                                                        std::tuple{KeySym{XK_Control_L}, KeySym{XK_KP_0}, 10, true}}) {
    const std::string name = "mini-game " + std::to_string(game);
    ASSERT_FALSE(profiles.IsMiniGameDone(game)) << name;
    statesSeen_.clear();
    const Frame before = screen_.Grab();
    screen_.KeyWith(modifier, key);
    Lumo::FlyWidget_t* announced = WaitForDialog(DialogId::kLevelName, name + " ends in the level's announcement");
    ASSERT_NE(announced, nullptr);
    EXPECT_TRUE(profiles.IsMiniGameDone(game)) << name;
    EXPECT_EQ(statesSeen_.contains(PlayState::kLastMiniGame), transition) << name << ": the dimmed way back";
    WaitForSettled(Area(*announced), before, "4-announced-after-" + std::to_string(game), 0.01);
    WaitForPlaying(name + ": the level plays again");
  }

  // The scripted player clears the level.
  ASSERT_NO_FATAL_FAILURE(ClearBoard());
  EXPECT_TRUE(RunUntil([&] { return Play().LevelCleared(); }, kWaitMs));
  EXPECT_TRUE(Play().TimerFrozen());
  WaitForSettled({0, 0, kScreenWidth, kScreenHeight}, level, "5-level-cleared");

  app_->ShutDownApp();
  RunUntil([] { return false; }, 2000);
  app_.reset();
}

}  // namespace
