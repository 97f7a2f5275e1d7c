// The start-up loading over the assembled game folder with manifests of the test's own: the
// progress count, the main menu before the rest and what waits for the rest, the screens it
// builds (the simple-mode browser in either tile set, the map, the comic), a failing "Game"
// group, closing while loading, and a broken start.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameAppTestSupport.h"
#include "StallWatch.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/DialogId.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/screens/ComixWidget.h"
#include "game/screens/IceWidget.h"
#include "game/screens/LogosScreen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/MapWidget.h"
#include "game/screens/RadioButton.h"
#include "game/screens/SimpleWidget.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/UIDescription.h"
#include "platform/WindowMessage.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// How many of the pixels are more than half opaque.
long OpaquePixels(const uint32_t* pixels, size_t count) {
  return std::count_if(pixels, pixels + count, [](uint32_t pixel) { return (pixel >> 24) > 128; });
}

// The tiles of the simple-mode browser's sample of the chosen tile set, drawn over an empty
// screen: the screen's pixels inside the sample's place.
std::vector<uint32_t> TilesetSample(Lumo::SimpleWidget_t& browser) {
  Lumo::MemoryImage screen;
  screen.MakeBlank(1024, 768);
  Lumo::Graphics graphics(&screen);
  browser.PaintOverlay(graphics);
  const Lumo::IntPoint* place = browser.Description()->FindPoint("TilesetSample");
  if (!place) return {};
  using Browser = Lumo::SimpleWidget_t;
  const int right = place->x + static_cast<int>(std::size(Browser::kSampleEntries) - 1) * Browser::kSampleStep +
                    Browser::kSampleWidth;
  std::vector<uint32_t> sample;
  for (int y = place->y; y < place->y + Browser::kSampleHeight; ++y) {
    for (int x = place->x; x < right; ++x) sample.push_back(screen.AccessPixels()[y * 1024 + x]);
  }
  return sample;
}

// The application whose rest of the loading, once begun, waits until the player's first input
// arrives or the test lets it go: the main menu stands while the rest is held.
class RestHoldingApp : public Lumo::Testing::HeadlessGameApp {
 public:
  using HeadlessGameApp::HeadlessGameApp;
  ~RestHoldingApp() override {
    Release();
    // The rest runs this class's code: it ends before this part goes.
    WaitForTheRest();
  }
  void Release() {
    {
      const std::lock_guard lock(mutex_);
      held_ = false;
    }
    released_.notify_all();
  }
  // The player's input lets the rest go, then waits for it as the game's does.
  void BeforeInputOrWindowChange() override {
    Release();
    HeadlessGameApp::BeforeInputOrWindowChange();
  }
  using LumoAppBase::DrainInputQueue;

 protected:
  void LoadTheRest() override {
    {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return !held_; });
    }
    HeadlessGameApp::LoadTheRest();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = true;
};

// The built game folder seen through links, with a manifest of the test's own: every file
// but the archive (which would be read before the loose manifest) and the program.
class GameLoadingTest : public Lumo::Testing::GameAppTest {
 protected:
  void SetUp() override {
    GameAppTest::SetUp();
    for (const auto& entry : fs::directory_iterator(ZENTARIA_GAMEDATA)) {
      const std::string name = entry.path().filename().string();
      if (name == "main.pak" || name == "zentaria" || name == "properties") continue;
      fs::create_symlink(entry.path(), gameFolder_ / name);
    }
    manifest_ = ReadFile(fs::path(ZENTARIA_GAMEDATA) / "properties" / "resources.xml");
  }

  // The shipped manifest with one piece of text replaced.
  void WriteManifest(const std::string& from, const std::string& to) {
    const size_t at = manifest_.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    std::string text = manifest_;
    text.replace(at, from.size(), to);
    fs::create_directories(gameFolder_ / "properties");
    std::ofstream(gameFolder_ / "properties" / "resources.xml", std::ios::binary) << text;
  }

  RestHoldingApp& MakeHoldingApp() {
    app_ = std::make_unique<RestHoldingApp>(gameFolder_.string(), "en");
    return static_cast<RestHoldingApp&>(*app_);
  }

  // The shipped manifest's entries of the group.
  int EntriesOf(const std::string& group) {
    const size_t begin = manifest_.find("<Resources id=\"" + group + "\">");
    const size_t end = manifest_.find("</Resources>", begin);
    const std::string text = manifest_.substr(begin, end - begin);
    const std::regex entry("<(Image|Sound|Font) ");
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), entry), std::sregex_iterator()));
  }

  std::string manifest_;
};

// The title waits for the main menu's groups and the menu alone: the loading thread builds it,
// and the rest (the other screens, the curtain) loads once it shows.
TEST_F(GameLoadingTest, TheTitleWaitsForTheMainMenuAloneAndTheRestLoadsOnceItShows) {
  WriteManifest("<Resources id=\"Tessary\">",
                "<Resources id=\"Tessary\"><SetDefaults path=\"images\" idprefix=\"IMAGE_\"/>"
                "<Image id=\"EXTRA1\" path=\"snow.png\"/><Image id=\"EXTRA2\" path=\"over.png\"/>");
  RestHoldingApp& app = MakeHoldingApp();
  app.OnInitialised();
  app.LoadAfterLogos();
  ASSERT_NE(app.Title(), nullptr);
  EXPECT_TRUE(app.widgetManager->IsChild(app.Title()));
  EXPECT_FALSE(app.widgetManager->IsChild(app.Logos())) << "the logos leave the tree";
  EXPECT_EQ(app.progressTotal, EntriesOf("Game") + 2);
  EXPECT_EQ(EntriesOf("Game"), 56);
  app.WaitForLoadingThread();
  EXPECT_EQ(app.progressDone, app.progressTotal) << "one per resource";
  EXPECT_DOUBLE_EQ(app.LoadingProgress(), 1.0);
  EXPECT_FALSE(app.LoadFailed());
  ASSERT_NE(app.Screen(Lumo::kMainScreen), nullptr);
  EXPECT_FALSE(app.Screen(Lumo::kMainScreen)->visible) << "built hidden";
  EXPECT_FALSE(app.widgetManager->IsChild(app.Screen(Lumo::kMainScreen))) << "and not attached";
  for (const Lumo::GameScreen screen : {Lumo::kPlayScreen, Lumo::kMapScreen, Lumo::kSimpleScreen,
                                        Lumo::kHighScoresScreen, Lumo::kGameOverScreen, Lumo::kComicScreen}) {
    EXPECT_EQ(app.Screen(screen), nullptr) << "screen " << screen << " is the rest's";
  }
  EXPECT_EQ(app.Curtain(), nullptr);

  app.OnLoadingFinished();
  EXPECT_TRUE(app.Title()->LoadingFinished());
  EXPECT_TRUE(app.widgetManager->IsChild(app.Screen(Lumo::kMainScreen))) << "transition 13 at once";
  EXPECT_FALSE(app.widgetManager->IsChild(app.Title()));
  EXPECT_FALSE(app.resourceManager->IsGroupLoaded("TitleScreen")) << "the title's pictures are let go";
  EXPECT_TRUE(app.LoadingTheRest());

  app.Release();
  app.WaitForTheRest();
  EXPECT_FALSE(app.LoadingTheRest());
  for (const Lumo::GameScreen screen : {Lumo::kPlayScreen, Lumo::kMapScreen, Lumo::kSimpleScreen,
                                        Lumo::kHighScoresScreen, Lumo::kGameOverScreen, Lumo::kComicScreen}) {
    ASSERT_NE(app.Screen(screen), nullptr) << "screen " << screen;
    EXPECT_FALSE(app.Screen(screen)->visible) << "built hidden: screen " << screen;
    EXPECT_FALSE(app.widgetManager->IsChild(app.Screen(screen))) << "and not attached: screen " << screen;
  }
  ASSERT_NE(app.Curtain(), nullptr);
  EXPECT_NE(app.LayoutForGameType(0), nullptr);
  EXPECT_TRUE(boxes_.empty());
}

// The menu answers the player while the rest loads, once it has loaded: a click on "Single
// levels" (the shipped "ui/main.txt" places it at 352, 320, 320 x 56) opens the level browser
// the rest builds.
TEST_F(GameLoadingTest, AClickOnTheMenuBeforeTheRestHasLoadedIsAnsweredOnceItHas) {
  WriteManifest("<Resources id=\"Game\">", "<Resources id=\"Game\">");
  RestHoldingApp& app = MakeHoldingApp();
  app.OnInitialised();
  app.LoadAfterLogos();
  auto player = std::make_unique<UserProfile>();
  player->name = L"Ann";
  app.Profiles().AddUser(std::move(player));
  app.WaitForLoadingThread();
  app.OnLoadingFinished();
  ASSERT_TRUE(app.LoadingTheRest());
  app.widgetManager->SetPointerMapping(Lumo::IntRect(0, 0, 1024, 768), Lumo::IntRect(0, 0, 1024, 768));
  for (const uint32_t message : {Platform::kWmMouseMove, Platform::kWmLButtonDown, Platform::kWmLButtonUp}) {
    app.MainWindowProc({message, 0, Platform::PackPoint(512, 348)});
  }
  while (app.DrainInputQueue(true)) {
  }
  EXPECT_FALSE(app.LoadingTheRest());
  ASSERT_NE(app.Screen(Lumo::kSimpleScreen), nullptr);
  EXPECT_EQ(app.NewScreen(), app.Screen(Lumo::kSimpleScreen)) << "the browser comes";
  EXPECT_TRUE(boxes_.empty());
}

// Without a player the menu asks for a name as soon as it shows; the dialog is built once the
// rest has loaded, which the next update after its end notices.
TEST_F(GameLoadingTest, TheFirstPlayersNameDialogOpensOnceTheRestHasLoaded) {
  WriteManifest("<Resources id=\"Game\">", "<Resources id=\"Game\">");
  RestHoldingApp& app = MakeHoldingApp();
  app.OnInitialised();
  app.LoadAfterLogos();
  app.WaitForLoadingThread();
  app.OnLoadingFinished();
  ASSERT_EQ(app.Profiles().UserCount(), 0);
  const auto update = [&app] {
    app.AdvanceFrame();
    app.AdvanceFractional(1.0);
  };
  update();
  auto* menu = static_cast<Lumo::MainScreen*>(app.Screen(Lumo::kMainScreen));
  EXPECT_FALSE(menu->PlayerCheckArmed()) << "the menu has asked for a name";
  EXPECT_TRUE(app.LoadingTheRest());
  EXPECT_EQ(app.FindDialog(Lumo::DialogId::kUserName), nullptr) << "not while the rest loads";
  app.Release();
  // The updates go on as the frame loop's do until one finds the rest ended, while the loading
  // thread works.
  Lumo::Testing::StallWatch loading("the rest loaded", "the other threads' activity", [] {
    return Lumo::Testing::ThreadsActivity(Lumo::Testing::OtherThreadsOfTheProcess());
  });
  EXPECT_TRUE(Lumo::Testing::WaitWhileAdvancing(
      loading,
      [&] {
        if (!app.LoadingTheRest()) return true;
        update();
        return false;
      },
      std::chrono::milliseconds(1)))
      << loading.Stalled();
  EXPECT_NE(app.OpenedUserNameDialog(), nullptr) << "asked for, it opens";
  EXPECT_TRUE(boxes_.empty());
}

// The browser the loading builds draws the shipped levels with the shipped tiles: a new
// simple game's two levels open, the first chosen, its preview holding tiles.
TEST_F(GameLoadingTest, TheSimpleModeBrowserIsBuiltHiddenAndShowsANewGamesLevelsWithTheirTiles) {
  WriteManifest("<Resources id=\"Game\">", "<Resources id=\"Game\">");  // the shipped one as it is
  Lumo::GameApp& app = MakeApp();
  app.OnInitialised();
  app.LoadAfterLogos();
  app.WaitForLoadingThread();
  app.OnLoadingFinished();
  app.WaitForTheRest();
  auto* browser = dynamic_cast<Lumo::SimpleWidget_t*>(app.Screen(Lumo::kSimpleScreen));
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->visible) << "built hidden";
  EXPECT_EQ(browser->width, 1024);

  UserProfiles& profiles = app.Profiles();
  auto player = std::make_unique<UserProfile>();
  player->name = L"Ann";
  profiles.AddUser(std::move(player));
  app.SetGameMode(UserProfile::kSimpleMode);
  profiles.SetCurrentMode(UserProfile::kSimpleMode);
  profiles.AddLevelRecord(0);
  profiles.AddLevelRecord(1);
  app.SwitchScreen(Lumo::Transition::kMainToSimple);
  for (int update = 0; update < 400 && !app.widgetManager->IsChild(browser); ++update) app.Curtain()->Tick();
  ASSERT_TRUE(app.widgetManager->IsChild(browser));
  EXPECT_TRUE(browser->LevelButton(0)->checked);
  EXPECT_FALSE(browser->LevelButton(1)->disabled);
  EXPECT_TRUE(browser->LevelButton(2)->disabled);
  ASSERT_NE(browser->Preview(0), nullptr);
  EXPECT_GT(OpaquePixels(browser->Preview(0)->AccessPixels(), 207 * 125), 1000)
      << "the first level's tiles fill a good part of the preview";
  EXPECT_TRUE(boxes_.empty());
}

// A player steps "Next tiles" in the browser, leaves it for the main menu and comes back by
// "Single levels", once into the second tile set and once back into the first: the chosen
// set is named ("tilesets/tilesets.set" names them, the shipped texts word it) and sampled
// at once, and after the way round the set is the game's and every open level's preview is
// drawn anew in it.
TEST_F(GameLoadingTest, EitherTileSetIsNamedAndSampledAndThePreviewsDrawInItAfterTheWayRound) {
  WriteManifest("<Resources id=\"Game\">", "<Resources id=\"Game\">");
  Lumo::GameApp& app = MakeApp();
  app.OnInitialised();
  app.LoadAfterLogos();
  app.WaitForLoadingThread();
  app.OnLoadingFinished();
  app.WaitForTheRest();
  auto* main = dynamic_cast<Lumo::MainScreen*>(app.Screen(Lumo::kMainScreen));
  auto* browser = dynamic_cast<Lumo::SimpleWidget_t*>(app.Screen(Lumo::kSimpleScreen));
  ASSERT_TRUE(main && browser);
  auto* name = dynamic_cast<Lumo::HyperlinkWidget*>(browser->Description()->FindControl("TilesetLbl"));
  ASSERT_NE(name, nullptr);
  auto player = std::make_unique<UserProfile>();
  player->name = L"Ann";
  app.Profiles().AddUser(std::move(player));
  const auto show = [&app](const Lumo::Widget* screen) {
    for (int update = 0; update < 400 && app.widgetManager->IsChild(app.Curtain()); ++update) app.Curtain()->Tick();
    return app.widgetManager->IsChild(screen);
  };
  main->OnButtonClicked(Lumo::MainScreen::kSimpleButtonId);
  ASSERT_TRUE(show(browser)) << "a new simple game opens the browser";
  EXPECT_EQ(name->label, L"Classic");
  std::vector<uint32_t> before = TilesetSample(*browser);
  EXPECT_GT(OpaquePixels(before.data(), before.size()), static_cast<long>(before.size() / 2));

  const wchar_t* const names[] = {L"Classic", L"Companions"};
  for (const int set : {1, 0}) {
    SCOPED_TRACE("tile set " + std::to_string(set));
    browser->OnButtonClicked(Lumo::SimpleWidget_t::kTilesetForwardButtonId);
    EXPECT_EQ(name->label, names[set]);
    const std::vector<uint32_t> sample = TilesetSample(*browser);
    EXPECT_GT(OpaquePixels(sample.data(), sample.size()), static_cast<long>(sample.size() / 2)) << "a sample shows";
    EXPECT_NE(sample, before) << "the sample is the chosen set's";

    browser->OnButtonClicked(Lumo::SimpleWidget_t::kBackButtonId);
    ASSERT_TRUE(show(main));
    EXPECT_EQ(app.Tilesets().CurrentIndex(), set) << "the set chosen is the game's once the browser is left";
    main->OnButtonClicked(Lumo::MainScreen::kSimpleButtonId);
    ASSERT_TRUE(show(browser));
    EXPECT_EQ(name->label, names[set]);
    EXPECT_EQ(TilesetSample(*browser), sample);
    for (int slot = 0; slot < 2; ++slot) {
      ASSERT_NE(browser->Preview(slot), nullptr);
      EXPECT_GT(OpaquePixels(browser->Preview(slot)->AccessPixels(), 207 * 125), 1000)
          << "slot " << slot << ": the level's tiles fill a good part of its preview";
    }
    before = sample;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(GameLoadingTest, AFailingGameGroupShowsItsErrorAsksToShutDownAndTheTitleStays) {
  WriteManifest("path=\"board/numbers.png\"", "path=\"board/no_such_picture.png\"");
  Lumo::GameApp& app = MakeApp();
  app.OnInitialised();
  app.LoadAfterLogos();
  app.WaitForLoadingThread();
  EXPECT_TRUE(app.LoadFailed());
  EXPECT_TRUE(boxes_.empty()) << "the loading thread opens no message box";
  app.OnLoadingFinished();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("no_such_picture"), std::string::npos) << boxes_[0];
  EXPECT_TRUE(app.shutDownRequested || app.shuttingDown);
  EXPECT_FALSE(app.Title()->LoadingFinished());
  EXPECT_EQ(app.NewScreen(), nullptr) << "the title never goes on";
  EXPECT_EQ(app.Screen(Lumo::kMainScreen), nullptr);
}

// The map is built hidden with the other screens; transition 17 shows it over the
// adventure's first stage and its main-menu button leads back with 16.
TEST_F(GameLoadingTest, TheLoadingBuildsTheMapWhichTheMainMenuShowsAndLeadsBack) {
  WriteManifest("<Resources id=\"Game\">", "<Resources id=\"Game\">");
  Lumo::GameApp& app = MakeApp();
  app.OnInitialised();
  app.LoadAfterLogos();
  app.WaitForLoadingThread();
  app.OnLoadingFinished();
  app.WaitForTheRest();
  auto* map = dynamic_cast<Lumo::MapWidget_t*>(app.Screen(Lumo::kMapScreen));
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(map->visible) << "built hidden";
  EXPECT_EQ(map->width, 1024);
  const auto runCurtain = [&app] {
    for (int update = 0; update < 400 && app.widgetManager->IsChild(app.Curtain()); ++update) app.Curtain()->Tick();
  };
  app.SetGameMode(1);
  app.SwitchScreen(Lumo::Transition::kMainToMap);
  runCurtain();
  EXPECT_TRUE(app.widgetManager->IsChild(map));
  EXPECT_TRUE(map->visible);
  EXPECT_EQ(map->Markers().size(), 4u) << "the first stage's levels";
  EXPECT_NE(map->StagePicture().Image(), nullptr) << "its map picture";
  map->OnButtonClicked(Lumo::MapWidget_t::kMainMenuButtonId);
  runCurtain();
  EXPECT_TRUE(app.widgetManager->IsChild(app.Screen(Lumo::kMainScreen)));
  EXPECT_FALSE(app.widgetManager->IsChild(map));
}

// The comic is built hidden with the other screens; a new adventure from the main menu
// shows it with 27, and it hands over to the map with 28, which hides it and frees its
// pictures.
TEST_F(GameLoadingTest, TheLoadingBuildsTheComicWhichANewAdventureShowsBeforeTheMap) {
  WriteManifest("<Resources id=\"Game\">", "<Resources id=\"Game\">");
  Lumo::GameApp& app = MakeApp();
  app.OnInitialised();
  app.LoadAfterLogos();
  app.WaitForLoadingThread();
  app.OnLoadingFinished();
  app.WaitForTheRest();
  auto* comic = dynamic_cast<Lumo::ComixWidget*>(app.Screen(Lumo::kComicScreen));
  ASSERT_NE(comic, nullptr);
  EXPECT_FALSE(comic->visible) << "built hidden";
  EXPECT_EQ(comic->width, 1024);
  EXPECT_EQ(comic->height, 768);
  const auto runCurtain = [&app] {
    for (int update = 0; update < 400 && app.widgetManager->IsChild(app.Curtain()); ++update) app.Curtain()->Tick();
  };
  app.SetGameMode(1);
  app.SwitchScreen(Lumo::Transition::kMainToComic);
  runCurtain();
  EXPECT_TRUE(app.widgetManager->IsChild(comic));
  EXPECT_TRUE(comic->visible);
  EXPECT_FALSE(app.widgetManager->IsChild(app.Screen(Lumo::kMainScreen)));
  EXPECT_EQ(comic->Step(), 1);
  EXPECT_NE(comic->Page(), nullptr) << "its page read from the game folder";
  comic->OnButtonClicked(Lumo::ComixWidget::kSkipButtonId);
  for (int update = 0; update < 128; ++update) comic->Tick();
  runCurtain();
  auto* map = app.Screen(Lumo::kMapScreen);
  EXPECT_TRUE(app.widgetManager->IsChild(map));
  EXPECT_TRUE(map->visible);
  EXPECT_FALSE(app.widgetManager->IsChild(comic));
  EXPECT_EQ(comic->Page(), nullptr) << "freed when hidden";
}

TEST_F(GameLoadingTest, ClosingWhileLoadingReturnsAfterTheResourceInHand) {
  WriteManifest("<Resources id=\"Tessary\">", "<Resources id=\"Tessary\">");
  Lumo::GameApp& app = MakeApp();
  app.OnInitialised();
  app.shuttingDown = true;
  app.LoadAfterLogos();
  app.WaitForLoadingThread();
  EXPECT_EQ(app.progressDone, 1);
  EXPECT_EQ(app.Screen(Lumo::kMainScreen), nullptr) << "screens not yet built stay null";
  EXPECT_EQ(app.Curtain(), nullptr);
}

TEST_F(GameLoadingTest, AMissingOrBrokenManifestOrInitResourceShowsTheErrorAndEndsTheProcess) {
  // The application decodes on a thread of its own from its initialisation on: the dying copy
  // runs the test afresh rather than a fork that lacks that thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* what;
    std::string from;
    std::string to;
  } cases[] = {
      {"no manifest", "", ""},
      {"random bytes", "<?xml", "\x01\xFF\x7F<<<\x80"},
      {"an Init font missing", "path=\"fonts/default12\"", "path=\"fonts/no_such_font\""},
      {"a cursor missing", "path=\"cursors/hand.png\"", "path=\"cursors/none.png\""},
      {"a title picture missing", "path=\"title/progress.png\"", "path=\"title/none.png\""},
  };
  for (const auto& c : cases) {
    fs::remove_all(gameFolder_ / "properties");
    if (!c.from.empty()) WriteManifest(c.from, c.to);
    Lumo::GameApp& app = MakeApp();
    app.OnInitialised();
    EXPECT_EXIT(app.LoadAfterLogos(), ::testing::ExitedWithCode(1), "") << c.what;
    app_.reset();
  }
}

}  // namespace
