// Bad game data under the play screen: a stage list without stages, a level whose layout
// does not load, missing pictures and tracks, a display file without its controls.
#include "PlayScreenHarness.h"
#include "game/main/ScreenTransitions.h"
#include "game/play/PlayState.h"

namespace Lumo::Testing {
namespace {

// One damaged game folder: the files replaced, and what the player is told (empty: the
// level plays).
struct Damage {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  const char* error;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

const char* const kStageWithout = "[Main]\nName=StageJadeValley\n";

const Damage kDamages[] = {
    {"NoStages", {{"stages/stages.txt", "[Stages]\n"}}, "missing from the stage list"},
    {"NoSuchLevel",
     {{"stages/stages.txt", "[Stages]\n01=stages/bare.txt\n"}, {"stages/bare.txt", kStageWithout}},
     "missing from the stage list"},
    {"NoLayoutFile",
     {{"stages/stages.txt", "[Stages]\n01=stages/bare.txt\n"},
      {"stages/bare.txt",
       std::string("[Level01]\nName=LevelMorningMist\nLayout=nosuch.lay\nType=0\nTime=3\n") + kStageWithout}},
     "nosuch.lay"},
    {"NoPictures",
     {{"stages/stages.txt", "[Stages]\n01=stages/bare.txt\n"},
      {"stages/bare.txt",
       "[Level01]\nName=LevelMorningMist\nLayout=pagoda.lay\nType=0\nTime=3\n"
       "[Main]\nDay=images/none_day.jpg\nNight=images/none_night.jpg\n"}},
     ""},
    {"NoTracks", {{"sounds/music/music.txt", "[Music]\nA=none1,none2\nB=\n"}}, ""},
    {"EmptyMusicGroup", {{"sounds/music/music.txt", "[Music]\nA=\n"}}, ""},
    {"NoControls", {{"ui/board.txt", "; nothing\n"}}, ""},
};

class BadInputTest : public PlayScreenTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(BadInputTest, NoCrashAndTheLevelPlaysOrTheErrorShowsOnce) {
  const Damage& damage = GetParam();
  for (const auto& [name, text] : damage.files) Override(name, text);
  StartGame(kAdventure);
  OpenPlayScreen();
  if (*damage.error) {
    // The level is not played: its error, then the main menu.
    Step();
    EXPECT_EQ(Screen().State(), PlayState::kIdle);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find(damage.error), std::string::npos) << boxes_[0];
    EXPECT_EQ(app_->NewScreen(), app_->Screen(kMainScreen));
    Step(300);
    EXPECT_EQ(boxes_.size(), 1u) << "once";
    EXPECT_FALSE(Screen().visible);
    return;
  }
  PlayToBoard();
  Step(100);
  EXPECT_GT(PaintedPixels(), 0);
  const std::pair<int, int> pair = Board().AvailablePairs().at(0);
  ClickTile(pair.first);
  ClickTile(pair.second);
  EXPECT_FALSE(Board().Item(pair.first).First().present);
  Screen().OnButtonClicked(BoardWidjet_t::kHintButtonId);
  Screen().OnButtonClicked(BoardWidjet_t::kUndoButtonId);
  EXPECT_TRUE(Board().Item(pair.first).First().present);
  Step(10);
  EXPECT_GT(PaintedPixels(), 0);
  EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Damages, BadInputTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& damage) { return std::string(damage.param.name); });

}  // namespace
}  // namespace Lumo::Testing
