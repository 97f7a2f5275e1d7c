// The simple-mode browser on small fixtures: the pages and their level buttons, the chosen
// level's texts through the formats of the string table, the tileset steps that take effect
// only on leaving, the previews of the enabled buttons, the way out and into play, and a
// player without levels, levels the stage list lacks and broken files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/base/FormatText.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "fx/EffectHost.h"
#include "game/app/LocaleStrings.h"
#include "game/app/StageList.h"
#include "game/app/TilesetList.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/screens/LevelPreviewPainter.h"
#include "game/screens/RadioButton.h"
#include "game/screens/SimpleWidget.h"
#include "game/screens/UIDescription.h"
#include "platform/KeyCodes.h"

namespace {

using Lumo::SimpleWidget_t;

// Runs the simple-mode browser on small UI, stage, string and tileset files that the fixture
// writes anew for each test. Most tests add level records, make the browser, show it and then send
// clicks, toggles or keys straight to its handlers. Records go in before the browser is shown,
// because pages, buttons and the chosen level are worked out from them then. Results are read from
// the browser's accessors, its labels, painted pixels and the lists of requests, transitions and
// cues that the fake game context records; tests clear those lists between steps to see one step
// alone.
constexpr uint32_t kTileColour = 0xFFC03020u;

// Records the layouts it is asked for and covers the whole work image in one colour, or only
// a box in its middle with smallTiles; a layout named "missing.lay" cannot be read.
class FakePreviewPainter : public Lumo::LevelPreviewPainter {
 public:
  FakePreviewPainter(std::vector<std::string>& drawn, const bool& small) : smallTiles(small), drawn_(drawn) {}
  bool PaintLayout(const std::string& layoutFile, Lumo::Graphics& graphics) override {
    // Recorded before the unreadable name is turned away, so a failed layout still appears in the
    // list.
    drawn_.push_back(layoutFile);
    if (layoutFile == "missing.lay") return false;
    graphics.SetPaintColor(Lumo::RgbaColor(kTileColour));
    if (smallTiles) {
      // Covers x 400 to 599 and y 300 to 449 of the work image and leaves its corners unpainted.
      graphics.PaintBox(400, 300, 200, 150);
    } else {
      graphics.PaintBox(0, 0, 1024, 768);
    }
    return true;
  }

  // Refers to the fixture's flag, so a test can switch the painting after the painter has been
  // handed over to the browser.
  const bool& smallTiles;

 private:
  // The list belongs to the fixture, which therefore has to outlive any browser holding this
  // painter.
  std::vector<std::string>& drawn_;
};

// The level buttons 269 x 190 in two rows of three; the labels and the five other buttons
// below them.
std::string SimpleUi() {
  std::string text;
  for (int slot = 0; slot < 6; ++slot) {
    // Ids and section names count from 1 while slots count from 0. Slot 4, for example, is CB5
    // with ID 5, in column 1 and row 1, at 68 + 309 = 377 and 90 + 210 = 300. The plain buttons
    // below reuse the same ids; the two kinds do not clash because they reach the browser through
    // different calls, OnCheckboxToggled and OnButtonClicked.
    text += "[CB" + std::to_string(slot + 1) + "]\nType=RadioButton\nID=" + std::to_string(slot + 1) +
            "\nPosition=" + std::to_string(68 + 309 * (slot % 3)) + "," + std::to_string(90 + 210 * (slot / 3)) +
            ",269,190\n";
  }
  return text +
         "[LevelLbl]\nType=Link\nPosition=312,560,400,24\n"
         "[LevelNameLbl]\nType=Link\nPosition=312,586,400,30\n"
         "[NextPage]\nType=Button\nID=6\nPosition=795,510,160,40\n"
         "[Play]\nType=Button\nID=2\nPosition=824,714,160,40\n"
         "[PrevPage]\nType=Button\nID=5\nPosition=68,510,160,40\n"
         "[ScoreLbl]\nType=Link\nPosition=312,622,400,24\n"
         "[TilesetNext]\nType=Button\nID=4\nPosition=632,714,160,40\n"
         "[TilesetPrev]\nType=Button\nID=3\nPosition=440,714,160,40\n"
         "[TimeLbl]\nType=Link\nPosition=312,648,400,24\n"
         "[TilesetLbl]\nType=Link\nPosition=500,722,116,24\n"
         "[TilesetSample]\nType=Point\nX=414\nY=715\n"
         "[Back]\nType=Button\nID=1\nPosition=40,714,160,40\n";
}

class SimpleBrowserTest : public Lumo::Testing::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    WriteText("UI/SimpleUI.txt", SimpleUi());
    // Seven levels: four in the first stage, three in the second.
    WriteText("stages/list.txt", "[Stages]\n01=stages/a.txt\n02=stages/b.txt\n");
    WriteText("stages/a.txt",
              "[Level01]\nName=LevelA1\nLayout=a1.lay\n[Level02]\nName=LevelA2\nLayout=a2.lay\n"
              "[Level03]\nName=LevelA3\nLayout=a3.lay\n[Level04]\nName=LevelA4\nLayout=a4.lay\n");
    // The second level here, running level 5 counted from 0, has the layout name that the fake
    // painter refuses.
    WriteText("stages/b.txt",
              "[Level01]\nName=LevelB1\nLayout=b1.lay\n[Level02]\nName=LevelB2\nLayout=missing.lay\n"
              "[Level03]\nName=LevelB3\nLayout=b3.lay\n");
    WriteText("strings.txt",
              "[Strings]\nBestScore=Best score: %s\nNotPlayed=Not played yet\nLevelIndex=Level %d-%d\n"
              "BestTime=Best time: %d min %d s\nLevelA1=Plum Blossom\nLevelA2=Willow Shade\nLevelB2=Koi Pond\n"
              "TilesetA=Plain tiles\nTilesetB=Picture tiles\n");
    game_->strings.Load("strings.txt");
    // Tilesets a and b name themselves and show pictures of their own colour (entries 0 to
    // 18 reach past the sample's); c names nothing and is empty.
    WriteText("tilesets/list.set",
              "[Tilesets]\n0=tilesets/a.txt\n1=tilesets/b.txt\n2=tilesets/c.txt\n[Names]\n0=TilesetA\n1=TilesetB\n");
    for (const char* set : {"a", "b"}) {
      std::string entries;
      // Writes the sections Tile00 to Tile18, all naming the same picture, so any tile of the set
      // shows the set's colour.
      for (int i = 0; i < 19; ++i) entries += Lumo::FormatText("[Tile%02d]\nsprite=%s.png\n", i, set);
      WriteText(std::string("tilesets/") + set + ".txt", entries);
    }
    tilesets_.Load("tilesets/list.set");
    stages_ = std::make_unique<StageList>("stages/list.txt");
    // The context gets a plain pointer; stages_ keeps the ownership, so it has to live as long as
    // the context uses it.
    game_->stageList = stages_.get();
    auto player = std::make_unique<UserProfile>();
    player->name = L"Ann";
    game_->profiles.AddUser(std::move(player));
    game_->profiles.SetCurrentMode(UserProfile::kSimpleMode);
  }

  std::unique_ptr<SimpleWidget_t> MakeBrowser() {
    // A new painter per browser, but all of them append to the same drawn_ list.
    return std::make_unique<SimpleWidget_t>(tilesets_, std::make_unique<FakePreviewPainter>(drawn_, smallTiles_),
                                            &app_->Images(), Services());
  }
  // Needs a current player, because the pointer is dereferenced unchecked; a test that removes the
  // player must not call this.
  ModeProgress& Progress() const { return *game_->profiles.CurrentProgress(); }
  void AddRecords(std::initializer_list<LevelRecord> records) const {
    for (const LevelRecord& record : records) Progress().levelRecords.push_back(record);
  }
  static Lumo::HyperlinkWidget& Label(const SimpleWidget_t& browser, const char* name) {
    // Controls are found by their section name in the UI file. The cast also yields null for a
    // control of another kind, which fails the check below.
    auto* label = dynamic_cast<Lumo::HyperlinkWidget*>(browser.Description()->FindControl(name));
    EXPECT_NE(label, nullptr) << name;
    return *label;
  }
  static bool Enabled(const SimpleWidget_t& browser, const char* name) {
    return !browser.Description()->FindControl(name)->disabled;
  }
  // Per slot: '-' hidden, 'x' shown but disabled, 'o' enabled, 'C' enabled and checked.
  static std::string Slots(const SimpleWidget_t& browser) {
    std::string slots;
    for (int slot = 0; slot < SimpleWidget_t::kSlotCount; ++slot) {
      const Lumo::RadioButton* button = browser.LevelButton(slot);
      // The order decides what a letter hides: a hidden button reads '-' whatever else it is, and
      // a disabled one reads 'x' even if it is checked.
      slots += !button->visible ? '-' : button->disabled ? 'x' : button->checked ? 'C' : 'o';
    }
    return slots;
  }

  // The fixture's tilesets' pictures are never loaded.
  const Lumo::EffectHost noApplication_{};
  // Built on noApplication_, which is declared before it and so is destroyed after it.
  TilesetList tilesets_{noApplication_};
  std::unique_ptr<StageList> stages_;
  std::vector<std::string> drawn_;
  bool smallTiles_ = false;
};

TEST_F(SimpleBrowserTest, TwoRecordsGiveOnePageWhoseOtherSlotsAreShownButDisabledAndNoPageButton) {
  AddRecords({{0, 0, 0, false}, {1, 0, 0, false}});
  auto browser = MakeBrowser();
  browser->OnScreenShown();
  EXPECT_EQ(browser->PageCount(), 1);
  EXPECT_EQ(browser->Page(), 0);
  EXPECT_EQ(Slots(*browser), "Coxxxx");
  // The seven levels of the stage list fill the first page whatever the number of records, so the
  // last of the six slots still shows.
  EXPECT_EQ(browser->LastVisibleSlot(), 5);
  EXPECT_FALSE(Enabled(*browser, "PrevPage"));
  EXPECT_FALSE(Enabled(*browser, "NextPage"));
  EXPECT_EQ(drawn_, (std::vector<std::string>{"a1.lay", "a2.lay", "a3.lay", "a4.lay", "b1.lay", "missing.lay"}))
      << "every shown slot gets its preview, enabled or not";
  // Showing the screen also changes the music: the song is closed, opened with the menu music and
  // faded in, in this order.
  EXPECT_EQ(game_->requests, (std::vector<std::string>{"close song 0", "open song 0 sounds/music/mainmenu.ogg",
                                                       "fade in song 0 from 0 by 0.002 looping"}));
}

TEST_F(SimpleBrowserTest, PagesStepBothWaysAroundAndTheLastPageHidesTheSlotsPastTheLevels) {
  AddRecords({{0, 0, 0, false},
              {1, 0, 0, false},
              {2, 0, 0, false},
              {3, 0, 0, false},
              {4, 0, 0, false},
              {5, 0, 0, false},
              {6, 0, 0, false}});
  // Seven records over six slots take two pages, and only the record for running level 6 falls on
  // the second.
  auto browser = MakeBrowser();
  browser->OnScreenShown();
  EXPECT_EQ(browser->PageCount(), 2);
  EXPECT_EQ(Slots(*browser), "Cooooo");
  struct Step {
    int button;
    int page;
    const char* slots;
    int lastVisible;
    bool previous;
    bool next;
  };
  // Next leads from page 0 to 1 and wraps back to 0, then previous does the same the other way.
  // The steps that wrap use a button that is disabled at that point; the test still gets through
  // because it calls the handler directly.
  const Step steps[] = {
      {SimpleWidget_t::kNextPageButtonId, 1, "C-----", 0, true, false},
      {SimpleWidget_t::kNextPageButtonId, 0, "Cooooo", 5, false, true},
      {SimpleWidget_t::kPrevPageButtonId, 1, "C-----", 0, true, false},
      {SimpleWidget_t::kPrevPageButtonId, 0, "Cooooo", 5, false, true},
  };
  for (const Step& step : steps) {
    game_->cues.clear();
    browser->OnButtonClicked(step.button);
    EXPECT_EQ(browser->Page(), step.page) << "button " << step.button;
    EXPECT_EQ(Slots(*browser), step.slots) << "page " << step.page;
    EXPECT_EQ(browser->LastVisibleSlot(), step.lastVisible) << "page " << step.page;
    EXPECT_EQ(Enabled(*browser, "PrevPage"), step.previous) << "page " << step.page;
    EXPECT_EQ(Enabled(*browser, "NextPage"), step.next) << "page " << step.page;
    EXPECT_EQ(game_->cues, std::vector<std::string>{"MouseDown (base)"});
  }
  // The first stage holds four levels, so running level 6 is position 6 - 4 = 2 in the stage with
  // index 1. The text counts both from 1 and gives 2-3.
  browser->OnButtonClicked(SimpleWidget_t::kNextPageButtonId);
  EXPECT_EQ(Label(*browser, "LevelLbl").label, L"Level 2-3") << "the second page's first level is running level 6";
  EXPECT_EQ(Progress().stageIndex, 1);
  EXPECT_EQ(Progress().levelPosition, 2);
}

TEST_F(SimpleBrowserTest, ChoosingALevelDescribesItThroughTheStringTableAndMakesItTheOneToPlay) {
  AddRecords({{0, 0, 0, false}, {1, 6150, 1234567, false}});
  auto browser = MakeBrowser();
  browser->OnScreenShown();
  EXPECT_EQ(Label(*browser, "ScoreLbl").label, L"Not played yet");
  EXPECT_FALSE(Label(*browser, "TimeLbl").visible) << "a level not played has no time";
  EXPECT_EQ(Label(*browser, "LevelNameLbl").label, L"Plum Blossom");
  EXPECT_EQ(Label(*browser, "LevelLbl").label, L"Level 1-1");

  // Checkbox 2 is slot 1, as the ids count from 1, and on page 0 that is record 1.
  browser->OnCheckboxToggled(2, true);
  EXPECT_EQ(Slots(*browser), "oCxxxx");
  EXPECT_EQ(browser->ChosenRecord(), 1);
  EXPECT_EQ(Label(*browser, "ScoreLbl").label, L"Best score: 1,234,567");
  EXPECT_TRUE(Label(*browser, "TimeLbl").visible);
  EXPECT_EQ(Label(*browser, "TimeLbl").label, L"Best time: 1 min 1 s") << "6150 hundredths";
  EXPECT_EQ(Label(*browser, "LevelNameLbl").label, L"Willow Shade");
  EXPECT_EQ(Label(*browser, "LevelLbl").label, L"Level 1-2");
  EXPECT_EQ(Progress().stageIndex, 0);
  EXPECT_EQ(Progress().levelPosition, 1);

  browser->OnCheckboxToggled(1, false);
  EXPECT_EQ(browser->ChosenRecord(), 1) << "an unchecked button changes nothing";

  // Scores left over from an earlier game; starting a level has to set both back to 0.
  Progress().gameScore = 500;
  Progress().levelScore = 70;
  browser->OnButtonClicked(SimpleWidget_t::kPlayButtonId);
  EXPECT_EQ(game_->transitions, std::vector<int>{Lumo::Transition::kSimpleToPlay});
  EXPECT_EQ(Progress().gameScore, 0);
  EXPECT_EQ(Progress().levelScore, 0);
  // Searching backwards from position 0 can match only at the start, so this asks whether the last
  // request begins with "tileset".
  EXPECT_TRUE(game_->requests.empty() || game_->requests.back().rfind("tileset", 0) != 0)
      << "the tileset did not change";
}

// The times are whole minutes and whole seconds of hundredths; formats from the string
// table that do not take two numbers are shown as they stand.
TEST_F(SimpleBrowserTest, BestTimesAreMinutesAndSecondsAndAFormatOfTheWrongShapeIsShownUnformatted) {
  auto browser = MakeBrowser();
  struct Case {
    int hundredths;
    const wchar_t* shown;
  };
  // The hundredths are cut off, not rounded: 6150 is 61 seconds, or 1 minute and 1 second, and
  // 5999 stays at 59 seconds. Minutes do not carry into hours, so 366099, which is 3660 seconds,
  // reads 61 minutes.
  const Case cases[] = {{6150, L"Best time: 1 min 1 s"},
                        {5999, L"Best time: 0 min 59 s"},
                        {0, L"Best time: 0 min 0 s"},
                        {366099, L"Best time: 61 min 0 s"}};
  for (const Case& c : cases) {
    browser->ShowBestTime(c.hundredths);
    EXPECT_EQ(Label(*browser, "TimeLbl").label, c.shown) << c.hundredths;
  }
  WriteText("bad.txt", "[Strings]\nBestTime=%s took %s\nBestScore=%d points\nLevelIndex=Level %d-%d-%d\n");
  // The table is reloaded under a living browser, which shows the new formats the next time it
  // sets its texts.
  game_->strings.Load("bad.txt");
  browser->ShowBestTime(6150);
  EXPECT_EQ(Label(*browser, "TimeLbl").label, L"%s took %s");
  // A played record is needed here, because one that was never played shows the NotPlayed text and
  // would not reach the BestScore format.
  AddRecords({{0, 100, 10, false}});
  browser->OnScreenShown();
  EXPECT_EQ(Label(*browser, "ScoreLbl").label, L"%d points");
  EXPECT_EQ(Label(*browser, "LevelLbl").label, L"Level %d-%d-%d");
}

TEST_F(SimpleBrowserTest, TheTilesetStepsWrapAndTakeEffectOnlyWhenTheScreenIsLeft) {
  AddRecords({{0, 0, 0, false}, {1, 0, 0, false}});
  auto browser = MakeBrowser();
  browser->OnScreenShown();
  const std::size_t previews = drawn_.size();
  // Showing the screen has already requested the music; clearing the list leaves only what the
  // steps ask for.
  game_->requests.clear();
  struct Step {
    int button;
    int chosen;
  };
  // There are three tilesets, so going back from 0 gives 2 and going forward from 2 gives 0. The
  // last step ends on 2, which differs from the list's current 0, so leaving has a change to
  // apply.
  const Step steps[] = {{SimpleWidget_t::kTilesetBackButtonId, 2},
                        {SimpleWidget_t::kTilesetBackButtonId, 1},
                        {SimpleWidget_t::kTilesetForwardButtonId, 2},
                        {SimpleWidget_t::kTilesetForwardButtonId, 0},
                        {SimpleWidget_t::kTilesetBackButtonId, 2}};
  for (const Step& step : steps) {
    game_->cues.clear();
    browser->OnButtonClicked(step.button);
    EXPECT_EQ(browser->ChosenTileset(), step.chosen) << "button " << step.button;
    EXPECT_EQ(Progress().tilesetIndex, step.chosen) << "stored for the player";
    EXPECT_EQ(game_->cues, std::vector<std::string>{"PrevNext (base)"});
  }
  EXPECT_TRUE(game_->requests.empty()) << "no tileset is selected while the screen shows";
  EXPECT_EQ(drawn_.size(), previews) << "the previews keep the tiles they were drawn with";

  // Escape leaves by the same way as the back button: the pending tileset is requested and the
  // main menu transition follows.
  browser->OnKeyReleased(Platform::kVkEscape);
  EXPECT_EQ(game_->requests, std::vector<std::string>{"tileset 2"});
  EXPECT_EQ(game_->transitions, std::vector<int>{Lumo::Transition::kSimpleToMain});

  // Shown again with the list still at its first tileset: leaving without a step selects
  // nothing.
  game_->requests.clear();
  game_->transitions.clear();
  // The transition is only recorded by the fake context, so the test hides and shows the screen
  // itself.
  browser->OnScreenHidden();
  browser->OnScreenShown();
  // The request for tileset 2 was only recorded too, so the list still stands at 0. The browser
  // takes its choice from the list and not from the 2 stored for the player.
  EXPECT_EQ(browser->ChosenTileset(), 0);
  game_->requests.clear();
  browser->OnButtonClicked(SimpleWidget_t::kBackButtonId);
  EXPECT_TRUE(game_->requests.empty());
  EXPECT_EQ(game_->transitions, std::vector<int>{Lumo::Transition::kSimpleToMain});
}

// A damaged player's file can make the current tileset any int: a step from the largest or
// the smallest one lands where the wrap's arithmetic puts it, in the list, without overflow.
TEST_F(SimpleBrowserTest, TheTilesetStepsFromTheEndsOfTheIntsLandInTheList) {
  const struct {
    int current;
    int button;
    int chosen;
  } cases[] = {
      // (2147483647 + 1) mod 3
      {std::numeric_limits<int>::max(), SimpleWidget_t::kTilesetForwardButtonId, 2},
      // below 0: the last of the three
      {std::numeric_limits<int>::min(), SimpleWidget_t::kTilesetBackButtonId, 2},
  };
  for (const auto& c : cases) {
    // The extreme value is set before the browser is shown, since that is when the browser takes
    // over the list's current tileset. A plain + 1 or - 1 on it would overflow a signed int.
    tilesets_.Select(c.current);
    auto browser = MakeBrowser();
    browser->OnScreenShown();
    browser->OnButtonClicked(c.button);
    EXPECT_EQ(browser->ChosenTileset(), c.chosen) << c.current;
    EXPECT_EQ(Progress().tilesetIndex, c.chosen) << c.current;
  }
}

// Between the tileset buttons the chosen tileset is named and a sample of its tiles shown, and
// both follow the steps through the tilesets at once; a tileset the list names no name for
// shows none.
TEST_F(SimpleBrowserTest, TheChosenTilesetIsNamedAndSampledBetweenItsButtons) {
  constexpr uint32_t kColourA = 0xFF20C040u;
  constexpr uint32_t kColourB = 0xFF4060E0u;
  // Both pictures have to be on disk before LoadImages runs below. The tileset files a and b name
  // them, while c names none.
  WritePicture("a.png", 58, 69, kColourA);
  WritePicture("b.png", 58, 69, kColourB);
  // Its pictures are the application's: list and browser go before it does.
  TilesetList tilesets(*game_);
  tilesets.Load("tilesets/list.set");
  tilesets.LoadImages();
  AddRecords({{0, 0, 0, false}});
  SimpleWidget_t browser(tilesets, std::make_unique<FakePreviewPainter>(drawn_, smallTiles_), &app_->Images(),
                         Services());
  browser.OnScreenShown();
  Lumo::MemoryImage screen;
  screen.MakeBlank(1024, 768);
  Lumo::Graphics graphics(&screen);
  // Inside the sample's first tile and inside its last, the picture's colour give or take
  // the filter's rounding.
  const auto sampleShows = [&](uint32_t colour) {
    // Wiped before each look, so that the colour of an earlier step cannot pass for the current
    // one.
    screen.ZeroPixels();
    browser.PaintOverlay(graphics);
    const uint32_t* pixels = screen.AccessPixels();
    // The sample starts at the TilesetSample point of the UI file, 414, 715. The two probes lie at
    // x 424 and x 486 on row 734.
    for (const int x : {414 + 10, 414 + 2 * 26 + 20}) {
      const uint32_t pixel = pixels[(715 + 19) * 1024 + x];
      for (int shift = 0; shift < 32; shift += 8) {
        // All four channels, alpha included, may differ by up to 8. For the expected colour 0 this
        // means that next to nothing was painted.
        if (std::abs(static_cast<int>(pixel >> shift & 0xFF) - static_cast<int>(colour >> shift & 0xFF)) > 8) {
          return ::testing::AssertionFailure() << std::hex << pixel << " at x " << std::dec << x;
        }
      }
    }
    return ::testing::AssertionSuccess();
  };
  struct Step {
    int button;
    const wchar_t* name;
    uint32_t colour;
  };
  // Button 0 stands for no click, so the first row checks what showing the screen alone gives. The
  // rows visit tilesets 0, 1, 2, 0 and 2; number 2 has neither a name nor pictures, hence the
  // empty text and the colour 0.
  const Step steps[] = {{0, L"Plain tiles", kColourA},
                        {SimpleWidget_t::kTilesetForwardButtonId, L"Picture tiles", kColourB},
                        {SimpleWidget_t::kTilesetForwardButtonId, L"", 0u},
                        {SimpleWidget_t::kTilesetForwardButtonId, L"Plain tiles", kColourA},
                        {SimpleWidget_t::kTilesetBackButtonId, L"", 0u}};
  for (const Step& step : steps) {
    if (step.button != 0) browser.OnButtonClicked(step.button);
    SCOPED_TRACE("tileset " + std::to_string(browser.ChosenTileset()));
    EXPECT_EQ(Label(browser, "TilesetLbl").label, step.name);
    EXPECT_TRUE(sampleShows(step.colour));
  }
  browser.OnScreenHidden();
}

TEST_F(SimpleBrowserTest, OnlyEnabledLevelButtonsShowTheirPreviewAndOnlyWhileTheScreenShows) {
  AddRecords({{0, 0, 0, false}, {1, 0, 0, false}});
  auto browser = MakeBrowser();
  browser->OnScreenShown();
  Lumo::MemoryImage screen;
  screen.MakeBlank(1024, 768);
  Lumo::Graphics graphics(&screen);
  browser->PaintOverlay(graphics);
  const uint32_t* pixels = screen.AccessPixels();
  for (int slot = 0; slot < SimpleWidget_t::kSlotCount; ++slot) {
    const Lumo::RadioButton& button = *browser->LevelButton(slot);
    // The three probes below are the preview's top left corner, its bottom right corner at 206,
    // 124 and a point near the middle, which fits a preview of 207 by 125 pixels.
    const int left = button.x + SimpleWidget_t::kPreviewX;
    const int top = button.y + SimpleWidget_t::kPreviewY;
    // The scaled preview is the tile colour give or take the filter's rounding.
    for (const auto& [x, y] :
         {std::pair{left, top}, std::pair{left + 206, top + 124}, std::pair{left + 100, top + 60}}) {
      const uint32_t pixel = pixels[y * 1024 + x];
      // Only the first two slots have records. The others had their previews drawn as well, but
      // their buttons are disabled, so the overlay must leave the zeroed screen untouched there.
      if (slot < 2) {
        EXPECT_GE(pixel >> 24, 0xF0u) << "slot " << slot << " at " << x << ", " << y;
        // The tile colour has a red of 0xC0; the limit of 0xA0 leaves room for the filter.
        EXPECT_GE((pixel >> 16 & 0xFF), 0xA0u) << "slot " << slot << " at " << x << ", " << y;
      } else {
        EXPECT_EQ(pixel, 0u) << "slot " << slot << " at " << x << ", " << y;
      }
    }
    EXPECT_EQ(pixels[(top - 1) * 1024 + left], 0u) << "slot " << slot << ": nothing above the preview";
    // Rows 0 to 124 belong to the preview, so row 125 is the first one below it.
    EXPECT_EQ(pixels[(top + 125) * 1024 + left], 0u) << "slot " << slot << ": nothing below the preview";
  }

  // Around the tiles the button's own face shows through the preview.
  smallTiles_ = true;
  // Showing the page again redraws the previews, now with the small box in the middle of the work
  // image.
  browser->ShowPage(0);
  // A ground colour of its own tells a pixel the overlay left alone from one it painted black or
  // transparent.
  std::fill(screen.AccessPixels(), screen.AccessPixels() + 1024 * 768, 0xFF112233u);
  screen.MarkPixelsChanged();
  browser->PaintOverlay(graphics);
  const Lumo::RadioButton& first = *browser->LevelButton(0);
  // Two pixels in from the preview's corner lies well outside the small box, so the ground has to
  // come through unchanged.
  EXPECT_EQ(
      screen.AccessPixels()[(first.y + SimpleWidget_t::kPreviewY + 2) * 1024 + first.x + SimpleWidget_t::kPreviewX + 2],
      0xFF112233u);

  browser->OnScreenHidden();
  // Hiding the screen drops the previews altogether; they are not merely skipped when painting.
  for (int slot = 0; slot < SimpleWidget_t::kSlotCount; ++slot) EXPECT_EQ(browser->Preview(slot), nullptr);
  screen.ZeroPixels();
  browser->PaintOverlay(graphics);
  // The position is slot 0's corner at 68, 90, plus 31, 54 into the button, plus 100, 60 further:
  // column 199 of row 204.
  EXPECT_EQ(screen.AccessPixels()[(90 + 54 + 60) * 1024 + 68 + 31 + 100], 0u) << "a hidden screen keeps no image";
}

// A player without levels, or whose records name levels the stage list lacks, chooses
// nothing: no level is described and the play button does nothing; the page buttons stay
// on page 0.
TEST_F(SimpleBrowserTest, WithoutAPlayableRecordNothingIsChosenAndThePagesStayOnTheFirst) {
  struct Case {
    const char* what;
    std::vector<LevelRecord> records;
    bool player;
    int pageCount;
  };
  // The page count follows the number of records and not whether they can be played, so a single
  // unusable record still makes one page.
  const Case cases[] = {
      {"no record", {}, true, 0},
      {"no player", {}, false, 0},
      {"a record past the stage list", {{99, 6150, 500, false}}, true, 1},
      {"a negative level", {{-5, 0, 0, false}}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's only player has index 0; -1 leaves no current player.
    game_->profiles.SetCurrentUser(c.player ? 0 : -1);
    // Assigned and not appended, so a case does not inherit the records of the one before. Without
    // a player there is no progress to write to, hence the condition.
    if (c.player) Progress().levelRecords = c.records;
    game_->transitions.clear();
    auto browser = MakeBrowser();
    browser->OnScreenShown();
    EXPECT_EQ(browser->PageCount(), c.pageCount);
    EXPECT_EQ(browser->ChosenRecord(), -1);
    // The buttons stay visible because the stage list does have levels for them, but without a
    // usable record none is enabled.
    EXPECT_EQ(Slots(*browser), "xxxxxx");
    for (const char* label : {"ScoreLbl", "LevelNameLbl", "LevelLbl"}) EXPECT_EQ(Label(*browser, label).label, L"");
    EXPECT_FALSE(Label(*browser, "TimeLbl").visible);
    for (int button : {SimpleWidget_t::kPrevPageButtonId, SimpleWidget_t::kNextPageButtonId}) {
      // Both page buttons are disabled here; calling the handler directly shows that a step would
      // not leave page 0 either.
      browser->OnButtonClicked(button);
      EXPECT_EQ(browser->Page(), 0) << "button " << button;
      EXPECT_EQ(browser->ChosenRecord(), -1);
    }
    EXPECT_FALSE(Enabled(*browser, "PrevPage"));
    EXPECT_FALSE(Enabled(*browser, "NextPage"));
    browser->OnButtonClicked(SimpleWidget_t::kPlayButtonId);
    EXPECT_TRUE(game_->transitions.empty()) << "nothing to play";
    browser->OnButtonClicked(SimpleWidget_t::kBackButtonId);
    EXPECT_EQ(game_->transitions, std::vector<int>{Lumo::Transition::kSimpleToMain}) << "the way back stays open";
  }
}

TEST_F(SimpleBrowserTest, HoversOfButtonsPlayMouseEnterAndOtherButtonsOnlyTheirCue) {
  auto browser = MakeBrowser();
  // Of the four inputs only two leave a cue: this hover and the click with the unknown id 9. The
  // hover with -1 and the space key are silent, and none of the four starts a transition.
  browser->OnButtonHover(3);
  browser->OnButtonHover(-1);
  browser->OnButtonClicked(9);
  browser->OnKeyReleased(Platform::kVkSpace);
  EXPECT_EQ(game_->cues, (std::vector<std::string>{"MouseEnter (base)", "MouseDown (base)"}));
  EXPECT_TRUE(game_->transitions.empty());
}

// Broken files: the screen is still made, shows what it has and leads back and on.
TEST_F(SimpleBrowserTest, AMissingOrGarbledUiFileOrMissingPicturesLeaveAScreenThatStillLeadsOn) {
  AddRecords({{0, 6150, 100, false}, {1, 0, 0, false}});
  std::string garbage;
  uint32_t seed = 12345;
  for (int i = 0; i < 4096; ++i) {
    // A fixed seed gives the same bytes in every run, so a failure can be repeated. The arithmetic
    // is unsigned and wraps without undefined behaviour.
    seed = seed * 1103515245u + 12345u;
    garbage.push_back(static_cast<char>(seed >> 16));
  }
  struct Case {
    const char* what;
    bool write;
    std::string contents;
  };
  // The third case is the good UI file with one more control, an image whose picture does not
  // exist.
  const Case cases[] = {{"missing", false, ""},
                        {"random bytes", true, garbage},
                        {"pictures missing", true, SimpleUi() + "[Back2]\nType=Image\nImage=images/none\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp has already written a good file, so it is removed first; otherwise the missing case
    // would find it.
    std::filesystem::remove("UI/SimpleUI.txt");
    if (c.write) WriteText("UI/SimpleUI.txt", c.contents);
    game_->transitions.clear();
    auto browser = MakeBrowser();
    browser->OnScreenShown();
    Lumo::MemoryImage screen;
    screen.MakeBlank(1024, 768);
    Lumo::Graphics graphics(&screen);
    browser->Paint(graphics);
    browser->PaintOverlay(graphics);
    // From here the test uses paging, choosing, the time text, play and escape in turn, although
    // the controls behind them may not exist in this case.
    browser->OnButtonClicked(SimpleWidget_t::kNextPageButtonId);
    browser->OnCheckboxToggled(2, true);
    browser->ShowBestTime(6150);
    browser->OnButtonClicked(SimpleWidget_t::kPlayButtonId);
    browser->OnKeyReleased(Platform::kVkEscape);
    // Play works even when the file gave no level buttons, so the level to play comes from the
    // records and not from the controls.
    EXPECT_EQ(game_->transitions, (std::vector<int>{Lumo::Transition::kSimpleToPlay, Lumo::Transition::kSimpleToMain}));
    browser->OnScreenHidden();
  }
}

TEST_F(SimpleBrowserTest, WithoutTilesetsOrAPainterTheStepsStayAndThePreviewsStayEmpty) {
  AddRecords({{0, 0, 0, false}});
  const Lumo::EffectHost noApplication;
  // An empty list and, below, no painter: the browser is made with neither tiles nor previews to
  // show.
  TilesetList none(noApplication);
  SimpleWidget_t browser(none, nullptr, &app_->Images(), Services());
  browser.OnScreenShown();
  for (int button : {SimpleWidget_t::kTilesetBackButtonId, SimpleWidget_t::kTilesetForwardButtonId}) {
    browser.OnButtonClicked(button);
    // With no tileset there is nothing to wrap around, so the choice stays at 0 in both
    // directions.
    EXPECT_EQ(browser.ChosenTileset(), 0) << "button " << button;
  }
  // The preview image exists even without a painter; the assertion stops the test before the
  // pointer is used if it does not.
  ASSERT_NE(browser.Preview(0), nullptr);
  const uint32_t* pixels = browser.Preview(0)->AccessPixels();
  // All 207 * 125 = 25875 pixels must still be 0, that is, fully transparent.
  EXPECT_EQ(std::count(pixels, pixels + 207 * 125, 0u), 207 * 125);
}

}  // namespace
