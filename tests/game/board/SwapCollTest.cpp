// The swap-collection mode: which swaps are allowed, what a swap collects and strands,
// undo of a swap, the clearing rule, the deal that leaves no matching neighbours, the
// collection pass with its moves, and a seeded player clearing a shipped layout by swaps.
#include "ModeTestSupport.h"
#include "game/board/LayoutSwapColl.h"
#include "lib/CRandom.h"

namespace {

using BoardTesting::ModeTest;
using BoardTesting::Place;
using BoardTesting::RecordingListener;
using Lumo::LayoutSwapColl_t;

// The recording listener that also notes collections and moves.
class CollectionListener : public RecordingListener {
 public:
  void OnCollectionScored(const std::vector<TileCell*>& tiles, int /*unused*/) override {
    notes.push_back("Scored " + Names(tiles));
  }
  void OnCollectionTiles(const std::vector<TileCell*>& tiles) override { notes.push_back("Stranded " + Names(tiles)); }
  void OnCollectMoves(const std::vector<CollectMove>& moves) override {
    notes.push_back("Moves " + std::to_string(moves.size()));
  }
};

class SwapCollTest : public ModeTest<LayoutSwapColl_t> {
 protected:
  void SetUp() override {
    ModeTest::SetUp();
    layout_->listener = &collections_;
  }
  // Selects the first tile, picks the second and, when the swap starts, lets it end as
  // the play screen does after its animation. Whether the swap was made.
  bool Swap(int selected, int target) {
    ClickAt(selected);
    PointAt(target);
    const bool started = layout_->ProcessClick(0, 0) && layout_->Selected() < 0;
    if (started) layout_->ApplySwapTool();
    return started;
  }

  CollectionListener collections_;
};

TEST_F(SwapCollTest, ASwapThatBringsNothingNewNextToEitherTileIsRefused) {
  // The two tiles of kind 1 match, but each would only land where the other stood.
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}});
  SetKinds({1, 2, 1});
  EXPECT_FALSE(layout_->CanRemovePair(2, 0));
  EXPECT_FALSE(Swap(0, 2));
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2}));
}

TEST_F(SwapCollTest, ATileSwappedNextToTwoMatchingTilesLeavesWithOneOfThem) {
  // Two rows of five; the tile at the far corner (kind 5) swaps with the middle of the
  // top row, whose neighbours on both sides have kind 5.
  std::vector<Place> tiles;
  for (int i = 0; i < 10; ++i) tiles.push_back({0, 2 * (i / 5), 2 * (i % 5)});
  LoadTiles(tiles);
  SetKinds({1, 5, 2, 5, 3, 4, 6, 8, 10, 5});
  collections_.notes.clear();
  ClickAt(9);
  PointAt(2);
  ASSERT_TRUE(layout_->ProcessClick(0, 0));
  EXPECT_EQ(mode().PartnerA(), -1);
  const int partner = mode().PartnerB();
  ASSERT_TRUE(partner == 1 || partner == 3);
  layout_->ApplySwapTool();
  const int other = partner == 1 ? 3 : 1;
  EXPECT_FALSE(layout_->Item(partner).First().present);
  EXPECT_TRUE(layout_->Item(other).First().present);
  EXPECT_EQ(layout_->Item(9).First().kind, 2);
  EXPECT_EQ(layout_->TilesPresent(), 8);
}

TEST_F(SwapCollTest, ATileLeftAloneLeavesWithTheFirstTileOfItsKindAndUndoBringsAllBack) {
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 4, 0}, {0, 4, 2}, {0, 4, 4}, {0, 8, 0}, {0, 8, 2}});
  const std::vector<int> before{7, 2, 5, 5, 9, 7, 7, 11};
  SetKinds(before);
  collections_.notes.clear();
  // Tile 3 (kind 5) goes to tile 1's place beside tile 2 (kind 5): tiles 1 and 2 leave,
  // tile 0 is left alone and leaves with tile 5, the first other tile of kind 7.
  ASSERT_TRUE(Swap(3, 1));
  EXPECT_EQ(PresentTiles(), (std::vector<int>{3, 4, 6, 7}));
  EXPECT_EQ(layout_->Item(3).First().kind, 2);
  EXPECT_EQ(collections_.Take(),
            "Hover 3, Selected 3, Hover 1, SwapUsed 3 1 -, Scored [1 2 0 5], Stranded [0 5], SwapDone");
  layout_->Undo();
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Kinds(), before);
}

TEST_F(SwapCollTest, TilesAloneOnTheirLayerBeforeTheSwapLeaveWithItAndTheirFirstKinTilesElsewhere) {
  // Two rows of eight on layer 0, each tile with the one above or below it as neighbour;
  // on layer 1, apart from each other, a tile of kind 1 (tile 16) and one of kind 25
  // (tile 17). Neighbours share a layer, so those two have none from the start.
  std::vector<Place> tiles;
  for (int i = 0; i < 16; ++i) tiles.push_back({0, 2 * (i / 8), 2 * (i % 8)});
  tiles.push_back({1, 0, 2});
  tiles.push_back({1, 0, 6});
  LoadTiles(tiles);
  SetKinds({5, 1, 25, 6, 7, 8, 9, 7, 10, 11, 12, 13, 14, 15, 16, 17, 1, 25});
  collections_.notes.clear();
  // Tile 7 (kind 7) goes to tile 5's place beside tile 4 (kind 7): tiles 5 and 4 leave.
  // Then the lone tiles leave, each with the first other tile of its kind: 16 with 1 and
  // 17 with 2, neither of them near the swap. Six tiles in all.
  ASSERT_TRUE(Swap(7, 5));
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(collections_.Take(),
            "Hover 7, Selected 7, Hover 5, SwapUsed 7 5 -, Scored [5 4 16 1 17 2], Stranded [16 1 17 2], SwapDone");
  // The count the play screen shows drops by all six.
  EXPECT_EQ(layout_->TilesToClear(), 12);
}

TEST_F(SwapCollTest, ASwappedTileLeftAloneComesBackWithItsOwnKindInOneUndo) {
  // Top row: tiles 0, 1, 2 side by side; bottom row: tiles 3, 4, 5.
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 4, 0}, {0, 4, 2}, {0, 4, 4}});
  const std::vector<int> before{1, 2, 1, 2, 3, 4};
  SetKinds(before);
  collections_.notes.clear();
  // Tile 2 (kind 1) goes to tile 1's place beside tile 0: tiles 1 and 0 leave, and tile 2,
  // now of kind 2 and alone, leaves with tile 3, the first other tile of kind 2.
  ASSERT_TRUE(Swap(2, 1));
  EXPECT_EQ(PresentTiles(), (std::vector<int>{4, 5}));
  EXPECT_EQ(collections_.Take(),
            "Hover 2, Selected 2, Hover 1, SwapUsed 2 1 -, Scored [1 0 2 3], Stranded [2 3], SwapDone");
  // The play screen then shows the stranded tiles leaving and looks for collections: there
  // are none, and the swap stays one step.
  layout_->ResolveSwapCollections();
  EXPECT_EQ(layout_->HistorySize(), 1u);
  layout_->Undo();
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Kinds(), before);
  EXPECT_EQ(layout_->HistorySize(), 0u);
}

TEST_F(SwapCollTest, AChangeAndTheCollectionsItMakesAreOneStep) {
  // Top row: tiles 0 to 3 side by side; bottom row: tiles 4 and 5; tile 6 the change tool.
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 4, 0}, {0, 4, 2}, {0, 8, 10, TileType::kChangeTool}});
  const std::vector<int> before{3, 5, 7, 3, 9, 10, BoardTesting::KindOfType(TileType::kChangeTool)};
  SetKinds(before);
  // Tile 2 takes tile 0's kind and now matches its neighbour, tile 3.
  EXPECT_FALSE(ClickAt(6));
  ASSERT_TRUE(ClickAt(0));
  ASSERT_TRUE(ClickAt(2));
  EXPECT_EQ(layout_->HistorySize(), 0u) << "the change waits for its collections";
  layout_->ResolveSwapCollections();
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 4, 5}));
  EXPECT_EQ(layout_->HistorySize(), 1u);
  layout_->Undo();
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Kinds(), before);
}

TEST_F(SwapCollTest, TheLevelIsClearedWithTwoTilesLeftOrWhenTheGoalsHaveGone) {
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}});
  EXPECT_FALSE(layout_->IsCleared());
  layout_->RemoveTile(2, 0, false, true);
  EXPECT_TRUE(layout_->IsCleared());
  LoadTiles({{0, 0, 0}, {0, 0, 2, 6}});
  EXPECT_FALSE(layout_->IsCleared());
  layout_->RemoveTile(1, 0, false, true);
  EXPECT_TRUE(layout_->IsCleared());
}

TEST_F(SwapCollTest, AGoodDealLeavesNoMatchingNeighbours) {
  LoadShipped("fan.lay");
  for (unsigned seed = 1; seed <= 10; ++seed) {
    crt::srand(seed);
    layout_->DealTiles(true);
    for (const int item : PresentTiles()) {
      ASSERT_NE(layout_->Item(item).First().kind, 0) << "seed " << seed;
      for (const int n : mode().Neighbours(item)) {
        ASSERT_FALSE(layout_->Layout_t::KindsMatch(item, n, false)) << item << " and " << n << ", seed " << seed;
      }
    }
    EXPECT_FALSE(layout_->AvailablePairs().empty());
  }
}

TEST_F(SwapCollTest, ACollectionPassTakesMatchingNeighboursAndMovesLoneTilesBesideOthers) {
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 0, 12}});
  SetKinds({1, 1, 3, 4, 5});
  collections_.notes.clear();
  // Nothing is moving: the report starts a pass.
  layout_->CollectionDone(0);
  EXPECT_EQ(PresentTiles(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(collections_.Take(), "Moves 1, Scored [0 1]");
  // The lone tile lands right of the nearest tile with a neighbour, hidden until it arrives.
  ASSERT_EQ(mode().CollectMoves().size(), 1u);
  const TileCell& moved = layout_->Item(4).First();
  EXPECT_EQ(moved.column, 8);
  EXPECT_EQ(moved.row, 0);
  EXPECT_FALSE(moved.shown);
  EXPECT_EQ(mode().Neighbours(4), (std::vector<int>{3}));
  layout_->CollectionDone(0);
  EXPECT_TRUE(moved.shown);
  EXPECT_EQ(collections_.Take(), "");
  // One undo gives back the pair and the lone tile's place.
  layout_->Undo();
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(layout_->Item(4).First().column, 12);
}

TEST_F(SwapCollTest, ASeededPlayerClearsTheShippedLayoutBySwaps) {
  LoadShipped("fan.lay");
  crt::srand(25);
  layout_->DealTiles(true);
  int swaps = 0;
  int shuffles = 0;
  while (!layout_->IsCleared()) {
    if (layout_->AvailablePairs().empty()) {
      ASSERT_LT(++shuffles, 20) << layout_->TilesPresent() << " tiles left";
      layout_->DealTiles(true);
      continue;
    }
    const int before = layout_->TilesPresent();
    const auto [tile, place] = layout_->AvailablePairs().front();
    ASSERT_TRUE(Swap(tile, place)) << "the listed swap " << tile << ", " << place << " was refused";
    ASSERT_LE(layout_->TilesPresent(), before - 2);
    ++swaps;
  }
  EXPECT_GT(swaps, 10);
  EXPECT_LT(layout_->CountRemainingTiles(), 3);
}

}  // namespace
