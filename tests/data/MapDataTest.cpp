// The adventure map's data in the built game folder: every stage's markers stand on the
// path drawn in its map picture and inside it, the map's cues have their waves, and each
// stage's map drawn as the game shows it (written beside the test for a person to look at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GameFolder.h"
#include "PngFile.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/ImageLib.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/ResourceSlots.h"
#include "game/app/StageList.h"
#include "game/app/UserProfiles.h"
#include "game/screens/MapWidget.h"
#include "game/screens/UIDescription.h"
#include "lib/FileStg.h"
#include "lib/IniFile.h"

namespace {

namespace fs = std::filesystem;

using Lumo::Testing::GameFolder;

const ::testing::Environment* const kGameFolder =
    ::testing::AddGlobalTestEnvironment(new Lumo::Testing::GameFolderEnvironment);

// The colour of the path's inked centre line in every map picture.
constexpr int kInkRed = 0x9E;
constexpr int kInkGreen = 0x3B;
constexpr int kInkBlue = 0x26;
constexpr int kInkTolerance = 40;
// How far from a marker's centre the ink may lie: the line is 4 px wide.
constexpr int kInkReach = 3;

bool IsInk(uint32_t pixel) {
  const auto near = [](uint32_t value, int ink) {
    return std::abs(static_cast<int>(value & 0xFF) - ink) <= kInkTolerance;
  };
  return (pixel >> 24) == 0xFF && near(pixel >> 16, kInkRed) && near(pixel >> 8, kInkGreen) && near(pixel, kInkBlue);
}

bool InkNear(const Lumo::ImageLib::Image& picture, int x, int y) {
  for (int dy = -kInkReach; dy <= kInkReach; ++dy) {
    for (int dx = -kInkReach; dx <= kInkReach; ++dx) {
      const int px = x + dx;
      const int py = y + dy;
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      if (IsInk(picture.pixels[static_cast<size_t>(py) * picture.width + px])) return true;
    }
  }
  return false;
}

Lumo::IntPoint Paper() {
  IniFile_t file;
  file.Load("ui/map.txt", true);
  const IniSection& paper = file.Section("Paper");
  return {paper.GetInt("X", -1), paper.GetInt("Y", -1)};
}

// A marker is drawn with its corner on the "MapPos" point; the stage picture's corner lies
// on "Paper". So a marker's centre, in the picture, is the point plus half the marker less
// the paper's corner.
TEST(MapDataTest, EveryMarkerLiesInsideItsStagePictureOnThePathDrawnThere) {
  ASSERT_TRUE(GameFolder::Get().Problems().empty()) << GameFolder::Get().Problems().front();
  const Lumo::IntPoint paper = Paper();
  ASSERT_GE(paper.x, 0);
  ASSERT_GE(paper.y, 0);
  const auto marker = Lumo::ImageLib::ReadImageFile("images/map/level_uncomplete.png", false);
  ASSERT_NE(marker, nullptr);
  const StageList stages("stages/stages.txt");
  ASSERT_GT(stages.StageCount(), 0);
  for (int s = 0; s < stages.StageCount(); ++s) {
    const Stage& stage = *stages.StageAt(s);
    const std::string where = "stage " + std::to_string(s + 1) + " (" + stage.mapPicture + ")";
    const auto picture = Lumo::ImageLib::ReadImageFile(stage.mapPicture, false);
    ASSERT_NE(picture, nullptr) << where;
    EXPECT_LE(paper.x + picture->width, 1024) << where << ": the picture leaves the window";
    EXPECT_LE(paper.y + picture->height, 768) << where << ": the picture leaves the window";
    EXPECT_FALSE(InkNear(*picture, kInkReach, kInkReach)) << where << ": ink everywhere is no path";
    ASSERT_EQ(stage.mapPositions.size(), static_cast<size_t>(stage.LevelCount(0))) << where;
    for (size_t l = 0; l < stage.mapPositions.size(); ++l) {
      const Lumo::IntPoint corner{stage.mapPositions[l].x - paper.x, stage.mapPositions[l].y - paper.y};
      const std::string level = where + " level " + std::to_string(l + 1);
      EXPECT_TRUE(corner.x >= 0 && corner.y >= 0 && corner.x + marker->width <= picture->width &&
                  corner.y + marker->height <= picture->height)
          << level << ": the marker is not wholly on the picture";
      EXPECT_TRUE(InkNear(*picture, corner.x + marker->width / 2, corner.y + marker->height / 2))
          << level << ": the marker is not on the path";
    }
  }
}

// The cues the map plays, each found in the wave storage the game opens on "sounds/".
TEST(MapDataTest, EveryCueTheMapPlaysHasItsWave) {
  const auto release = [](Stg_t* storage) { storage->Release(); };
  const std::unique_ptr<Stg_t, decltype(release)> waves(OpenStgString((fs::current_path() / "sounds").string(), 0),
                                                        release);
  ASSERT_NE(waves, nullptr);
  for (const std::string cue : {"map", "MouseDown", "PrevNext"}) {
    EXPECT_TRUE(waves->TestFilePresent(cue + ".ogg") || waves->TestFilePresent(cue + ".wav")) << cue;
  }
}

// The game's context as far as the map draws: its sparkle finds the rings by their table
// names, as in the game.
class TableContext : public Lumo::Testing::FakeGameContext {
 public:
  using FakeGameContext::FakeGameContext;
  int ResourceIdFromName(const std::string& name) const override {
    const int id = ::ResourceIdFromName(name);
    return id == ResourceId::kCount ? kNotInTable : id;
  }
  Lumo::MemoryImage* ImageFromId(int id) const override { return ResourceImageFromId(id); }
};

// Each stage's map as the game shows it, its second level current and sparkling, with the
// buttons: written to "map-shots/" beside the test program for a person to look at.
TEST(MapDataTest, EachStagesMapIsDrawnForALook) {
  ASSERT_TRUE(GameFolder::Get().Problems().empty()) << GameFolder::Get().Problems().front();
  TableContext game(GameFolder::Get().App(), &GameFolder::Get().Styles());
  const StageList stages("stages/stages.txt");
  game.stageList = &stages;
  game.gameMode = 1;
  game.strings.Load("termins.txt");
  auto player = std::make_unique<UserProfile>();
  player->name = L"Ann";
  game.profiles.AddUser(std::move(player));
  game.profiles.SetCurrentMode(UserProfile::kAdventureMode);
  Lumo::WidgetManager& manager = *GameFolder::Get().App().widgetManager;
  Lumo::MemoryImage screen;
  screen.MakeBlank(1024, 768);
  manager.screenImage = &screen;
  const fs::path shots = fs::path(ZENTARIA_SHOTS);
  fs::create_directories(shots);
  for (int s = 0; s < stages.StageCount(); ++s) {
    ModeProgress& progress = *game.profiles.CurrentProgress();
    progress.stageIndex = s;
    progress.levelPosition = 1;
    Lumo::MapWidget_t map(game.Services());
    EXPECT_TRUE(map.Description()->Problems().empty()) << map.Description()->Problems().front();
    map.SetBounds(0, 0, 1024, 768);
    manager.AttachChild(&map);
    map.OnScreenShown();
    ASSERT_NE(map.StagePicture().Image(), nullptr) << "stage " << s + 1;
    for (int update = 0; update < 12; ++update) map.Tick();
    map.Invalidate();
    manager.PaintScreen();
    Lumo::Testing::PngPicture picture{1024, 768, {}};
    const uint32_t* pixels = screen.AccessPixels();
    for (int i = 0; i < 1024 * 768; ++i) picture.pixels.push_back(pixels[i] | 0xFF000000u);
    EXPECT_TRUE(Lumo::Testing::WritePng((shots / ("stage" + std::to_string(s + 1) + ".png")).string(), picture));
    map.OnScreenHidden();
    manager.DetachChild(&map);
  }
  manager.screenImage = nullptr;
}

}  // namespace
