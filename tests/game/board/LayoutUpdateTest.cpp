// The per-tick fade, a second layout merged under the first, and a layout played with no
// listener at all.
#include "BoardTestSupport.h"
#include "lib/CRandom.h"

namespace {

using BoardTesting::BoardTest;
using BoardTesting::LayoutText;
using BoardTesting::Place;

// These tests drive the layout through Updates, which runs a number of ticks, and check the state
// it keeps between them: the fade's value and mode, and a shuffle in progress. Merging is checked
// by the layers, numbers and screen places the tiles end up with. The last test repeats the main
// actions with the listener set to null.
class LayoutUpdateTest : public BoardTest {};

TEST_F(LayoutUpdateTest, TheFadeTable) {
  struct Case {
    int mode;
    float step;
    int updates;
    float alpha;
    int modeAfter;
  };
  // Mode 0 climbs from 0 and mode 1 falls from 255; both stop at the limit and change to mode 2,
  // which rests. With step 12, 21 updates give 252 and the 22nd would give 264, so it is held at
  // 255. An alpha of -1 means that no exact value is compared, only that the fade is still below
  // 255.
  const Case cases[] = {
      {0, 12.0f, 0, 0.0f, 0},   {0, 12.0f, 21, 252.0f, 0}, {0, 12.0f, 22, 255.0f, 2},
      {1, 12.0f, 0, 255.0f, 1}, {1, 12.0f, 21, 3.0f, 1},   {1, 12.0f, 22, 0.0f, 2},
      {0, 2.55f, 99, -1.0f, 0}, {0, 2.55f, 100, 255.0f, 2}, {1, 2.55f, 100, 0.0f, 2},
      {2, 12.0f, 0, 255.0f, 2}, {2, 12.0f, 30, 255.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", step " << c.step << ", " << c.updates << " updates");
    layout_->fadeStep = c.step;
    // The layout is shared by all the cases, so each relies on StartFade to set the starting
    // alpha. The first mode 2 case follows one that ended at 0 and must still read 255.
    layout_->StartFade(c.mode);
    Updates(c.updates);
    if (c.alpha >= 0.0f) {
      EXPECT_FLOAT_EQ(layout_->fadeAlpha, c.alpha);
    } else {
      EXPECT_LT(layout_->fadeAlpha, 255.0f);
    }
    EXPECT_EQ(layout_->FadeModeNow(), c.modeAfter);
  }
}

TEST_F(LayoutUpdateTest, AMergedLayoutGoesUnderneathAndTheTilesSettleOnIt) {
  // The current layout: a tile on the bottom and one floating on layer 1 at another place.
  LoadTiles({{0, 0, 0}, {1, 0, 6}});
  auto other = std::make_unique<Lumo::Layout_t>();
  other->tilesets = &tilesets_;
  folder_.Write("Layouts/other.lay", LayoutText({{0, 0, 0}, {0, 0, 20}}));
  ASSERT_TRUE(other->Load("other.lay"));
  other->SetTileKind(0, 5);
  other->SetTileKind(1, 6);
  layout_->MergeLayout(*other);

  // The current tiles keep numbers 0 and 1; the other layout's tiles are added behind them as 2
  // and 3.
  EXPECT_EQ(layout_->ItemCount(), 4);
  // Tile 0 stays on the other's tile below it; tile 1 sinks through the empty layers,
  // but not below the layer it had.
  EXPECT_EQ(layout_->Item(0).First().layer, 1);
  EXPECT_EQ(layout_->Item(1).First().layer, 1);
  EXPECT_EQ(layout_->Item(2).First().layer, 0);
  EXPECT_EQ(layout_->Item(3).First().kind, 6);
  EXPECT_EQ(layout_->LayerCount(), 2);
  // The other layout's tile at column 20 also takes column 21, which makes 22 columns.
  EXPECT_EQ(layout_->ColumnCount(), 22);
  EXPECT_EQ(listener_.Take(), "Selected -, Hover -");
  EXPECT_FALSE(layout_->IsTileFree(2)) << "covered by tile 0";
  EXPECT_TRUE(layout_->IsTileFree(0));
  const TileCell& lifted = layout_->Item(0).First();
  EXPECT_EQ(lifted.centreY, 85 - 5 + 34.0f) << "drawn on its new layer";
}

TEST_F(LayoutUpdateTest, WithoutAListenerEveryActionStillWorks) {
  folder_.Write("data/Shuffle.anim",
                "[Main]\r\nSprite=Snow\r\nFrames=0,0\r\nFrameDelay=1\r\nNeverEnding=0\r\n"
                "[Snow]\r\nImageFile=images/snow.png\r\nRects=0,0,8,8\r\n");
  LoadTiles({{0, 0, 0, TileType::kInstantTool}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}, {0, 0, 16}, {1, 0, 16}});
  layout_->listener = nullptr;
  crt::srand(2);
  layout_->DealTiles(true);
  layout_->StartShuffle();
  Updates(5);
  EXPECT_EQ(layout_->ShuffleModeNow(), Lumo::Layout_t::kNoShuffle);
  // Read after the shuffle, since that deals the kinds again. Taking the front needs at least one
  // pair, which the fixed seed has to provide.
  const auto [a, b] = layout_->AvailablePairs().front();
  EXPECT_TRUE(RemovePair(a, b));
  ClickAt(0);
  EXPECT_FALSE(layout_->Item(0).First().present);
  // Two calls are enough, one for the tool and one for the removed pair, because the shuffle is no
  // step of its own.
  layout_->Undo();
  layout_->Undo();
  EXPECT_EQ(layout_->TilesPresent(), 6);
  auto other = std::make_unique<Lumo::Layout_t>();
  folder_.Write("Layouts/other.lay", LayoutText({{0, 0, 0}}));
  ASSERT_TRUE(other->Load("other.lay"));
  layout_->MergeLayout(*other);
  EXPECT_EQ(layout_->ItemCount(), 7);
}

}  // namespace
