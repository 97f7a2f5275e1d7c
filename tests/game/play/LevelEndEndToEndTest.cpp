// The ends of a level through the assembled game in a real window under a virtual X server,
// over a copy of the game folder with "debug.txt" and a fixture adventure stage whose levels
// are two pairs of free tiles. The player's adventure is prepared by the game's own code;
// the test sets the adventure mode and requests the switch to the play screen from the main
// menu, as the map screen will. Clicks and keys go through XTest to the window, at the
// places where the game's widgets lie; every dialog is waited for in the window's pixels and
// its frame written beside the test.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "AdventureGameInProgress.h"
#include "GameWindowTest.h"
#include "XTestScreen.h"
#include "engine/base/NumberText.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/app/DialogId.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/board/Layout.h"
#include "game/board/TileCell.h"
#include "game/main/ScreenTransitions.h"
#include "game/play/BoardWidjet.h"
#include "game/play/PlayState.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/UIDescription.h"

namespace fs = std::filesystem;

namespace {

using Lumo::BoardWidjet_t;
using Lumo::PlayState;
namespace DialogId = Lumo::DialogId;

constexpr int kUpdatesPerLook = 10;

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

// Inside the level-end pictures, which stand centred in the window, below the fixture's tiles.
const Rect kPictureArea{312, 390, 400, 60};
// The quit question of the in-game menu.
constexpr int kQuitDialogId = 301;
// "TimeBonus" of the shipped "data/settings.txt": the bonus for each minute left.
constexpr float kTimeBonusPerMinute = 1000.0f;

// The adventure's time bonus for the time left in hundredths of a second: the bonus for
// each minute left, pro rata, in single precision and truncated.
int TimeBonus(int timeLeft) {
  return static_cast<int>(static_cast<float>(timeLeft + 1) * (1.0f / 6000.0f) * kTimeBonusPerMinute);
}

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

class LevelEndEndToEnd : public GameWindowTest {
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
  ModeProgress& Progress() { return *app_->Profiles().CurrentProgress(); }

  // The way from the main menu into an adventure's level: the mode set and the switch to the
  // play screen requested, as the map will do once it is there.
  void EnterPlayScreen() {
    app_->SetGameMode(UserProfile::kAdventureMode);
    app_->Profiles().SetCurrentMode(UserProfile::kAdventureMode);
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
        what);
    EXPECT_TRUE(shown) << what << " (dialog " << id << ")";
    return shown ? dialog : nullptr;
  }

  void WaitForPlaying(const std::string& what) {
    EXPECT_TRUE(RunUntil(
        [&] { return Play().State() == PlayState::kPlaying && Play().PauseCount() == 0 && !Board().IsCleared(); },
        what))
        << what;
  }

  // The game runs until the area differs clearly from `before` and holds still over three
  // looks; that frame is written beside the test.
  Frame WaitForSettled(const Rect& area, const Frame& before, const std::string& shot, double share = 0.02) {
    Frame last = screen_.Grab();
    int still = 0;
    const bool settled = RunUntilSeen([&] {
      Frame next = screen_.Grab();
      const bool moved = ChangedShare(last, next, area) > 0.001;
      const bool changed = ChangedShare(before, next, area) > share;
      still = !moved && changed ? still + 1 : 0;
      last = std::move(next);
      return still >= 3;
    });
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

  // The game runs until a look at the window finds what it waits for. The looks come a few
  // updates of the game apart, so that what moves has moved between two of them however
  // long a look takes.
  template <typename Condition>
  bool RunUntilSeen(Condition seen) {
    Lumo::Testing::StallWatch watch = Lumo::Testing::FrameLoopWatch(*app_, "what the window is looked at for");
    int updates = 0;
    bool updated = false;
    while (app_->PumpStep(updated)) {
      AfterStep();
      if (updated && ++updates % kUpdatesPerLook == 0 && seen()) return true;
      if (!watch.Advancing()) {
        ADD_FAILURE() << watch.Stalled();
        return false;
      }
    }
    return false;
  }

  void WaitForMainMenu(const std::string& shot) {
    ASSERT_TRUE(RunUntilSeen([&] { return screen_.MainMenuShown(); })) << shot;
    Save(screen_.Grab(), shot);
  }

  // The scripted player takes a pair the board offers, clicking the tiles' centres.
  void TakePair() {
    ASSERT_FALSE(Board().AvailablePairs().empty()) << Board().TilesPresent() << " tiles left, no pair";
    const int before = Board().TilesPresent();
    const auto [a, b] = Board().AvailablePairs().front();
    for (const int item : {a, b}) {
      const TileCell& tile = *Board().Tile(item);
      screen_.ClickAt(static_cast<int>(tile.centreX), static_cast<int>(tile.centreY));
    }
    ASSERT_TRUE(RunUntil([&] { return Board().TilesPresent() < before; })) << "the pair is taken";
  }

  void ClearBoard() {
    while (!Board().IsCleared()) ASSERT_NO_FATAL_FAILURE(TakePair());
  }

  void AfterStep() override {
    if (app_->Screen(Lumo::kPlayScreen)) statesSeen_.insert(Play().State());
  }

  TempFolder game_;
  XTestScreen screen_;
  // The play screen's states after each step since the set was last cleared.
  std::set<PlayState> statesSeen_;
};

TEST_F(LevelEndEndToEnd, AnAdventureLevelClearedTimedOutPausedLeftAndItsMiniGamePath) {
  ASSERT_TRUE(screen_.Open()) << "the test runs on a virtual X server";
  ASSERT_NO_FATAL_FAILURE(StartGame(game_.Path()));
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  ASSERT_TRUE(StartAdventureGameInProgress(app_->Profiles()));
  ASSERT_TRUE(RunUntilSeen([&] { return screen_.MainMenuShown(); })) << "the main menu";
  const Frame menu = screen_.Grab();

  // The first level opens the help page of its game type once its tiles are there.
  EnterPlayScreen();
  Lumo::HelpWidget_t* help = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (help = Dialog<Lumo::HelpWidget_t>(DialogId::kHelp)) != nullptr; }))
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
  EXPECT_TRUE(RunUntil([&] { return !Dialog(DialogId::kPause) && Play().PauseCount() == 0; }))
      << "a second Space resumes";
  EXPECT_FALSE(Play().TimerFrozen());
  EXPECT_TRUE(RunUntil([&] { return Play().Time() < pausedTime; })) << "the clock runs again";

  // The developer keys of the numeric pad: 1 runs the mini-game path without the dimmed
  // transition, Ctrl+0 (game 10) with it; the factory makes no game, so each ends at once and
  // the level is announced again.
  screen_.Key(XK_grave);
  ASSERT_TRUE(RunUntil([&] { return Play().DeveloperMode(); })) << "key 192 with \"debug.txt\"";
  const UserProfiles& profiles = app_->Profiles();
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
    EXPECT_EQ(statesSeen_.contains(PlayState::kBoardReturning), transition) << name << ": the dimmed way back";
    WaitForSettled(Area(*announced), before, "4-announced-after-" + std::to_string(game), 0.01);
    WaitForPlaying(name + ": the level plays again");
  }

  // The scripted player clears the level: the clock stops, the level-complete picture shows,
  // the tally drains the time label, then the dialog reveals the level's score, the time
  // bonus for the time left, their sum and the new game score.
  const Frame beforeClear = screen_.Grab();
  ASSERT_NO_FATAL_FAILURE(ClearBoard());
  ASSERT_TRUE(RunUntil([&] { return Play().LevelCleared(); }));
  EXPECT_TRUE(Play().TimerFrozen());
  const int timeLeft = Play().Time();
  const int levelScore = Progress().levelScore;
  const int gameScore = Progress().gameScore;
  EXPECT_GT(levelScore, 0);
  WaitForSettled(kPictureArea, beforeClear, "5-level-complete-picture", 0.2);
  Lumo::FlyWidget_t* complete = WaitForDialog(DialogId::kLevelComplete, "the level-complete dialog");
  ASSERT_NE(complete, nullptr);
  const auto value = [&](const char* name) {
    const auto* label = dynamic_cast<Lumo::HyperlinkWidget*>(complete->GetUIDescription()->FindControl(name));
    EXPECT_NE(label, nullptr) << name;
    return label;
  };
  ASSERT_TRUE(RunUntil([&] { return value("GameScoreLblValue") && value("GameScoreLblValue")->visible; }))
      << "the four numbers revealed";
  const int timeBonus = TimeBonus(timeLeft);
  EXPECT_GT(timeBonus, 0);
  EXPECT_EQ(value("ScoreLblValue")->label, Lumo::GroupThousands(levelScore));
  EXPECT_EQ(value("TimeLblValue")->label, Lumo::GroupThousands(timeBonus)) << timeLeft << " hundredths left";
  EXPECT_EQ(value("TotalScoreLblValue")->label, Lumo::GroupThousands(levelScore + timeBonus));
  EXPECT_EQ(value("GameScoreLblValue")->label, Lumo::GroupThousands(gameScore + timeBonus));
  EXPECT_EQ(Progress().gameScore, gameScore + timeBonus) << "the bonus joins the game score as it is shown";
  const Frame completed = WaitForSettled(Area(*complete), level, "6-level-complete");

  // "Ok" leads to the stage's next level.
  screen_.Click(Area(*complete, *complete->GetUIDescription()->FindControl("Ok")));
  Lumo::FlyWidget_t* next = WaitForDialog(DialogId::kLevelName, "the next level's announcement");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Progress().levelPosition, 1);
  WaitForSettled(Area(*next), completed, "7-next-level", 0.01);
  WaitForPlaying("the second level plays");

  // Down keys speed the clock until the time is up: the lose dialog. "Replay" plays the level
  // again, with its full time; the second time "Main menu" leaves for the main menu.
  for (const char* answer : {"Replay", "Menu"}) {
    const Frame playing = screen_.Grab();
    for (int press = 0; press < 20; ++press) screen_.Key(XK_Down);
    ASSERT_TRUE(RunUntil([&] { return Play().TimeStep() <= -21; })) << "twenty Down keys";
    ASSERT_TRUE(RunUntil([&] { return Play().TimeUp(); })) << "the clock runs out";
    WaitForSettled(kPictureArea, playing, std::string("8-time-is-over-before-") + answer, 0.2);
    Lumo::FlyWidget_t* lose = WaitForDialog(DialogId::kLose, std::string("time up before ") + answer);
    ASSERT_NE(lose, nullptr);
    EXPECT_LE(Play().Time(), 0);
    EXPECT_FALSE(Progress().levelInProgress);
    EXPECT_TRUE(lose->GetUIDescription()->FindControl("ReplayNewBoard")->visible) << "the stage has a level after";
    const Frame lost = WaitForSettled(Area(*lose), playing, std::string("9-lose-dialog-then-") + answer);
    screen_.Click(Area(*lose, *lose->GetUIDescription()->FindControl(answer)));
    if (std::string(answer) == "Replay") {
      Lumo::FlyWidget_t* again = WaitForDialog(DialogId::kLevelName, "the level again");
      ASSERT_NE(again, nullptr);
      WaitForSettled(Area(*again), lost, "10-replayed", 0.01);
      WaitForPlaying("the level replayed");
      EXPECT_GT(Play().Time(), 5000) << "with its full minute";
      EXPECT_EQ(Progress().levelPosition, 1);
    }
  }
  ASSERT_NO_FATAL_FAILURE(WaitForMainMenu("11-main-menu-after-time-up"));

  // Back to the level, one pair taken: Escape opens the in-game menu; "Continue" plays on
  // with the board as it was, "Replay" starts the level anew with all its tiles, "Quit" asks,
  // and its "Main menu" leaves.
  EnterPlayScreen();
  WaitForPlaying("the level from the main menu");
  ASSERT_NO_FATAL_FAILURE(TakePair());
  Frame playing = screen_.Grab();
  const auto openMenu = [&](const std::string& shot) -> Lumo::FlyWidget_t* {
    screen_.Key(XK_Escape);
    Lumo::FlyWidget_t* gameMenu = WaitForDialog(DialogId::kInGameMenu, "Escape opens the in-game menu");
    if (!gameMenu) return nullptr;
    EXPECT_EQ(Play().PauseCount(), 1);
    WaitForSettled(Area(*gameMenu), playing, shot);
    return gameMenu;
  };
  const auto click = [&](Lumo::FlyWidget_t& dialog, const char* control) {
    screen_.Click(Area(dialog, *dialog.GetUIDescription()->FindControl(control)));
  };
  Lumo::FlyWidget_t* gameMenu = openMenu("12-menu-for-continue");
  ASSERT_NE(gameMenu, nullptr);
  click(*gameMenu, "Continue");
  EXPECT_TRUE(RunUntil([&] { return !Dialog(DialogId::kInGameMenu) && Play().PauseCount() == 0; }))
      << "\"Continue\" plays on";
  EXPECT_EQ(Board().TilesPresent(), 2);
  const int continuedTime = Play().Time();
  EXPECT_TRUE(RunUntil([&] { return Play().Time() < continuedTime; })) << "the clock runs again";

  playing = screen_.Grab();
  gameMenu = openMenu("13-menu-for-replay");
  ASSERT_NE(gameMenu, nullptr);
  click(*gameMenu, "Replay");
  Lumo::FlyWidget_t* replayed = WaitForDialog(DialogId::kLevelName, "\"Replay\" announces the level anew");
  ASSERT_NE(replayed, nullptr);
  WaitForPlaying("the level replayed from the menu");
  EXPECT_EQ(Board().TilesPresent(), 4);
  EXPECT_EQ(Progress().levelScore, 0);

  playing = screen_.Grab();
  gameMenu = openMenu("14-menu-for-quit");
  ASSERT_NE(gameMenu, nullptr);
  const Frame menuShown = screen_.Grab();
  click(*gameMenu, "Quit");
  Lumo::FlyWidget_t* quit = WaitForDialog(kQuitDialogId, "\"Quit\" asks");
  ASSERT_NE(quit, nullptr);
  WaitForSettled(Area(*quit), menuShown, "15-quit-question");
  click(*quit, "Menu");
  ASSERT_NO_FATAL_FAILURE(WaitForMainMenu("16-main-menu-after-quit"));

  app_->ShutDownApp();
  RunToTheEnd();
  app_.reset();
}

}  // namespace
