// Play on the screen: clicks at tile centres and their score, the combo and the collection
// bonuses, the aids and when they are enabled, the clicks that do nothing, and the
// developer keys.
#include "PlayScreenHarness.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/HintEffect.h"
#include "fx/ScoreEffect2.h"
#include "game/app/DialogId.h"
#include "game/app/LocaleStrings.h"
#include "game/app/Tileset.h"
#include "game/play/ButtonHint.h"
#include "game/play/PlayState.h"
#include "game/screens/GameMenuWidjet.h"
#include "platform/KeyCodes.h"

namespace Lumo::Testing {
namespace {

// Removals further apart than this never continue a combo.
constexpr int kPastCombo = 300;

class PlayTest : public PlayScreenTest {
 protected:
  // The game in the mode, its first level in play.
  void Play(int mode) {
    StartGame(mode);
    OpenPlayScreen();
    PlayToBoard();
  }

  // The first kind of the tileset whose picture is of the group.
  int KindOfGroup(int group) const {
    const Tileset& tileset = *Board().CurrentTileset();
    for (int entry = 0; entry < tileset.EntryCount(); ++entry) {
      if (tileset.EntryAt(entry)->group == group) return entry + 1;
    }
    ADD_FAILURE() << "no picture of group " << group;
    return 1;
  }

  // The first available pair, both tiles given the group's first kind.
  std::pair<int, int> PairOfGroup(int group) {
    const std::pair<int, int> pair = Board().AvailablePairs().at(0);
    Board().SetTileKind(pair.first, KindOfGroup(group));
    Board().SetTileKind(pair.second, KindOfGroup(group));
    return pair;
  }

  void RemovePair(const std::pair<int, int>& pair) {
    ClickTile(pair.first);
    ClickTile(pair.second);
  }

  // The amounts of the flying numbers from the index on.
  std::vector<int> NumbersFrom(std::size_t first) {
    std::vector<int> amounts;
    ObjectsManager& numbers = Screen().Effects().ScoreEffects();
    for (std::size_t i = first; i < numbers.Count(); ++i) {
      if (const auto* number = dynamic_cast<const ScoreEffect2*>(numbers.ObjectAt(i)))
        amounts.push_back(number->amount);
    }
    return amounts;
  }
};

TEST_F(PlayTest, ClicksAtTileCentresRemovePairsForTheirGroupsBonus) {
  Play(kSimple);
  struct Row {
    int group;
    int bonus;
  };
  // "BonusSimple", "BonusFlower", "BonusSeason", "BonusGold".
  for (const Row row : {Row{0, 150}, Row{1, 350}, Row{2, 400}, Row{3, 500}}) {
    SCOPED_TRACE(row.group);
    Step(kPastCombo);
    const auto pair = PairOfGroup(row.group);
    const int score = Progress().levelScore;
    const std::size_t numbers = Screen().Effects().ScoreEffects().Count();
    RemovePair(pair);
    EXPECT_FALSE(Board().Item(pair.first).First().present);
    EXPECT_FALSE(Board().Item(pair.second).First().present);
    EXPECT_EQ(Progress().levelScore, score + 2 * row.bonus);
    EXPECT_EQ(NumbersFrom(numbers), (std::vector<int>{row.bonus, row.bonus}));
  }
}

// The board starts the combo bonus once its count of removals in a row reaches three (the
// first removal after a pause counts 0): the screen adds a flat 100 once.
TEST_F(PlayTest, TheComboBonusAddsAFlatHundred) {
  Play(kSimple);
  Step(kPastCombo);
  int score = Progress().levelScore;
  for (int removal = 0; removal < 3; ++removal) RemovePair(PairOfGroup(0));
  EXPECT_EQ(Progress().levelScore, score + 3 * 2 * 150) << "no bonus yet";
  score = Progress().levelScore;
  RemovePair(PairOfGroup(0));
  EXPECT_EQ(Progress().levelScore, score + 2 * 150 + 100);
}

TEST_F(PlayTest, ASixTileCollectionScores2700And450OnEachTile) {
  Play(kSimple);
  std::vector<TileCell*> tiles;
  for (int item = 0; item < 6; ++item) tiles.push_back(Board().Tile(item));
  const int score = Progress().levelScore;
  const std::size_t numbers = Screen().Effects().ScoreEffects().Count();
  Screen().OnCollectionScored(tiles, 0);
  EXPECT_EQ(Progress().levelScore, score + 2700);
  EXPECT_EQ(NumbersFrom(numbers), std::vector<int>(6, 450));
}

TEST_F(PlayTest, UndoTakesTheRemovedSeasonsBackButNeverBelowZero) {
  Play(kSimple);
  Step(kPastCombo);
  RemovePair(PairOfGroup(2));
  ASSERT_EQ(Progress().levelScore, 800);
  Step(2);
  ClickWidget(*Screen().UndoButton());
  EXPECT_EQ(Progress().levelScore, 0);
  Step(kPastCombo);
  RemovePair(PairOfGroup(2));
  Progress().levelScore = 100;
  Step(2);
  ClickWidget(*Screen().UndoButton());
  EXPECT_EQ(Progress().levelScore, 0);
}

// The counters read "<caption> <count>": the free pairs the board offers and the tiles still
// to clear, after every move that changes them.
TEST_F(PlayTest, TheCountersReadTheFreePairsAndTheTilesLeftAfterARemovalAndItsUndo) {
  Play(kSimple);
  BoardWidjet_t& screen = Screen();
  const std::wstring pairsCaption = app_->Strings().Lookup("Matches");
  const std::wstring tilesCaption = app_->Strings().Lookup("TilesRemaining");
  const auto expectCounters = [&](int tilesLeft, const char* when) {
    EXPECT_EQ(screen.MatchesLabel()->label, pairsCaption + L" " + std::to_wstring(Board().AvailablePairs().size()))
        << when;
    EXPECT_EQ(screen.TilesRemainingLabel()->label, tilesCaption + L" " + std::to_wstring(tilesLeft)) << when;
  };
  const int tiles = Board().TilesToClear();
  Step();
  expectCounters(tiles, "at the start");
  Step(kPastCombo);
  RemovePair(Board().AvailablePairs().at(0));
  Step();
  expectCounters(tiles - 2, "a pair removed");
  Step(2);
  ClickWidget(*screen.UndoButton());
  Step();
  expectCounters(tiles, "the removal undone");
}

TEST_F(PlayTest, ShuffleAndUndoAreEnabledOnlyWhilePlayingWithoutATool) {
  StartGame(kSimple);
  OpenPlayScreen();
  Step();
  BoardWidjet_t& screen = Screen();
  EXPECT_TRUE(screen.ShuffleButton()->disabled) << "intro";
  EXPECT_TRUE(screen.UndoButton()->disabled);
  PlayToBoard();
  Step();
  EXPECT_FALSE(screen.ShuffleButton()->disabled);
  EXPECT_FALSE(screen.UndoButton()->disabled);
  Board().toolMode = Layout_t::kChangeTool;
  Step();
  EXPECT_TRUE(screen.ShuffleButton()->disabled);
  EXPECT_TRUE(screen.UndoButton()->disabled);
  // A right click gives the tool up: the buttons come back and the tool's marker goes.
  screen.OnToolSelected(Layout_t::kChangeTool, Board().Tile(Board().AvailablePairs().at(0).first));
  ASSERT_NE(screen.Effects().ToolCursor(), nullptr);
  ClickAt(512, 384, -1);
  EXPECT_EQ(Board().toolMode, Layout_t::kNoTool);
  EXPECT_EQ(screen.Effects().ToolCursor(), nullptr);
  EXPECT_FALSE(screen.ShuffleButton()->disabled);
  EXPECT_FALSE(screen.UndoButton()->disabled);
}

TEST_F(PlayTest, HintMarksTheSelectedTilesPartnerFirstThenWalksThePairs) {
  Play(kSimple);
  BoardWidjet_t& screen = Screen();
  const auto pair = PairOfGroup(0);
  ClickTile(pair.first);
  ASSERT_EQ(Board().Selected(), pair.first);
  ClickWidget(*screen.HintButton());
  EXPECT_EQ(screen.Effects().HintMarkers().Count(), 1u) << "the partner alone";
  EXPECT_TRUE(screen.HintButton()->disabled) << "recharging";
  screen.OnButtonClicked(BoardWidjet_t::kHintButtonId);
  EXPECT_EQ(screen.Effects().HintMarkers().Count(), 2u) << "a hint pair";
  ASSERT_GE(Board().AvailablePairs().size(), 2u);
  const int firstPair = Board().HintIndex();
  screen.OnButtonClicked(BoardWidjet_t::kHintButtonId);
  EXPECT_EQ(screen.Effects().HintMarkers().Count(), 2u);
  EXPECT_NE(Board().HintIndex(), firstPair) << "the next pair";

  // The recharge runs over 3000 playing updates: a third of the face after 1000.
  const int counted = 3000 - screen.HintButton()->countdown;
  Step(1000 - counted);
  EXPECT_EQ(screen.HintButton()->countdown, 2000);
  EXPECT_EQ(screen.HintButton()->ChargedWidth(), screen.HintButton()->width / 3);
  Step(2000);
  EXPECT_FALSE(screen.HintButton()->disabled);
}

// The markers lie on the tiles: a paused board, or one under the in-game menu, fades them
// with itself.
TEST_F(PlayTest, HintMarkersFadeWithTheBoardWhilePausedOrUnderTheMenu) {
  Play(kSimple);
  BoardWidjet_t& screen = Screen();
  const auto markersFollowTheBoard = [&] {
    const ObjectsManager& markers = screen.Effects().HintMarkers();
    if (markers.Count() != 2u) return false;
    for (std::size_t i = 0; i < markers.Count(); ++i) {
      const auto* marker = dynamic_cast<const HintEffect*>(markers.ObjectAt(i));
      if (!marker || marker->alpha != Board().fadeAlpha) return false;
    }
    return true;
  };
  for (const int key : {Platform::kVkSpace, Platform::kVkEscape}) {
    screen.OnButtonClicked(BoardWidjet_t::kHintButtonId);
    ASSERT_EQ(screen.Effects().HintMarkers().Count(), 2u);
    screen.OnKeyReleased(key);
    ASSERT_EQ(screen.PauseCount(), 1) << key;
    Step(30);
    EXPECT_LT(Board().fadeAlpha, 200.0f) << key;
    EXPECT_TRUE(markersFollowTheBoard()) << key;
    if (key == Platform::kVkSpace) {
      screen.OnDialogButtonClicked(DialogId::kPause, 1);
    } else {
      screen.OnDialogButtonClicked(DialogId::kInGameMenu, GameMenuWidjet_t::kContinueButtonId);
    }
    ASSERT_EQ(screen.PauseCount(), 0) << key;
    Step(30);
    EXPECT_EQ(Board().fadeAlpha, 255.0f) << key;
  }
}

TEST_F(PlayTest, HintWithoutAPairShowsNothingButStillRecharges) {
  OverrideAdventureStage("[Level01]\nName=LevelMorningMist\nLayout=row.lay\nType=0\nTime=3\n");
  OverrideLayout("row.lay", {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}});
  Play(kAdventure);
  for (int item = 0; item < 4; ++item) Board().SetTileKind(item, item + 1);
  Board().FindFreePairs();
  ASSERT_TRUE(Board().AvailablePairs().empty());
  ClickWidget(*Screen().HintButton());
  EXPECT_EQ(Screen().Effects().HintMarkers().Count(), 0u);
  EXPECT_TRUE(Screen().HintButton()->disabled);
}

TEST_F(PlayTest, ADoubleClicksSecondClickAndClicksOutsidePlayDoNothing) {
  StartGame(kSimple);
  OpenPlayScreen();
  const int tile = Board().AvailablePairs().at(0).first;
  ClickTile(tile);
  EXPECT_EQ(Board().Selected(), -1) << "intro";
  PlayToBoard();
  ClickTile(tile, 2);
  EXPECT_EQ(Board().Selected(), -1) << "second click of a double click";
  ClickTile(tile, 3);
  EXPECT_EQ(Board().Selected(), -1) << "middle button";
  ClickTile(tile);
  EXPECT_EQ(Board().Selected(), tile);
}

TEST_F(PlayTest, AClickWithoutAMoveTakesTheTileDealtUnderThePointer) {
  Override("debug.txt", "");
  Play(kSimple);
  Screen().OnKeyReleased(192);
  const int tile = Board().AvailablePairs().at(0).first;
  ClickTile(tile);
  ASSERT_EQ(Board().Selected(), tile);
  // F5 deals the level again: the same place holds a tile again, and the pointer stays.
  Screen().OnKeyReleased(Platform::kVkF1 + 4);
  ASSERT_EQ(Board().Selected(), -1);
  PlayToBoard();
  ClickTile(tile);
  EXPECT_EQ(Board().Selected(), tile);
}

// A level a developer key starts, another or the same again, is announced as any level is,
// and once its tiles are there the display names it and its game type.
TEST_F(PlayTest, ALevelStartedByADeveloperKeyIsAnnouncedAndNamedInTheDisplay) {
  Override("debug.txt", "");
  OverrideAdventureStage(
      "[Level01]\nName=LevelMorningMist\nLayout=pagoda.lay\nType=0\nTime=3\n"
      "[Level02]\nName=LevelBambooPath\nLayout=river.lay\nType=6\nTime=5\n");
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  screen.OnKeyReleased(192);
  const LocaleStrings& strings = app_->Strings();
  for (const int key : {Platform::kVk0 + 2, Platform::kVkF1 + 4}) {
    SCOPED_TRACE(key);
    screen.OnKeyReleased(key);
    EXPECT_EQ(screen.State(), PlayState::kLevelName);
    EXPECT_NE(app_->FindDialog(DialogId::kLevelName), nullptr);
    PlayToBoard();
    ASSERT_TRUE(StepUntil([&] { return screen.GameTypeLabel()->fadeValue == 255.0f; }, 100));
    EXPECT_EQ(screen.GameTypeLabel()->label, strings.Lookup("Game4Rivers"));
    EXPECT_EQ(screen.LevelNameLabel()->label, strings.Lookup("LevelBambooPath"));
    EXPECT_EQ(screen.LevelNameLabel()->fadeValue, 255.0f);
  }
}

TEST_F(PlayTest, WithoutDebugTxtNoDeveloperKeyWorks) {
  Play(kSimple);
  BoardWidjet_t& screen = Screen();
  screen.OnKeyReleased(192);
  EXPECT_FALSE(screen.DeveloperMode());
  screen.OnKeyReleased(Platform::kVkDelete);
  EXPECT_FALSE(screen.LevelCleared());
  screen.OnKeyReleased(Platform::kVk0 + 2);
  EXPECT_EQ(Progress().levelPosition, 0);
}

TEST_F(PlayTest, WithDebugTxtTheDeveloperKeysPickLevelsAndStepTheClock) {
  Override("debug.txt", "");
  OverrideAdventureStage(
      "[Level01]\nName=LevelMorningMist\nLayout=pagoda.lay\nType=0\nTime=3\n"
      "[Level02]\nName=LevelBambooPath\nLayout=fan.lay\nType=0\nTime=5\n"
      "[Level03]\nName=LevelStoneBridge\nLayout=nosuch.lay\nType=0\nTime=5\n");
  Play(kAdventure);
  BoardWidjet_t& screen = Screen();
  screen.OnKeyReleased(192);
  ASSERT_TRUE(screen.DeveloperMode());

  screen.OnKeyReleased(Platform::kVk0 + 2);
  EXPECT_EQ(Progress().levelPosition, 1);
  EXPECT_EQ(screen.Time(), 5 * 6000 + 50);
  // A level the stage lacks, and one whose layout does not load, are not played.
  for (int key : {Platform::kVk0 + 9, Platform::kVk0 + 3}) {
    screen.OnKeyReleased(key);
    EXPECT_EQ(Progress().levelPosition, 1) << key;
    EXPECT_EQ(screen.Time(), 5 * 6000 + 50) << key;
  }

  screen.OnKeyReleased(Platform::kVkUp);
  EXPECT_EQ(screen.TimeStep(), 0);
  screen.OnKeyReleased(Platform::kVkDown);
  screen.OnKeyReleased(Platform::kVkDown);
  EXPECT_EQ(screen.TimeStep(), -2);

  screen.OnKeyReleased(Platform::kVkDelete);
  EXPECT_TRUE(screen.LevelCleared());
  EXPECT_TRUE(screen.TimerFrozen());

  screen.OnKeyReleased(192);
  EXPECT_FALSE(screen.DeveloperMode());
}

}  // namespace
}  // namespace Lumo::Testing
