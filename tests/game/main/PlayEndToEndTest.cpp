// The play screen in the assembled game, in a real window under a virtual X server, over a copy
// of the game folder with "debug.txt": a player whose simple-mode level is in progress continues
// it from the main menu, switches the developer keys on and plays the first simple stage's
// levels, one per game type, by keys 1 to 7. A scripted player chooses a pair as the board's own
// rules offer it and takes it with the mouse: pointer moves and clicks at the tiles' centres,
// pushed as window events. The classic level also uses Hint, Undo and Shuffle on the HUD. A frame
// of every game type in play is written beside the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScriptedPlayer.h"
#include "SimpleGameInProgress.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/DialogId.h"
#include "game/app/UserProfiles.h"
#include "game/board/Layout.h"
#include "game/main/ScreenTransitions.h"
#include "game/play/BoardWidjet.h"
#include "game/play/ButtonHint.h"
#include "game/play/PlayState.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/MainScreen.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UserNameDialog.h"

namespace fs = std::filesystem;

namespace {

// The waits below end as soon as their condition holds; their limits only bound a sanitizer
// build on a loaded machine, where an update can take many times its share of a second.
constexpr int kGameTypes = 7;

class PlayEndToEnd : public ScriptedPlayerTest {
 protected:
  void SetUp() override {
    ScriptedPlayerTest::SetUp();
    // The shipped folder seen through links, with the file that turns the developer keys on.
    for (const auto& entry : fs::directory_iterator(ZENTARIA_GAMEDATA)) {
      fs::create_symlink(entry.path(), game_.Path() / entry.path().filename());
    }
    std::ofstream(game_.Path() / "debug.txt") << "\r\n";
  }

  TempFolder game_;
};

TEST_F(PlayEndToEnd, ASimpleLevelContinuedThenEveryGameTypePlayedWithTheMouse) {
  ASSERT_NO_FATAL_FAILURE(StartGame(game_.Path()));
  ASSERT_NO_FATAL_FAILURE(NameFirstPlayer("Ann"));
  auto* main = static_cast<Lumo::MainScreen*>(app_->Screen(Lumo::kMainScreen));

  // Ann has a simple-mode game with its first level in progress.
  ASSERT_TRUE(StartSimpleGameInProgress(app_->Profiles()));
  ModeProgress& progress = *app_->Profiles().CurrentProgress();
  Settle();

  ClickOn(*main, main->Description()->FindControl("Game_Simple"));
  Lumo::FlyWidget_t* select = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    select = dynamic_cast<Lumo::FlyWidget_t*>(app_->FindDialog(303));
    return select && select->state == Lumo::kShown;
  })) << "a game in progress: continue it or start anew";
  ClickOn(*select, select->GetUIDescription()->FindControl("Continue"));
  ASSERT_TRUE(RunUntil([&] { return Play().visible && Play().State() == Lumo::PlayState::kPlaying; }))
      << "the level name, the tiles' appearance, then play";
  Settle();
  Shoot("play-continued");

  Press(SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE);
  ASSERT_TRUE(RunUntil([&] { return Play().DeveloperMode(); })) << "key 192 with \"debug.txt\"";

  for (int key = 1; key <= kGameTypes; ++key) {
    Press(SDLK_0 + key, static_cast<SDL_Scancode>(SDL_SCANCODE_1 + key - 1));
    // The key's level is announced before it is played: the level in play leaves play first.
    ASSERT_TRUE(RunUntil([&] { return Play().State() != Lumo::PlayState::kPlaying; }))
        << "key " << key << " announces level " << key;
    ASSERT_TRUE(RunUntil([&] { return progress.levelPosition == key - 1 && !Play().LevelCleared() && TakesMoves(); }))
        << "key " << key << " starts level " << key;
    const int type = Play().GameType();
    if (type == 0) {
      // The aids on the HUD: the hint marks a pair, undo brings a taken pair back, shuffle deals
      // the tiles anew.
      ClickOn(Play(), Play().HintButton());
      EXPECT_TRUE(RunUntil([&] { return Play().Effects().HintMarkers().Count() == 2; }));
      const int before = Board().TilesPresent();
      ASSERT_TRUE(PlayOneMove());
      ClickOn(Play(), Play().UndoButton());
      EXPECT_TRUE(RunUntil([&] { return Board().TilesPresent() == before; })) << "undo";
      ClickOn(Play(), Play().ShuffleButton());
      EXPECT_TRUE(RunUntil([&] { return Board().ShuffleModeNow() != 0; })) << "shuffle";
      EXPECT_TRUE(RunUntil([&] { return TakesMoves(); })) << "the shuffle ends";
    }
    PlayToTheEnd("game type " + std::to_string(type), "play-type-" + std::to_string(type));
  }
  Shoot("play-last-cleared");

  app_->ShutDownApp();
  RunToTheEnd();
  app_.reset();
}

}  // namespace
