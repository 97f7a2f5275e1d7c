// Undo after each kind of action, and the two shuffles without a view part to show their
// snow.
#include "BoardTestSupport.h"
#include "lib/CRandom.h"

namespace {

using BoardTesting::BoardTest;
using BoardTesting::KindOfType;
using BoardTesting::Place;

class LayoutShuffleTest : public BoardTest {
 protected:
  // Four tiles apart from each other on a layer, all free, and one on top of the first.
  void LoadSpreadTiles() { LoadTiles({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}, {1, 0, 0}}); }
};

TEST_F(LayoutShuffleTest, UndoRightAfterLoadingDoesNothing) {
  LoadSpreadTiles();
  layout_->Undo();
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(listener_.notes.empty());
}

TEST_F(LayoutShuffleTest, UndoAfterASwapGivesBothKindsAndTheToolBack) {
  // Tile 2 lies half under tile 3: a tool may pick it all the same.
  LoadTiles({{0, 0, 0, TileType::kSwapTool}, {0, 0, 4}, {0, 0, 8}, {1, 0, 9}});
  SetKinds({KindOfType(TileType::kSwapTool), 1, 2, 5});
  EXPECT_FALSE(ClickAt(0));
  EXPECT_EQ(listener_.Take(), "Hover 0, Selected 0, Tool 1 0");
  EXPECT_TRUE(ClickAt(1));
  EXPECT_EQ(listener_.Take(), "Hover 1, SwapPick, Selected 1");
  EXPECT_TRUE(ClickAt(2));
  EXPECT_EQ(listener_.Take(), "Hover 2, SwapUsed 1 2 0");
  EXPECT_FALSE(layout_->Item(1).First().shown) << "hidden while the play screen moves them";
  EXPECT_EQ(layout_->toolMode, Lumo::Layout_t::kSwapTool) << "until the swap is applied";
  layout_->ApplySwapTool();
  EXPECT_EQ(listener_.Take(), "SwapDone");
  EXPECT_EQ(Kinds(), (std::vector<int>{KindOfType(TileType::kSwapTool), 2, 1, 5}));
  EXPECT_TRUE(layout_->Item(2).First().shown);
  EXPECT_FALSE(layout_->Item(0).First().present);

  layout_->Undo();
  EXPECT_EQ(Kinds(), (std::vector<int>{KindOfType(TileType::kSwapTool), 1, 2, 5}));
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(layout_->TilesPresent(), 4);
}

TEST_F(LayoutShuffleTest, AShuffleWhoseSnowHasNoFramesStillDealsAgain) {
  // Without a view part no tile has snow whose middle the shuffle could wait for.
  LoadSpreadTiles();
  layout_->StartShuffle();
  Updates(1);
  EXPECT_EQ(listener_.Take(), "Midpoint, ShuffleFinished");
  for (const int kind : Kinds()) EXPECT_NE(kind, 0);
  EXPECT_EQ(layout_->ShuffleModeNow(), Lumo::Layout_t::kNoShuffle);
}

TEST_F(LayoutShuffleTest, AFullRedealIsNoStepOfItsOwn) {
  LoadTiles({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}});
  SetKinds({3, 3, 3, 3});
  ASSERT_TRUE(RemovePair(0, 1));
  crt::srand(3);
  layout_->StartShuffle();
  Updates(1);
  const std::vector<int> dealt = Kinds();
  ASSERT_NE(dealt[2], 3) << "this seed deals the two tiles another kind";
  layout_->Undo();
  EXPECT_EQ(Kinds(), (std::vector<int>{3, 3, dealt[2], dealt[3]}))
      << "the removed pair comes back as it was, the dealt tiles keep their new kinds";
  EXPECT_EQ(layout_->HistorySize(), 0u);
}

}  // namespace
