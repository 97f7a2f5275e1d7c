// The adventure map on small fixtures: its markers against the player's progress, the
// sparkle and its cue, the buttons and the tileset they keep, what a showing starts and
// draws, and a map without its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "TestImages.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/ResourceManager.h"
#include "fx/EffectChange3One.h"
#include "game/app/ResourceSlots.h"
#include "game/app/StageList.h"
#include "game/app/UserProfiles.h"
#include "game/screens/MapWidget.h"
#include "game/screens/UIDescription.h"

namespace {

using Lumo::MapWidget_t;
using Lumo::Testing::PixelAt;

constexpr uint32_t kGround = 0xFF204060u;
constexpr uint32_t kPaper = 0xFFD0B080u;
constexpr uint32_t kPlayed = 0xFF10A050u;
constexpr uint32_t kOpen = 0xFFE0C020u;

// Four levels at their "MapPos" points; the marker picture is 41 x 21, so a marker's centre
// lies 20 right and 10 down of its corner.
constexpr const char* kFourLevels =
    "[Level01]\nName=A\nLayout=a.lay\n[Level02]\nName=B\nLayout=b.lay\n"
    "[Level03]\nName=C\nLayout=c.lay\n[Level04]\nName=D\nLayout=d.lay\n"
    "[Main]\nName=S\nMapImage=images/map/valley.png\nMapPos=150,560;260,500;380,470;500,410\n";

// The display image keeps its colours to within a step of the channel.
bool Shows(uint32_t pixel, uint32_t colour) {
  for (const int shift : {0, 8, 16}) {
    const int got = static_cast<int>((pixel >> shift) & 0xFF);
    const int wanted = static_cast<int>((colour >> shift) & 0xFF);
    if (got < wanted - 1 || got > wanted + 1) return false;
  }
  return true;
}

class MapScreenTest : public Lumo::Testing::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    WritePicture("map/back.png", 200, 100, kGround);
    WritePicture("map/done.png", 41, 21, kPlayed);
    WritePicture("map/open.png", 41, 21, kOpen);
    WritePicture("images/map/valley.png", 60, 40, kPaper);
    WriteText("resources.xml",
              "<ResourceManifest><Resources id=\"Game\">"
              "<Image id=\"IMAGE_MAP_BACK\" path=\"map/back.png\"/>"
              "<Image id=\"IMAGE_MAP_LEVEL_COMPLETE\" path=\"map/done.png\"/>"
              "<Image id=\"IMAGE_MAP_LEVEL_UNCOMPLETE\" path=\"map/open.png\"/>"
              "</Resources></ResourceManifest>\n");
    Lumo::ResourceManager& manager = *app_->resourceManager;
    ASSERT_TRUE(manager.ReadManifestFile("resources.xml")) << manager.ErrorMessage();
    ASSERT_TRUE(manager.LoadGroup("Game")) << manager.ErrorMessage();
    ExtractLoadedResources(ResourceGroup::kGame, manager);
    WriteText("ui/map.txt",
              "[Back]\nType=Button\nID=1\nPosition=40,714,160,40\n"
              "[Paper]\nType=Point\nX=112\nY=84\n"
              "[Play]\nType=Button\nID=2\nPosition=824,714,160,40\n");
    WriteText("stages/one.txt", kFourLevels);
    WriteText("stages/empty.txt", "[Main]\nName=E\nMapImage=images/map/valley.png\n");
    WriteText("stages/stages.txt", "[Stages]\n01=stages/one.txt\n02=stages/empty.txt\n");
    stages_ = std::make_unique<StageList>("stages/stages.txt");
    ASSERT_EQ(stages_->StageCount(), 2);
    game_->stageList = stages_.get();
    game_->gameMode = 1;
  }

  // A player in the adventure at that stage and level position.
  ModeProgress& PlayerAt(int stage, int position) const {
    UserProfiles& profiles = game_->profiles;
    if (profiles.UserCount() == 0) {
      auto player = std::make_unique<UserProfile>();
      player->name = L"Ann";
      profiles.AddUser(std::move(player));
      profiles.SetCurrentMode(UserProfile::kAdventureMode);
    }
    ModeProgress& progress = *profiles.CurrentProgress();
    progress.stageIndex = stage;
    progress.levelPosition = position;
    return progress;
  }

  static std::vector<int> States(const MapWidget_t& map) {
    std::vector<int> states;
    for (const MapWidget_t::Marker& marker : map.Markers()) states.push_back(marker.state);
    return states;
  }

  static Lumo::IntPoint SparkleAt(const MapWidget_t& map, std::size_t index) {
    const auto* ring = dynamic_cast<const Lumo::EffectChange3One*>(map.Sparkles().ObjectAt(index));
    if (!ring) return {-1, -1};
    return {static_cast<int>(ring->x), static_cast<int>(ring->y)};
  }

  std::unique_ptr<StageList> stages_;
};

// Played, current and not yet reached against the level position, the current marker's
// centre for the sparkle, and after the stage's last level the centre that was last current.
TEST_F(MapScreenTest, MarkersFollowTheLevelPositionAndTheSparkleStandsOnTheCurrentOne) {
  MapWidget_t map(Services());
  struct Case {
    const char* what;
    int position;
    std::vector<int> states;
    Lumo::IntPoint centre;
  };
  const Case cases[] = {
      {"the stage's first level", 0, {1, 2, 2, 2}, {170, 570}},
      {"mid-stage", 2, {0, 0, 1, 2}, {400, 480}},
      {"past the last level", 4, {0, 0, 0, 0}, {400, 480}},
      {"the last level", 3, {0, 0, 0, 1}, {520, 420}},
  };
  for (const Case& c : cases) {
    PlayerAt(0, c.position);
    map.OnScreenShown();
    EXPECT_EQ(States(map), c.states) << c.what;
    ASSERT_EQ(map.Markers().size(), 4u) << c.what;
    EXPECT_EQ(map.Markers()[2].x, 380) << c.what;
    EXPECT_EQ(map.Markers()[2].y, 470) << c.what;
    EXPECT_EQ(map.CurrentCentre(), c.centre) << c.what;
    ASSERT_EQ(map.Sparkles().Count(), 1u) << c.what;
    EXPECT_EQ(SparkleAt(map, 0), c.centre) << c.what;
    map.OnScreenHidden();
    EXPECT_TRUE(map.Sparkles().IsEmpty()) << c.what;
  }
}

// Without a player the map shows stage 0 at position 0; a stage without levels, and a stage
// index the list lacks, show no marker, and the latter no picture either.
TEST_F(MapScreenTest, NoPlayerShowsTheFirstStageAndAStageWithoutLevelsOrOutsideTheListNoMarker) {
  MapWidget_t map(Services());
  map.OnScreenShown();
  EXPECT_EQ(States(map), (std::vector<int>{1, 2, 2, 2})) << "no player";
  EXPECT_EQ(map.CurrentCentre(), (Lumo::IntPoint{170, 570}));
  EXPECT_NE(map.StagePicture().Image(), nullptr);

  struct Case {
    const char* what;
    int stage;
    bool picture;
  };
  const Case cases[] = {{"a stage without levels", 1, true}, {"past the list", 2, false}, {"below it", -1, false}};
  for (const Case& c : cases) {
    map.OnScreenHidden();
    PlayerAt(c.stage, 0);
    map.OnScreenShown();
    EXPECT_TRUE(map.Markers().empty()) << c.what;
    EXPECT_EQ(map.StagePicture().Image() != nullptr, c.picture) << c.what;
    EXPECT_EQ(SparkleAt(map, 0), (Lumo::IntPoint{170, 570})) << c.what << ": the last current centre";
    for (int update = 0; update < 250; ++update) map.Tick();
    Lumo::MemoryImage target;
    target.MakeBlank(1024, 768);
    Lumo::Graphics graphics(&target);
    map.Paint(graphics);
  }
}

// The sparkle counter runs from the screen's construction: every 200th update plays "map"
// and adds a sparkle; one ring has faded long before the next comes.
TEST_F(MapScreenTest, ASparkleAndTheMapCueComeEvery200Updates) {
  PlayerAt(0, 1);
  MapWidget_t map(Services());
  map.OnScreenShown();
  std::vector<int> cueAt;
  std::vector<std::size_t> sparklesAfterCue;
  for (int update = 1; update <= 650; ++update) {
    const std::size_t cues = game_->cues.size();
    map.Tick();
    if (game_->cues.size() != cues) {
      EXPECT_EQ(game_->cues.back(), "map (base)");
      cueAt.push_back(update);
      sparklesAfterCue.push_back(map.Sparkles().Count());
      EXPECT_EQ(SparkleAt(map, map.Sparkles().Count() - 1), (Lumo::IntPoint{280, 510}));
    }
    if (update == 199) {
      EXPECT_TRUE(map.Sparkles().IsEmpty()) << "the showing's ring has faded";
    }
  }
  EXPECT_EQ(cueAt, (std::vector<int>{200, 400, 600}));
  EXPECT_EQ(sparklesAfterCue, (std::vector<std::size_t>{1, 1, 1}));
  EXPECT_EQ(map.SparkleCounter(), 650);
}

// Either way out puts back the tileset of the showing when another was selected meanwhile;
// the paging ids only sound.
TEST_F(MapScreenTest, EitherButtonRestoresTheShowingsTilesetAndLeads) {
  struct Case {
    const char* what;
    int button;
    int selectedMeanwhile;
    std::vector<std::string> cues;
    std::vector<int> transitions;
    std::vector<std::string> requests;
  };
  const Case cases[] = {
      {"main menu after a change", 1, 5, {"MouseDown (base)"}, {16}, {"tileset 2"}},
      {"play on after a change", 2, 0, {"MouseDown (base)"}, {15}, {"tileset 2"}},
      {"play on, unchanged", 2, 2, {"MouseDown (base)"}, {15}, {}},
      {"page back", 3, 5, {"PrevNext (base)"}, {}, {}},
      {"page on", 4, 5, {"PrevNext (base)"}, {}, {}},
      {"an id of no action", 7, 5, {"MouseDown (base)"}, {}, {}},
  };
  for (const Case& c : cases) {
    game_->tilesetIndex = 2;
    MapWidget_t map(Services());
    map.OnScreenShown();
    EXPECT_EQ(map.RememberedTileset(), 2) << c.what;
    game_->tilesetIndex = c.selectedMeanwhile;
    game_->cues.clear();
    game_->transitions.clear();
    game_->requests.clear();
    map.OnButtonClicked(c.button);
    EXPECT_EQ(game_->cues, c.cues) << c.what;
    EXPECT_EQ(game_->transitions, c.transitions) << c.what;
    EXPECT_EQ(game_->requests, c.requests) << c.what;
  }
}

// A showing restarts the menu music and draws, back to front: black, the map ground, the
// stage picture at "Paper", the markers by their state.
TEST_F(MapScreenTest, AShowingStartsTheMenuMusicAndDrawsGroundPictureAndMarkers) {
  PlayerAt(0, 2);
  MapWidget_t map(Services());
  EXPECT_EQ(map.id, 1);
  EXPECT_FALSE(map.modal);
  map.SetBounds(0, 0, 1024, 768);
  map.OnScreenShown();
  EXPECT_EQ(game_->requests, (std::vector<std::string>{"close song 0", "open song 0 sounds/music/mainmenu.ogg",
                                                       "fade in song 0 from 0 by 0.002 looping"}));
  Lumo::MemoryImage target;
  target.MakeBlank(1024, 768);
  Lumo::Graphics graphics(&target);
  graphics.SetPaintColor(Lumo::RgbaColor(255, 255, 255, 255));
  graphics.PaintBox(0, 0, 1024, 768);
  map.OnScreenHidden();  // no sparkle over the pixels looked at
  map.Paint(graphics);
  struct Probe {
    const char* what;
    int x, y;
    uint32_t colour;
  };
  const Probe probes[] = {
      {"ground", 5, 5, kGround},
      {"black beyond the ground", 700, 300, 0xFF000000u},
      {"the stage picture's corner", 112, 84, kPaper},
      {"below the stage picture", 112, 124, 0xFF000000u},
      {"first marker, played", 150, 560, kPlayed},
      {"second marker's far corner, played", 300, 520, kPlayed},
      {"third marker, current", 380, 470, kOpen},
      {"fourth marker, not reached", 500, 410, kOpen},
      {"right of the fourth", 541, 410, 0xFF000000u},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(Shows(PixelAt(target, p.x, p.y), p.colour))
        << p.what << std::hex << ": " << PixelAt(target, p.x, p.y) << " for " << p.colour;
  }
}

// No UI file, or one of random bytes, a stage picture that is missing and a stage without
// "MapPos": the map builds, shows, runs and paints what it has, its markers at the corner,
// and it still leads on.
TEST_F(MapScreenTest, AMapWithoutItsFilesRunsAndLeadsOn) {
  WriteText("stages/one.txt", "[Level01]\nName=A\n[Level02]\nName=B\n[Main]\nMapImage=images/map/none.png\n");
  stages_ = std::make_unique<StageList>("stages/stages.txt");
  game_->stageList = stages_.get();
  std::mt19937 random(31337);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string noise;
  for (int i = 0; i < 600; ++i) noise += static_cast<char>(byte(random));
  for (const bool present : {false, true}) {
    std::filesystem::remove("ui/map.txt");
    if (present) folder_.Write("ui/map.txt", noise);
    PlayerAt(0, 1);
    MapWidget_t map(Services());
    map.SetBounds(0, 0, 1024, 768);
    map.OnScreenShown();
    EXPECT_EQ(States(map), (std::vector<int>{0, 1}));
    EXPECT_EQ(map.Markers()[1].x, 0);
    EXPECT_EQ(map.StagePicture().Image(), nullptr);
    for (int update = 0; update < 400; ++update) map.Tick();
    Lumo::MemoryImage target;
    target.MakeBlank(1024, 768);
    Lumo::Graphics graphics(&target);
    map.Paint(graphics);
    EXPECT_TRUE(Shows(PixelAt(target, 5, 5), kOpen)) << "the current marker over the played one, at the corner";
    EXPECT_TRUE(Shows(PixelAt(target, 150, 90), kGround)) << "no stage picture";
    game_->transitions.clear();
    map.OnButtonClicked(MapWidget_t::kPlayOnButtonId);
    EXPECT_EQ(game_->transitions, std::vector<int>{15});
  }
}

}  // namespace
