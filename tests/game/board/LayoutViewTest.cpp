// The view part of a layout: the tiles' pictures, the combo bonus's hint blink and the
// shuffles' snow, whose middle times the new deal.
#include "BoardViewTest.h"

namespace {

using BoardTesting::BoardViewTest;

class LayoutViewTest : public BoardViewTest {};

TEST_F(LayoutViewTest, ATilesPictureIsWholeAndCentredOnTheTile) {
  LoadTiles({{0, 0, 0}, {1, 2, 4}});
  SetKinds({3, 5});
  const TileCell& tile = layout_->Item(1).First();
  const Lumo::ImageObject& image = view_->TileImage(1);
  EXPECT_TRUE(image.centred);
  EXPECT_EQ(image.sourceRect.width, 0) << "the whole picture";
  EXPECT_EQ(image.x, tile.centreX);
  EXPECT_EQ(image.y, tile.centreY);
  EXPECT_TRUE(image.visible);
  layout_->Item(1).First().shown = false;
  EXPECT_FALSE(view_->TileImage(1).visible) << "while the play screen carries the picture";
}

TEST_F(LayoutViewTest, TheComboBonusBlinksTheFirstAvailablePairOnly) {
  ASSERT_NO_FATAL_FAILURE(StartComboBonus());
  const auto [a, b] = layout_->AvailablePairs().front();
  for (const int item : PresentTiles()) EXPECT_EQ(view_->TileEffect(item) != nullptr, item == a || item == b) << item;
  // A removal takes the tile's effect with it.
  layout_->RemoveTile(a, 0, false, true);
  EXPECT_EQ(view_->TileEffect(a), nullptr);
}

TEST_F(LayoutViewTest, AFullShuffleDealsAgainAtTheSnowsMiddle) {
  WriteShuffleAnimation();
  // Tile 0 lies under a stack of two; below the two highest layers only a tile with
  // something short of a whole tile on it counts as on top.
  LoadTiles({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}, {1, 0, 0}, {2, 0, 0}});
  layout_->StartShuffle();
  EXPECT_EQ(layout_->ShuffleModeNow(), Lumo::Layout_t::kFullShuffle);
  EXPECT_EQ(view_->ShuffleEffect(0), nullptr);
  for (int item = 1; item < 6; ++item) EXPECT_NE(view_->ShuffleEffect(item), nullptr) << item;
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
  for (int item = 0; item < 6; ++item) EXPECT_EQ(view_->ShuffleEffect(item), nullptr);
}

TEST_F(LayoutViewTest, ThePairShuffleRedealsTheOddKindsIntoTheLastStep) {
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

}  // namespace
