// Undo after each kind of action, and the two shuffles with their snow animation.
#include "BoardTestSupport.h"
#include "lib/CRandom.h"

namespace {

using BoardTesting::BoardTest;
using BoardTesting::KindOfType;
using BoardTesting::Place;

class LayoutShuffleTest : public BoardTest {
 protected:
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (int i = 0; i < layout_->ItemCount(); ++i) kinds.push_back(layout_->Item(i).First().kind);
    return kinds;
  }
  void SetKinds(const std::vector<int>& kinds) {
    for (std::size_t i = 0; i < kinds.size(); ++i) layout_->SetTileKind(static_cast<int>(i), kinds[i]);
    layout_->FindFreePairs();
  }
  // A snow animation of four frames of two updates each that ends: its middle is frame 2.
  void WriteShuffleAnimation() {
    folder_.Write("data/Shuffle.anim",
                  "[Main]\r\nSprite=Snow\r\nFrames=0,0,0,0\r\nFrameDelay=2\r\nNeverEnding=0\r\n"
                  "[Snow]\r\nImageFile=images/snow.png\r\nRects=0,0,8,8\r\n");
  }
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
  EXPECT_FALSE(layout_->Item(1).First().image->visible) << "hidden while the play screen moves them";
  EXPECT_EQ(layout_->toolMode, Lumo::Layout_t::kSwapTool) << "until the swap is applied";
  layout_->ApplySwapTool();
  EXPECT_EQ(listener_.Take(), "SwapDone");
  EXPECT_EQ(Kinds(), (std::vector<int>{KindOfType(TileType::kSwapTool), 2, 1, 5}));
  EXPECT_TRUE(layout_->Item(2).First().image->visible);
  EXPECT_FALSE(layout_->Item(0).First().present);

  layout_->Undo();
  EXPECT_EQ(Kinds(), (std::vector<int>{KindOfType(TileType::kSwapTool), 1, 2, 5}));
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(layout_->TilesPresent(), 4);
}

TEST_F(LayoutShuffleTest, AFullShuffleDealsAgainAtTheSnowsMiddle) {
  WriteShuffleAnimation();
  // Tile 0 lies under a stack of two; below the two highest layers only a tile with
  // something short of a whole tile on it counts as on top.
  LoadTiles({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}, {1, 0, 0}, {2, 0, 0}});
  layout_->StartShuffle();
  EXPECT_EQ(layout_->ShuffleModeNow(), Lumo::Layout_t::kFullShuffle);
  EXPECT_EQ(layout_->Item(0).First().shuffleEffect, nullptr);
  for (int item = 1; item < 6; ++item) EXPECT_NE(layout_->Item(item).First().shuffleEffect, nullptr) << item;
  Updates(4);
  EXPECT_EQ(listener_.Take(), "");
  EXPECT_EQ(Kinds(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  Updates(1);
  EXPECT_EQ(listener_.Take(), "Midpoint") << "frame 2 of 4, on the fifth update";
  for (const int kind : Kinds()) EXPECT_NE(kind, 0);
  Updates(2);
  EXPECT_EQ(listener_.Take(), "");
  Updates(1);
  EXPECT_EQ(listener_.Take(), "ShuffleFinished") << "the last frame ends on the eighth update";
  EXPECT_EQ(layout_->ShuffleModeNow(), Lumo::Layout_t::kNoShuffle);
  for (int item = 0; item < 6; ++item) EXPECT_EQ(layout_->Item(item).First().shuffleEffect, nullptr);
}

TEST_F(LayoutShuffleTest, AShuffleWhoseSnowHasNoFramesStillDealsAgain) {
  // No "data/Shuffle.anim" in the folder: the animation has no frame to reach.
  LoadSpreadTiles();
  layout_->StartShuffle();
  Updates(1);
  EXPECT_EQ(listener_.Take(), "Midpoint, ShuffleFinished");
  for (const int kind : Kinds()) EXPECT_NE(kind, 0);
  EXPECT_EQ(layout_->ShuffleModeNow(), Lumo::Layout_t::kNoShuffle);
}

TEST_F(LayoutShuffleTest, ThePairShuffleRedealsTheOddKindsIntoTheLastStep) {
  WriteShuffleAnimation();
  LoadTiles({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}, {0, 0, 16}, {0, 0, 20}});
  SetKinds({7, 7, 3, 3, 5, 5});
  EXPECT_FALSE(layout_->StartParityShuffle()) << "every kind has an even number of tiles";
  EXPECT_EQ(layout_->ShuffleModeNow(), Lumo::Layout_t::kNoShuffle);

  // Kinds 3 and 4 are left once each: their tiles are dealt one new kind together.
  layout_->SetTileKind(3, 4);
  ASSERT_TRUE(RemovePair(0, 1));
  listener_.notes.clear();
  EXPECT_TRUE(layout_->StartParityShuffle());
  EXPECT_EQ(layout_->ShuffleModeNow(), Lumo::Layout_t::kPairShuffle);
  Updates(5);
  EXPECT_EQ(listener_.Take(), "Redealt 2 3, Midpoint");
  EXPECT_EQ(layout_->Item(2).First().kind, layout_->Item(3).First().kind);
  Updates(3);
  EXPECT_EQ(listener_.Take(), "ShuffleFinished");

  // The new kinds went into the removal's step: one undo takes back both.
  layout_->Undo();
  EXPECT_EQ(Kinds(), (std::vector<int>{7, 7, 3, 4, 5, 5}));
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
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
