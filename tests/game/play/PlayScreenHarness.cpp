/*
 * Builds the game folder a play-screen test runs on and drives the game from loading to a board in
 * play, by whole updates and pointer events. The folder starts as links to the shipped entries,
 * and Override puts a test's own files in their place. Overrides come before StartGame, which
 * loads the game; OpenPlayScreen and PlayToBoard then follow in that order. Both wait through
 * StepUntil, which advances the application by Step, and the clicks all end in ClickAt.
 */
#include "PlayScreenHarness.h"

#include <filesystem>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/main/ScreenTransitions.h"
#include "game/play/PlayState.h"

namespace fs = std::filesystem;

namespace Lumo::Testing {
namespace {

// Limits in updates, not in time. StepUntil returns as soon as its condition holds, so a generous
// limit costs only a failing test.
constexpr int kCurtainLimit = 400;
constexpr int kLevelNameLimit = 3000;
constexpr int kAppearLimit = 2000;

// A linked folder becomes a folder of its own whose entries link to the shipped ones.
void Materialise(const fs::path& folder) {
  // A folder that an earlier override already turned into a real one is left as it is, so several
  // overrides in one folder add up.
  if (!fs::is_symlink(folder)) return;
  // The target has to be read while the link still exists. Removing a link leaves the folder it
  // points to untouched.
  const fs::path shipped = fs::read_symlink(folder);
  fs::remove(folder);
  fs::create_directory(folder);
  for (const auto& entry : fs::directory_iterator(shipped)) {
    fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
}

}  // namespace

void PlayScreenTest::SetUp() {
  GameAppTest::SetUp();
  for (const auto& entry : fs::directory_iterator(ZENTARIA_GAMEDATA)) {
    const std::string name = entry.path().filename().string();
    // The archive would be read before the loose files.
    if (name == "main.pak" || name == "zentaria") continue;
    fs::create_symlink(entry.path(), gameFolder_ / name);
  }
}

void PlayScreenTest::Override(const std::string& name, const std::string& text) {
  fs::path folder = gameFolder_;
  const fs::path relative(name);
  // Each parent folder is made real from the outside in, the last part being the file itself. For
  // "ui/LoseGameUI.txt" only "ui" is. The name needs at least one part, as std::next is taken
  // before the end is checked.
  for (auto part = relative.begin(); std::next(part) != relative.end(); ++part) {
    folder /= *part;
    Materialise(folder);
  }
  // The link goes first: writing through it would overwrite the shipped file.
  fs::remove(gameFolder_ / name);
  WriteText(name, text);
}

void PlayScreenTest::OverrideAdventureStage(const std::string& levels) {
  // The given sections must end with a line break, or "[Main]" would be joined to their last line.
  Override("stages/stages.txt", "[Stages]\n01=stages/fixture.txt\n");
  Override("stages/fixture.txt", levels +
                                     "[Main]\nName=StageJadeValley\n"
                                     "Day=images/stages/jadevalley_day.jpg\n"
                                     "Night=images/stages/jadevalley_night.jpg\n"
                                     "HeroDay=images/stages/jadevalley_hero_day.png\n"
                                     "HeroNight=images/stages/jadevalley_hero_night.png\n"
                                     "HeroX=760\nHeroY=430\n");
}

void PlayScreenTest::OverrideLayout(const std::string& name, const std::vector<std::array<int, 3>>& tiles) {
  int layers = 1;
  int rows = 2;
  int columns = 2;
  std::string lines;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const auto& [layer, row, column] = tiles[i];
    // The counts grow to take in every tile, each reaching two rows and two columns from its
    // position. Tiles at columns 0, 2, 4 and 6 of row 0 give 1 layer, 2 rows and 8 columns; an
    // empty list keeps the starting 1, 2 and 2.
    layers = std::max(layers, layer + 1);
    rows = std::max(rows, row + 2);
    columns = std::max(columns, column + 2);
    lines += std::to_string(i) + "=" + std::to_string(layer) + ";" + std::to_string(row) + ";" +
             std::to_string(column) + ";1;0\n";
  }
  Override("Layouts/" + name, "[info]\nLAYOUTNAME=Fixture\nITEMSCOUNT=" + std::to_string(tiles.size()) +
                                  "\nLAYERCOUNT=" + std::to_string(layers) + "\nROWCOUNT=" + std::to_string(rows) +
                                  "\nCOLCOUNT=" + std::to_string(columns) + "\n" + lines);
}

void PlayScreenTest::StartGame(int mode, bool helpSeen) {
  GameApp& app = MakeApp();
  app.OnInitialised();
  app.LoadAfterLogos();
  UserProfiles& profiles = app.Profiles();
  auto player = std::make_unique<UserProfile>();
  player->name = L"Tester";
  // A failed ASSERT leaves only this function, and the calling test runs on, already marked as
  // failed.
  ASSERT_TRUE(profiles.AddUser(std::move(player)));
  app.WaitForLoadingThread();
  ASSERT_FALSE(app.LoadFailed());
  app.OnLoadingFinished();
  app.WaitForTheRest();
  ASSERT_NE(app.Screen(kPlayScreen), nullptr);
  app.SetGameMode(mode);
  profiles.SetCurrentMode(mode);
  profiles.RestartMode();
  app.SetStageListType(0);
  if (helpSeen) {
    // Marked after the mode is set and restarted, because Progress() reaches the progress that is
    // current at the time of the call. Both ends of the range are included.
    for (int tip = BoardWidjet_t::kFirstHelpTip; tip <= BoardWidjet_t::kToolsHelpTip; ++tip) {
      Progress().tipShown[static_cast<std::size_t>(tip)] = true;
    }
  }
}

void PlayScreenTest::OpenPlayScreen() {
  app_->SwitchScreen(Transition::kMainToPlay);
  // A level that cannot be played leaves as soon as it is shown, telling the player.
  ASSERT_TRUE(StepUntil([this] { return Screen().visible || !boxes_.empty(); }, kCurtainLimit));
}

void PlayScreenTest::PlayToBoard() {
  ASSERT_TRUE(StepUntil([this] { return Screen().State() == PlayState::kTilesAppear; }, kLevelNameLimit));
  ASSERT_TRUE(StepUntil([this] { return Screen().State() == PlayState::kPlaying; }, kAppearLimit));
}

void PlayScreenTest::Step(int updates) {
  for (int i = 0; i < updates; ++i) {
    app_->AdvanceFrame();
    // The whole of an update, also while the application paces the updates by the display.
    app_->AdvanceFractional(1.0);
  }
}

bool PlayScreenTest::StepUntil(const std::function<bool()>& condition, int limit) {
  // The condition is asked before each step, so one that already holds costs no update, and once
  // more after the last step.
  for (int i = 0; i < limit; ++i) {
    if (condition()) return true;
    Step();
  }
  return condition();
}

void PlayScreenTest::ClickTile(int item, int clickCode) {
  const TileCell& tile = *Board().Tile(item);
  // The centre is cut to whole pixels and used as a window position, with no origin added.
  const int px = static_cast<int>(tile.centreX);
  const int py = static_cast<int>(tile.centreY);
  ClickAt(px, py, clickCode);
}

void PlayScreenTest::ClickAt(int px, int py, int clickCode) {
  WidgetManager& manager = *app_->widgetManager;
  manager.PointerMoved(px, py);
  manager.PointerButtonDown(px, py, clickCode);
  manager.PointerButtonUp(px, py, clickCode);
}

void PlayScreenTest::ClickWidget(const Widget& widget) {
  ClickAt(widget.x + widget.width / 2, widget.y + widget.height / 2, 1);
}

int PlayScreenTest::PaintedPixels() {
  window_.MakeBlank(1024, 768);
  WidgetManager& manager = *app_->widgetManager;
  manager.screenImage = &window_;
  // Forgetting the last frame and invalidating the children asks for a whole paint, not just for
  // what changed since.
  manager.ForgetPaintedFrame();
  manager.SetPointerMapping(IntRect(0, 0, 1024, 768), IntRect(0, 0, 1024, 768));
  for (Widget* widget : manager.Children()) widget->Invalidate();
  manager.PaintScreen();
  // The manager is left without an image, so a test that set its own must set it again.
  manager.screenImage = nullptr;
  int painted = 0;
  const std::uint32_t* pixel = window_.AccessPixels();
  // The mask drops the top byte, so 0xFF000000 counts as black.
  for (int i = 0; i < 1024 * 768; ++i) painted += (pixel[i] & 0xFFFFFF) != 0 ? 1 : 0;
  return painted;
}

BoardWidjet_t& PlayScreenTest::Screen() const { return *dynamic_cast<BoardWidjet_t*>(app_->Screen(kPlayScreen)); }

// Looked up anew on each call, so a test that asks again gets the layout the screen holds then.
Layout_t& PlayScreenTest::Board() const { return *Screen().CurrentLayout(); }

ModeProgress& PlayScreenTest::Progress() const { return *app_->Profiles().CurrentProgress(); }

}  // namespace Lumo::Testing
