// The memory mode: picks shown face up, the half second of the second pick, removal or
// turning face down, and which tiles can be picked.
#include <set>

#include "ModeTestSupport.h"
#include "game/board/LayoutMemory.h"
#include "lib/CRandom.h"

namespace {

using BoardTesting::ModeTest;
using BoardTesting::Place;
using Lumo::LayoutMemory_t;

class MemoryModeTest : public ModeTest<LayoutMemory_t> {
 protected:
  // A row of three tiles, the middle one closed on both sides, and a tile half across the
  // lower half of the third: kinds 1, 1, 2, 2.
  void SetUp() override {
    ModeTest::SetUp();
    LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {1, 1, 4}});
    SetKinds({1, 1, 2, 2});
    listener_.notes.clear();
  }
  // Clicks the top of the covered third tile, where the tile on it does not reach.
  bool ClickCoveredTile() {
    const TileCell& covered = layout_->Item(2).First();
    layout_->UpdateHover(static_cast<int>(covered.centreX), static_cast<int>(covered.centreY) - 25);
    return layout_->ProcessClick(0, 0);
  }
};

TEST_F(MemoryModeTest, ANonMatchingSecondPickShowsForFiftyUpdatesThenBothTurnFaceDown) {
  SetKinds({1, 2, 3, 3});
  const auto faceUp = [this] {
    std::vector<int> up;
    for (int item = 0; item < layout_->ItemCount(); ++item) {
      if (layout_->ShowsOwnFace(item)) up.push_back(item);
    }
    return up;
  };
  EXPECT_EQ(faceUp(), std::vector<int>{});
  EXPECT_FALSE(layout_->ShowsSelectionGlow()) << "the face-up picture marks the selection";
  EXPECT_TRUE(ClickAt(0));
  EXPECT_EQ(faceUp(), std::vector<int>{0});
  EXPECT_TRUE(ClickAt(1));
  EXPECT_EQ(listener_.Take(), "Hover 0, Selected 0, Hover 1, Rejected");
  Updates(49);
  EXPECT_EQ(mode().Selected(), 0);
  EXPECT_EQ(mode().Revealed(), 1);
  EXPECT_EQ(faceUp(), (std::vector<int>{0, 1}));
  Updates(1);
  EXPECT_EQ(mode().Selected(), -1);
  EXPECT_EQ(mode().Revealed(), -1);
  EXPECT_EQ(faceUp(), std::vector<int>{});
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(MemoryModeTest, AMatchingSecondPickLeavesAfterFiftyUpdatesWithTheFirstPickReported) {
  EXPECT_TRUE(ClickAt(1));
  EXPECT_TRUE(ClickAt(0));
  Updates(49);
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3}));
  listener_.notes.clear();
  Updates(1);
  EXPECT_EQ(PresentTiles(), (std::vector<int>{2, 3}));
  EXPECT_EQ(listener_.Take(), "Removed 1, Finished");
  EXPECT_EQ(layout_->HistorySize(), 1u);
  layout_->Undo();
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(MemoryModeTest, ThePointerMovingWhileTheSecondPickShowsChangesNothing) {
  ClickAt(0);
  ClickAt(1);
  PointAt(3);
  EXPECT_EQ(layout_->Target(), 1);
  // A click meanwhile shows the same second pick for fifty updates again.
  Updates(40);
  EXPECT_TRUE(layout_->ProcessClick(0, 0));
  Updates(49);
  EXPECT_TRUE(layout_->Item(1).First().present);
  Updates(1);
  EXPECT_FALSE(layout_->Item(1).First().present);
}

TEST_F(MemoryModeTest, ACoveredTileCannotBePickedAnUncoveredOneClosedOnBothSidesCan) {
  EXPECT_FALSE(ClickCoveredTile());
  EXPECT_EQ(layout_->Selected(), -1);
  EXPECT_EQ(listener_.Take(), "Hover 2, Rejected");
  // Nothing calls the pick of a tile closed on both sides invalid.
  EXPECT_TRUE(ClickAt(1));
  EXPECT_EQ(layout_->Selected(), 1);
  EXPECT_EQ(listener_.Take(), "Hover 1, Selected 1");
  // Nor is a covered tile shown as the second pick.
  EXPECT_FALSE(ClickCoveredTile());
  EXPECT_EQ(mode().Revealed(), -1);
  EXPECT_EQ(mode().RevealTicks(), 0);
}

TEST_F(MemoryModeTest, PairsAreListedAmongUncoveredTilesOnly) {
  ASSERT_EQ(layout_->AvailablePairs().size(), 1u);
  const auto [a, b] = layout_->AvailablePairs().front();
  EXPECT_EQ(std::min(a, b), 0);
  EXPECT_EQ(std::max(a, b), 1);
}

TEST_F(MemoryModeTest, LayoutsWithToolTilesAreRefused) {
  folder_.Write("Layouts/tools.lay", BoardTesting::LayoutText({{0, 0, 0}, {0, 0, 2, 2}}));
  EXPECT_FALSE(layout_->Load("tools.lay"));
  EXPECT_EQ(layout_->LastLoadError(), "the memory mode plays no tool tiles");
  // The tiles loaded before stay.
  EXPECT_EQ(layout_->ItemCount(), 4);
  folder_.Write("Layouts/goals.lay", BoardTesting::LayoutText({{0, 0, 0, 6}, {0, 0, 2, 6}, {0, 0, 4, 3}}));
  EXPECT_TRUE(layout_->Load("goals.lay")) << layout_->LastLoadError();
}

// Round by round, as the deal paired them: pairs among the tiles uncovered when the round
// began, each picked by two clicks and gone fifty updates later.
TEST_F(MemoryModeTest, ASeededPlayerClearsTheShippedLayoutThroughTicks) {
  LoadShipped("twinpeaks.lay");
  crt::srand(25);
  layout_->DealTiles(true);
  while (!layout_->IsCleared()) {
    std::set<int> round;
    for (const int item : PresentTiles()) {
      if (layout_->IsUncovered(item)) round.insert(item);
    }
    bool took = false;
    for (;;) {
      const auto& pairs = layout_->AvailablePairs();
      const auto pair = std::find_if(pairs.begin(), pairs.end(), [&round](const std::pair<int, int>& p) {
        return round.contains(p.first) && round.contains(p.second);
      });
      if (pair == pairs.end()) break;
      const auto [a, b] = *pair;
      ASSERT_TRUE(ClickAt(a));
      ASSERT_TRUE(ClickAt(b));
      ASSERT_TRUE(layout_->Item(b).First().present);
      Updates(LayoutMemory_t::kRevealTicks);
      ASSERT_FALSE(layout_->Item(a).First().present || layout_->Item(b).First().present) << a << ", " << b;
      took = true;
    }
    ASSERT_TRUE(took) << layout_->TilesPresent() << " tiles left";
  }
  EXPECT_TRUE(PresentTiles().empty());
}

}  // namespace
