// One level at a time: what the game shows for a level (its announcement, the game-type
// label, its first help page, the continue question and the map's current marker) names the
// level being played, the entry of the level order, also after "New board" has changed that
// order.
#include "LevelEndFixture.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/app/DialogId.h"
#include "game/app/LocaleStrings.h"
#include "game/app/Transition.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/LayoutNameWidget.h"
#include "game/screens/MainScreen.h"
#include "game/screens/MapWidget.h"

namespace Lumo::Testing {
namespace {

class PlayedLevelTest : public LevelEndTest {
 protected:
  std::wstring Localised(const char* key) const { return app_->Strings().Lookup(key); }

  // An adventure stage of these "[LevelNN]" sections, their map places given.
  void UseStage(const std::string& levels, const std::string& mapPositions) {
    Override("stages/stages.txt", "[Stages]\n01=stages/fixture.txt\n");
    Override("stages/fixture.txt", levels + "[Main]\nName=StageJadeValley\nMapPos=" + mapPositions +
                                       "\nDay=images/stages/jadevalley_day.jpg\n"
                                       "Night=images/stages/jadevalley_night.jpg\n");
  }

  // The adventure's first level in play, every help page seen but that of the game type.
  void PlayWithHelpUnseen(int gameType) {
    Override("debug.txt", "");
    makeHosts_ = [](GameApp& app) { return std::make_unique<RecordingContext>(app); };
    StartGame(kAdventure);
    Progress().tipShown[static_cast<std::size_t>(BoardWidjet_t::kFirstHelpTip + gameType)] = false;
    context_ = &static_cast<RecordingContext&>(app_->Context());
    context_->Forget();
    OpenPlayScreen();
  }

  // The title of the help page open over the board; empty without one.
  std::wstring HelpTitle() const {
    const auto* help = dynamic_cast<const HelpWidget_t*>(app_->FindDialog(DialogId::kHelp));
    if (!help) return L"";
    const HelpPages_t::Page* page = help->Pages().PageAt(help->Pages().CurrentPage());
    return page && !page->texts.empty() ? app_->Strings().Lookup(page->texts[0].key) : L"";
  }
};

TEST_F(PlayedLevelTest, AfterTimeUpANewBoardIsNamedByTheLevelPlayedEverywhere) {
  UseStage(
      "[Level01]\nName=LevelMorningMist\nLayout=pagoda.lay\nType=0\nTime=3\n"
      "[Level02]\nName=LevelStillWater\nLayout=river.lay\nType=6\nTime=3\n"
      "[Level03]\nName=LevelStoneBridge\nLayout=bridge.lay\nType=1\nTime=3\n",
      "100,500;300,400;500,300");
  PlayWithHelpUnseen(6);
  PlayToBoard();
  Screen().OnKeyReleased(kKeyDeveloper);
  ASSERT_EQ(app_->FindDialog(DialogId::kHelp), nullptr) << "the first level's page was seen";
  RunClockTo(3);
  SetTimeStep(-1);
  ASSERT_TRUE(StepUntil([&] { return Open(DialogId::kLose) != nullptr; }, 600));
  WaitShown(DialogId::kLose);
  ClickControl(*Open(DialogId::kLose), "ReplayNewBoard");
  WaitClosed(DialogId::kLose);
  ASSERT_EQ(Progress().levelOrder, (std::vector<int>{1, 2, 0}));

  const std::wstring name = Localised("LevelStillWater");
  const std::wstring type = Localised("Game4Rivers");
  auto* announcement = Open<LayoutNameWidget>(DialogId::kLevelName);
  ASSERT_NE(announcement, nullptr);
  EXPECT_EQ(announcement->StageLabel()->label, L"Stage 1-Level 2");
  EXPECT_EQ(announcement->LevelNameLabel()->label, name);
  EXPECT_EQ(announcement->GameTypeLabel()->label, type);
  EXPECT_EQ(Screen().LevelNameLabel()->label, name);
  EXPECT_EQ(Screen().GameTypeLabel()->label, type);

  PlayToBoard();
  EXPECT_EQ(HelpTitle(), L"Four Rivers") << "the first-time help of the level played";
  Screen().OnDialogButtonClicked(DialogId::kHelp, HelpWidget_t::kCloseButtonId);

  app_->SwitchScreen(Transition::kPlayToMain);
  auto& menu = *dynamic_cast<MainScreen*>(app_->Screen(kMainScreen));
  ASSERT_TRUE(StepUntil([&] { return menu.visible && !Screen().visible; }, 400));
  menu.OnButtonClicked(MainScreen::kAdventureButtonId);
  FlyWidget_t* question = Open(DialogId::kSelectGame);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(dynamic_cast<HyperlinkWidget*>(Control(*question, "LevelNameLbl"))->label, name);
  EXPECT_EQ(dynamic_cast<HyperlinkWidget*>(Control(*question, "StageLbl"))->label, L"1-2");
  EXPECT_FALSE(Control(*question, "NewGameNote")->visible) << "the single levels' note";

  auto& map = *dynamic_cast<MapWidget_t*>(app_->Screen(kMapScreen));
  map.OnScreenShown();
  ASSERT_EQ(map.Markers().size(), 3u);
  const std::vector<int> states = {map.Markers()[0].state, map.Markers()[1].state, map.Markers()[2].state};
  EXPECT_EQ(states, (std::vector<int>{MapWidget_t::kNotReached, MapWidget_t::kCurrent, MapWidget_t::kNotReached}));
  EXPECT_EQ(map.Markers()[1].x, 300);
  map.OnScreenHidden();
}

// The first level of each game type opens the help page of that game type, once.
struct FirstLevelOfType {
  int type;
  const char* layout;
  const wchar_t* title;
};

void PrintTo(const FirstLevelOfType& level, std::ostream* out) { *out << "type " << level.type; }

class FirstHelpPageTest : public PlayedLevelTest, public ::testing::WithParamInterface<FirstLevelOfType> {};

TEST_P(FirstHelpPageTest, TheFirstLevelOfAGameTypeOpensThatGameTypesPage) {
  const FirstLevelOfType& level = GetParam();
  UseStage("[Level01]\nName=LevelMorningMist\nLayout=" + std::string(level.layout) +
               "\nType=" + std::to_string(level.type) + "\nTime=3\n",
           "100,500");
  PlayWithHelpUnseen(level.type);
  PlayToBoard();
  EXPECT_EQ(HelpTitle(), level.title);
  EXPECT_EQ(HelpTitle(), Screen().GameTypeLabel()->label);
  // The page stands alone: Escape closes it rather than turning to another game type's.
  PressKey(Platform::kVkEscape);
  EXPECT_EQ(HelpTitle(), L"");
  EXPECT_EQ(Screen().PauseCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(GameTypes, FirstHelpPageTest,
                         ::testing::Values(FirstLevelOfType{0, "pagoda.lay", L"Classic Mahjong"},
                                           FirstLevelOfType{1, "bridge.lay", L"Swap Collection"},
                                           FirstLevelOfType{2, "crane.lay", L"One Pair per Layer"},
                                           FirstLevelOfType{3, "twinpeaks.lay", L"Memory"},
                                           FirstLevelOfType{4, "classic.lay", L"Logical Pairs"},
                                           FirstLevelOfType{5, "steps.lay", L"Odd Pair Out"},
                                           FirstLevelOfType{6, "river.lay", L"Four Rivers"}),
                         [](const ::testing::TestParamInfo<FirstLevelOfType>& level) {
                           return "Type" + std::to_string(level.param.type);
                         });

}  // namespace
}  // namespace Lumo::Testing
