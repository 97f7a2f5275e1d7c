// The road of a click: selection, pair removal, the invalid click, combos and their bonus,
// bridges and the tools, told through the listener.
#include "BoardTestSupport.h"

namespace {

using BoardTesting::BoardTest;
using BoardTesting::KindOfType;
using BoardTesting::Place;

class LayoutClickTest : public BoardTest {
 protected:
  // A row of tiles side by side: only its two ends are free.
  void LoadRow(int count) {
    std::vector<Place> tiles;
    for (int i = 0; i < count; ++i) tiles.push_back({0, 0, 2 * i});
    LoadTiles(tiles);
  }
  // The notes of the combos since the last call.
  std::string ComboNotes() {
    std::string text;
    for (const std::string& note : listener_.notes) {
      if (note.starts_with("Combo") || note.starts_with("Bonus")) text += (text.empty() ? "" : ", ") + note;
    }
    // The hover and selection notes go too, so the next call starts from an empty list.
    listener_.notes.clear();
    return text;
  }
};

TEST_F(LayoutClickTest, SelectingReselectingAndASecondTileThatDoesNotMatch) {
  LoadTiles({{0, 0, 0}, {0, 0, 4}});
  SetKinds({1, 2});
  EXPECT_TRUE(ClickAt(0));
  EXPECT_EQ(listener_.Take(), "Hover 0, Selected 0");
  EXPECT_EQ(layout_->Selected(), 0);
  EXPECT_TRUE(ClickAt(0));
  EXPECT_EQ(listener_.Take(), "Hover 0, Selected 0") << "the selected tile clicked again stays selected";
  EXPECT_TRUE(ClickAt(1));
  EXPECT_EQ(listener_.Take(), "Hover 1, Rejected, Selected 1") << "no match: the second tile becomes the selection";
  EXPECT_EQ(layout_->Selected(), 1);

  // Moving within one tile tells the new target once.
  PointAt(0);
  PointAt(0);
  PointAt(0);
  // Each of the three moves is reported, but only the one that changes the target names the tile;
  // the repeats carry none.
  EXPECT_EQ(listener_.Take(), "Hover 0, Hover -, Hover -");
}

TEST_F(LayoutClickTest, TwoMatchingFreeTilesGoTogether) {
  LoadRow(4);
  // Tiles 1 and 2 match as well, but each is closed on both sides, so they come onto the list only
  // once 0 and 3 are gone.
  SetKinds({1, 2, 2, 1});
  EXPECT_EQ(layout_->AvailablePairs(), (std::vector<std::pair<int, int>>{{0, 3}}));
  EXPECT_TRUE(ClickAt(0));
  EXPECT_TRUE(ClickAt(3));
  // The tile that completes the pair is not reported as selected, and one Removed, for the first
  // pick, stands for both.
  EXPECT_EQ(listener_.Take(), "Hover 0, Selected 0, Hover 3, Removed 0, Finished");
  EXPECT_EQ(PresentTiles(), (std::vector<int>{1, 2}));
  EXPECT_EQ(layout_->Selected(), -1);
  EXPECT_EQ(layout_->Target(), -1);
  EXPECT_EQ(layout_->TilesPresent(), 2);
  EXPECT_EQ(layout_->AvailablePairs(), (std::vector<std::pair<int, int>>{{1, 2}})) << "searched again";
  EXPECT_EQ(layout_->LastStepTile(0), layout_->Tile(0));
  EXPECT_EQ(layout_->LastStepTile(1), layout_->Tile(3));
  EXPECT_EQ(layout_->LastStepTile(2), nullptr);
}

TEST_F(LayoutClickTest, AClickOnATileClosedOnBothSidesIsInvalid) {
  LoadRow(3);
  // All three kinds match, so only the closed sides can make the click invalid. The tile is
  // pointed at but is no target, hence the empty hover.
  SetKinds({1, 1, 1});
  EXPECT_FALSE(ClickAt(1));
  EXPECT_EQ(listener_.Take(), "Hover -, Invalid, Rejected");
  EXPECT_EQ(layout_->Selected(), -1);
  EXPECT_EQ(layout_->Pointed(), 1);
}

TEST_F(LayoutClickTest, RemovalsLessThan250TicksApartMakeACombo) {
  struct Case {
    const char* name;
    std::vector<int> gaps;  // updates before each removal
    std::vector<int> counts;
    std::vector<std::string> notes;
  };
  // The count goes up when fewer than 250 ticks lie between removals: 1 is silent, 2 and 3 are
  // told with the pair's second tile, and 3 starts the bonus as well. A gap of 250 puts it back to
  // 0, so the removal after that only reaches 1. The opening 300 ticks keep the first removal
  // clear of an earlier one.
  const Case cases[] = {
      {"249 ticks apart", {300, 249, 249, 249}, {0, 1, 2, 3}, {"", "", "Combo 2 5", "Combo 3 4, Bonus 4"}},
      {"250 ticks break it", {300, 249, 250, 249}, {0, 1, 0, 1}, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRow(8);
    SetKinds({1, 2, 3, 4, 4, 3, 2, 1});
    for (int i = 0; i < 4; ++i) {
      Updates(c.gaps[i]);
      listener_.notes.clear();
      // The kinds mirror about the middle, so tile i pairs with 7 - i, and each removal opens the
      // next two.
      ASSERT_TRUE(RemovePair(i, 7 - i));
      EXPECT_EQ(layout_->comboCount, c.counts[i]) << "removal " << i;
      EXPECT_EQ(ComboNotes(), c.notes[i]) << "removal " << i;
    }
  }
}

TEST_F(LayoutClickTest, TheComboBonusLastsUntilItsTicksOrTheCountRunOut) {
  // An ASSERT that fails inside StartComboBonus only leaves that function; this wrapper ends the
  // test too.
  ASSERT_NO_FATAL_FAILURE(StartComboBonus());
  Updates(2999);
  EXPECT_TRUE(layout_->ComboBonusOn());
  EXPECT_EQ(layout_->comboCount, 3);
  Updates(1);
  EXPECT_FALSE(layout_->ComboBonusOn()) << "3000 ticks";
  EXPECT_EQ(layout_->comboCount, 0);

  // Each removal during the bonus lowers the count; at 0 the bonus ends.
  ASSERT_NO_FATAL_FAILURE(StartComboBonus());
  listener_.notes.clear();
  // The four outer pairs are gone, so 4 with 11, 5 with 10 and 6 with 9 follow, taking the count
  // from 3 to 2, 1 and 0.
  for (int i = 4; i < 7; ++i) {
    ASSERT_TRUE(RemovePair(i, 15 - i));
    EXPECT_EQ(layout_->comboCount, 6 - i);
  }
  EXPECT_EQ(ComboNotes(), "") << "no combo notice during the bonus";
  // The count is 0 already, but the bonus ends in the next update, not in the removal itself.
  EXPECT_TRUE(layout_->ComboBonusOn());
  Updates(1);
  EXPECT_FALSE(layout_->ComboBonusOn());
}

TEST_F(LayoutClickTest, TheLastPillarTakesACompleteDeckWithIt) {
  const int pillar = 7;
  const int deck = 8;
  struct Case {
    const char* name;
    std::vector<Place> tiles;  // pillars first and last
    std::string notes;
    std::vector<int> left;
  };
  // The two pillars are the clicked pair. When deck tiles fill the whole gap between them they go
  // too, told by one Unlocked. In the last case the ordinary tile at column 4 breaks the row, so
  // deck tile 1 stays along with it.
  const Case cases[] = {
      {"along a row",
       {{0, 0, 0, pillar}, {0, 0, 2, deck}, {0, 0, 4, deck}, {0, 0, 6, deck}, {0, 0, 8, pillar}},
       "Removed 0, Unlocked, Finished",
       {}},
      {"along a column",
       {{0, 0, 0, pillar}, {0, 2, 0, deck}, {0, 4, 0, deck}, {0, 6, 0, deck}, {0, 8, 0, pillar}},
       "Removed 0, Unlocked, Finished",
       {}},
      {"with another tile between the pillars",
       {{0, 0, 0, pillar}, {0, 0, 2, deck}, {0, 0, 4}, {0, 0, 6, pillar}},
       "Removed 0, Finished",
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadTiles(c.tiles);
    const int last = static_cast<int>(c.tiles.size()) - 1;
    // Type 7 is entry 56, so the kind is 57.
    EXPECT_EQ(layout_->Item(0).First().kind, KindOfType(pillar));
    ASSERT_TRUE(ClickAt(0));
    ASSERT_TRUE(ClickAt(last));
    std::string removal = listener_.Take();
    removal = removal.substr(removal.find("Removed"));
    EXPECT_EQ(removal, c.notes);
    EXPECT_EQ(PresentTiles(), c.left);

    // One undo brings back the pair and the deck.
    layout_->Undo();
    EXPECT_EQ(static_cast<int>(PresentTiles().size()), last + 1);
    const TileCell& first = layout_->Item(1).First();
    EXPECT_EQ(layout_->TileAt(static_cast<int>(first.centreX), static_cast<int>(first.centreY)), 1)
        << "back in the grid";
    // Pair and deck were one step, so a single undo empties the history.
    EXPECT_EQ(layout_->HistorySize(), 0u);
  }
}

TEST_F(LayoutClickTest, TheChangeToolGivesTheFirstPicksKindToTheSecondsKind) {
  LoadTiles({{0, 0, 0, TileType::kChangeTool}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}, {0, 0, 16}});
  SetKinds({KindOfType(TileType::kChangeTool), 3, 5, 5, 6});
  // ClickAt answers false for a click that takes up a tool, though the tile is told as selected.
  EXPECT_FALSE(ClickAt(0));
  EXPECT_EQ(listener_.Take(), "Hover 0, Selected 0, Tool 2 0");
  EXPECT_EQ(layout_->toolMode, Lumo::Layout_t::kChangeTool);
  EXPECT_TRUE(ClickAt(1));
  EXPECT_EQ(listener_.Take(), "Hover 1, ChangePick, Selected 1");
  EXPECT_TRUE(ClickAt(2));
  // The brackets hold the tiles that change, 2 and 3: the whole of the second pick's kind 5, not
  // just the clicked tile, becomes kind 3. Tile 4 keeps its 6.
  EXPECT_EQ(listener_.Take(), "Hover 2, ChangeUsed [2 3] 0, ChangeDone");
  EXPECT_EQ(layout_->toolMode, Lumo::Layout_t::kNoTool);
  EXPECT_EQ(layout_->Item(2).First().kind, 3);
  EXPECT_EQ(layout_->Item(3).First().kind, 3);
  EXPECT_EQ(layout_->Item(4).First().kind, 6);
  EXPECT_FALSE(layout_->Item(0).First().present) << "the tool is used up";

  layout_->Undo();
  EXPECT_EQ(layout_->Item(2).First().kind, 5);
  EXPECT_EQ(layout_->Item(3).First().kind, 5);
  EXPECT_TRUE(layout_->Item(0).First().present);
}

TEST_F(LayoutClickTest, TheGatherToolTakesEveryOrdinaryTileOfAMatchingKind) {
  // Kinds 28 to 30 are flowers of one group; tile 4 lies under tile 5; tile 6 is a tool.
  LoadTiles({{0, 0, 0, TileType::kGatherTool},
             {0, 0, 4},
             {0, 0, 8},
             {0, 0, 12},
             {0, 0, 16},
             {1, 0, 17},
             {0, 0, 24, TileType::kSwapTool}});
  // A kind is the entry + 1, so 28 to 30 are entries 27 to 29. Being covered does not spare tile
  // 4, whereas tile 6 stays in spite of its matching kind 28.
  SetKinds({KindOfType(TileType::kGatherTool), 28, 29, 7, 30, 9, 28});
  EXPECT_FALSE(ClickAt(0));
  EXPECT_EQ(listener_.Take(), "Hover 0, Selected 0, Tool 3 0");
  EXPECT_TRUE(ClickAt(1));
  // The click lists the tiles in gatherList and leaves their removal to the caller, who closes the
  // step with GatherDone.
  EXPECT_EQ(listener_.Take(), "Hover 1, GatherUsed [1 2 4] 0");
  EXPECT_EQ(layout_->gatherList, (std::vector<int>{1, 2, 4}));
  // The play screen takes them one by one as its effect reaches them.
  for (const int item : layout_->gatherList) layout_->RemoveTile(item, 0, true, true);
  layout_->GatherDone();
  EXPECT_EQ(listener_.Take(), "GatherDone");
  EXPECT_EQ(layout_->toolMode, Lumo::Layout_t::kNoTool);
  EXPECT_EQ(PresentTiles(), (std::vector<int>{3, 5, 6}));

  // The tool and the three separate removals come back as one step.
  layout_->Undo();
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

// The tile under it is free at once, and its pair is listed at once: a hint or the check for
// a move left finds it.
TEST_F(LayoutClickTest, TheInstantToolGoesAtOnceAndUndoPutsItBackOnTheBoard) {
  LoadTiles({{0, 0, 0}, {1, 0, 0, TileType::kInstantTool}, {0, 0, 4}});
  // Tiles 0 and 2 match, but the tool on layer 1 covers 0, so no pair is listed until it goes.
  SetKinds({5, KindOfType(TileType::kInstantTool), 5});
  EXPECT_FALSE(layout_->IsTileFree(0));
  EXPECT_TRUE(layout_->AvailablePairs().empty());
  listener_.Take();
  EXPECT_FALSE(ClickAt(1));
  EXPECT_EQ(listener_.Take(), "Hover 1, Selected 1, Tool 4 1");
  EXPECT_FALSE(layout_->Item(1).First().present);
  // Unlike the other tools it waits for no pick, so no mode stays on.
  EXPECT_EQ(layout_->toolMode, Lumo::Layout_t::kNoTool);
  EXPECT_TRUE(layout_->IsTileFree(0));
  EXPECT_EQ(layout_->AvailablePairs(), (std::vector<std::pair<int, int>>{{0, 2}}));

  layout_->Undo();
  EXPECT_TRUE(layout_->AvailablePairs().empty());
  EXPECT_EQ(listener_.Take(), "Cancelled 4 1");
  EXPECT_TRUE(layout_->Item(1).First().present);
  // It lies on the tile below again, and the pointer finds it.
  EXPECT_FALSE(layout_->IsTileFree(0));
  const TileCell& tool = layout_->Item(1).First();
  EXPECT_EQ(layout_->TileAt(static_cast<int>(tool.centreX), static_cast<int>(tool.centreY)), 1);
}

TEST_F(LayoutClickTest, AToolMayPickCoveredTilesButNoTileWithAType) {
  LoadTiles({{0, 0, 0}, {1, 0, 1}, {0, 0, 6, TileType::kSpecial}});
  // The mode is set directly, so the rule for targets is tested without a tool tile on the board.
  // It turns normal play round: the covered plain tile 0 is a target, the free tile 2 with its
  // type is not.
  layout_->toolMode = Lumo::Layout_t::kSwapTool;
  PointAt(0);
  EXPECT_EQ(layout_->Target(), 0) << "covered, without a type";
  PointAt(2);
  EXPECT_EQ(layout_->Target(), -1) << "free, with a type";
  EXPECT_EQ(layout_->Pointed(), 2);
  layout_->toolMode = Lumo::Layout_t::kNoTool;
  PointAt(0);
  EXPECT_EQ(layout_->Target(), -1) << "covered in normal play";
  PointAt(2);
  EXPECT_EQ(layout_->Target(), 2);
}

}  // namespace
