// The play screen's data in the built game folder: its display lies on the two panels, clear
// of the tiles of every level the stage lists hold, and every cue it plays has its wave, found
// the way the game finds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameFolder.h"
#include "RectInside.h"
#include "engine/graphics/IntRect.h"
#include "engine/resources/ImageLib.h"
#include "game/app/StageList.h"
#include "game/board/Layout.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/UIDescription.h"
#include "lib/FileStg.h"
#include "lib/IniFile.h"

namespace {

namespace fs = std::filesystem;

const ::testing::Environment* const kGameFolder =
    ::testing::AddGlobalTestEnvironment(new Lumo::Testing::GameFolderEnvironment);

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

bool Overlap(const Lumo::IntRect& a, const Lumo::IntRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Text(const Lumo::IntRect& r) {
  std::ostringstream text;
  text << '(' << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ')';
  return text.str();
}

// Where the tiles of every level of both stage lists land on the screen, read from the layout
// files' tile lines "layer;row;column;kind;extra".
std::vector<Lumo::IntRect> EveryLevelsTiles() {
  static const std::regex kTileLine("([0-9]+);([0-9]+);([0-9]+);.*");
  std::vector<Lumo::IntRect> tiles;
  for (const char* list : {"stages/stages.txt", "stages/stagessimple.txt"}) {
    const StageList stages(list);
    for (int s = 0; s < stages.StageCount(); ++s) {
      const Stage& stage = *stages.StageAt(s);
      for (int l = 0; l < stage.LevelCount(0); ++l) {
        IniFile_t layout;
        layout.Load("Layouts/" + stage.LevelAt(l, 0)->layout, true);
        for (const auto& [key, entry] : layout.Section("info")) {
          std::smatch tile;
          if (!std::regex_match(entry.value, tile, kTileLine)) continue;
          const Lumo::IntRect place =
              Lumo::Layout_t::ScreenPosition(std::stoi(tile[1]), std::stoi(tile[2]), std::stoi(tile[3]));
          tiles.emplace_back(place.x, place.y, Lumo::Layout_t::kTileWidth, Lumo::Layout_t::kTileHeight);
        }
      }
    }
  }
  return tiles;
}

struct Panel {
  std::unique_ptr<Lumo::ImageLib::Image> picture;
  Lumo::IntRect place;
};

// The top panel at the top left, the bottom one against the window's bottom edge.
std::vector<Panel> Panels() {
  std::vector<Panel> panels;
  for (const bool top : {true, false}) {
    Panel panel;
    panel.picture = Lumo::ImageLib::ReadPngFile(top ? "images/main/top.png" : "images/main/bottom.png");
    if (!panel.picture) continue;
    const int height = panel.picture->height;
    panel.place = Lumo::IntRect(0, top ? 0 : kWindowHeight - height, panel.picture->width, height);
    panels.push_back(std::move(panel));
  }
  return panels;
}

int Alpha(const Panel& panel, int screenX, int screenY) {
  return static_cast<int>(panel.picture->At(screenX - panel.place.x, screenY - panel.place.y) >> 24);
}

const std::vector<std::string> kHudControls = {
    "LevelNameLbl", "GameTypeLbl", "TimeLbl", "TimeLblCap", "MatchesLbl", "TilesRemainingLbl", "ShowFree1Lbl",
    "FreeTiles",    "Shuffle",     "Hint",    "Undo",       "SkipGame",   "SkipDialog",        "Menu"};

// The display reads at a glance: every shown control stands on a panel's opaque lacquer, none
// covers a tile of any level nor another control, and the panels leave every tile open. (The
// hidden skip buttons serve a mini-game, which has a board of its own.)
TEST(PlayScreenDataTest, TheDisplayStandsOnThePanelsClearOfEveryLevelsTiles) {
  const std::vector<Lumo::IntRect> tiles = EveryLevelsTiles();
  ASSERT_GT(tiles.size(), 1000u) << "the levels' tiles";
  const std::vector<Panel> panels = Panels();
  ASSERT_EQ(panels.size(), 2u);

  for (const Panel& panel : panels) {
    for (const Lumo::IntRect& tile : tiles) {
      if (!Overlap(panel.place, tile)) continue;
      const int left = std::max(panel.place.x, tile.x);
      const int right = std::min(panel.place.x + panel.place.width, tile.x + tile.width);
      const int top = std::max(panel.place.y, tile.y);
      const int bottom = std::min(panel.place.y + panel.place.height, tile.y + tile.height);
      for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
          if (Alpha(panel, x, y) == 0) continue;
          ADD_FAILURE() << "the panel at y " << panel.place.y << " covers the tile " << Text(tile) << " at (" << x
                        << ", " << y << ")";
          x = right;
          y = bottom;
        }
      }
    }
  }

  Lumo::BaseDialogWidget screen(1, false);
  const Lumo::UIDescription_t description("ui/board.txt", &screen, Lumo::Testing::GameFolder::Get().Services());
  std::vector<std::pair<std::string, Lumo::IntRect>> shown;
  for (const std::string& name : kHudControls) {
    SCOPED_TRACE(name);
    const Lumo::Widget* control = description.FindControl(name);
    ASSERT_NE(control, nullptr);
    if (!control->visible) continue;
    const Lumo::IntRect place(control->x, control->y, control->width, control->height);
    ASSERT_TRUE(DataTesting::LiesInside(place, DataTesting::kGameWindow)) << Text(place);
    for (const Lumo::IntRect& tile : tiles) {
      if (!Overlap(place, tile)) continue;
      ADD_FAILURE() << Text(place) << " covers the tile " << Text(tile);
      break;
    }
    for (const auto& [other, otherPlace] : shown) EXPECT_FALSE(Overlap(place, otherPlace)) << "overlaps " << other;
    shown.emplace_back(name, place);

    const Panel* ground = nullptr;
    for (const Panel& panel : panels) {
      if (Overlap(panel.place, place)) ground = &panel;
    }
    ASSERT_NE(ground, nullptr) << Text(place) << " lies on no panel";
    bool opaque = true;
    for (int y = place.y; y < place.y + place.height && opaque; ++y) {
      for (int x = place.x; x < place.x + place.width && opaque; ++x) {
        opaque = Overlap(ground->place, Lumo::IntRect(x, y, 1, 1)) && Alpha(*ground, x, y) == 255;
      }
    }
    EXPECT_TRUE(opaque) << Text(place) << " is not wholly on the panel's lacquer";
  }
}

// The pictures centred over the board at a level's end stand whole in the window between the
// two panels, and their middle, where the lettering is, is opaque: they read over any board.
TEST(PlayScreenDataTest, TheLevelEndPicturesStandBetweenThePanelsOnAnOpaquePlaque) {
  constexpr int kInset = 24;
  const std::vector<Panel> panels = Panels();
  ASSERT_EQ(panels.size(), 2u);
  for (const char* file : {"images/board/level_complete.png", "images/board/time_is_over.png"}) {
    SCOPED_TRACE(file);
    const auto picture = Lumo::ImageLib::ReadPngFile(file);
    ASSERT_NE(picture, nullptr);
    const Lumo::IntRect place(kWindowWidth / 2 - picture->width / 2, kWindowHeight / 2 - picture->height / 2,
                              picture->width, picture->height);
    EXPECT_TRUE(place.x >= 0 && place.x + place.width <= kWindowWidth) << Text(place);
    for (const Panel& panel : panels) EXPECT_FALSE(Overlap(place, panel.place)) << Text(place);
    int seeThrough = 0;
    for (int y = kInset; y < picture->height - kInset; ++y) {
      for (int x = kInset; x < picture->width - kInset; ++x) seeThrough += (picture->At(x, y) >> 24) < 255 ? 1 : 0;
    }
    EXPECT_EQ(seeThrough, 0) << "pixels of the middle that let the board show through";
  }
}

// The cues the play screen and its level-complete dialog play, each found in the wave storage
// the game opens on "sounds/" (which finds a name in any case: one wave serves "Hint" and
// "hint").
TEST(PlayScreenDataTest, EveryCueThePlayScreenPlaysHasItsWave) {
  const std::vector<std::string> cues = {
      "tipwindow",   "timeending",    "MouseDown",     "RemoveColl", "SelectColl",   "Shuffle",      "Hint",
      "hint",        "undo",          "swap",          "change",     "swapbonus",    "SwapDone",     "changebonus",
      "ChangeDone",  "remover",       "collappear",    "timeup",     "invalid",      "jewelfound",   "jewelfoundscore",
      "nomoremoves", "LevelComplete", "StageComplete", "AddLayout",  "clothesready", "scorecomplete"};
  const auto release = [](Stg_t* storage) { storage->Release(); };
  const std::unique_ptr<Stg_t, decltype(release)> waves(OpenStgString((fs::current_path() / "sounds").string(), 0),
                                                        release);
  ASSERT_NE(waves, nullptr);
  for (const std::string& cue : cues) {
    EXPECT_TRUE(waves->TestFilePresent(cue + ".ogg") || waves->TestFilePresent(cue + ".wav")) << cue;
  }
}

}  // namespace
