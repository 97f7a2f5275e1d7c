// The two layer-by-layer modes: the deal of each layer, the pick that clears a layer,
// undo of a whole layer, hover limited to the current layer, layouts refused, and a
// seeded player clearing a shipped layout in each mode.
#include <functional>
#include <map>

#include "ModeTestSupport.h"
#include "game/board/LayoutDifferentPair.h"
#include "game/board/LayoutOneColl.h"
#include "lib/CRandom.h"

namespace {

using BoardTesting::ModeTest;
using BoardTesting::Place;
using Lumo::LayoutDifferentPair_t;
using Lumo::LayoutOneColl_t;

// Per layer, how many tiles each kind has.
template <typename Mode>
std::map<int, std::map<int, int>> KindsPerLayer(Mode& layout) {
  // Both maps fill on first use, so a layer that has lost all its tiles has no entry at all rather
  // than an empty one. ClearLayerByLayer counts on that when it looks for layers that still hold
  // tiles.
  std::map<int, std::map<int, int>> layers;
  for (int i = 0; i < layout.ItemCount(); ++i) {
    const TileCell& tile = layout.Item(i).First();
    if (tile.present) ++layers[tile.layer][tile.kind];
  }
  return layers;
}

// Plays the current layer's pick until the level is cleared; fails the test when a layer
// offers no pick or the pick does not clear it.
template <typename Mode>
bool ClearLayerByLayer(Mode& layout, const std::function<bool(int, int)>& removePair) {
  while (!layout.IsCleared()) {
    if (layout.AvailablePairs().empty()) {
      ADD_FAILURE() << "layer " << layout.CurrentLayer() << " offers no pick";
      return false;
    }
    const int layer = layout.CurrentLayer();
    const auto [a, b] = layout.AvailablePairs().front();
    removePair(a, b);
    // The pick is judged by the current layer alone, which counts down: a pick on layer 2 has to
    // leave 1, and the pick on layer 0 has to leave -1.
    if (layout.CurrentLayer() != layer - 1) {
      ADD_FAILURE() << "the pick " << a << ", " << b << " did not clear layer " << layer;
      return false;
    }
    for (const auto& [tileLayer, kinds] : KindsPerLayer(layout)) {
      if (tileLayer >= layer) ADD_FAILURE() << "layer " << tileLayer << " still holds tiles";
    }
  }
  return true;
}

using OneCollTest = ModeTest<LayoutOneColl_t>;
using DifferentPairTest = ModeTest<LayoutDifferentPair_t>;

TEST_F(OneCollTest, EachLayerHoldsOnePairAmongKindsAllDifferent) {
  LoadShipped("steps.lay");
  for (unsigned seed = 1; seed <= 20; ++seed) {
    crt::srand(seed);
    layout_->DealTiles(true);
    EXPECT_EQ(mode().CurrentLayer(), 4);
    for (const auto& [layer, kinds] : KindsPerLayer(mode())) {
      int pairs = 0;
      for (const auto& [kind, count] : kinds) {
        EXPECT_NE(kind, 0);
        EXPECT_LE(count, 2);
        pairs += count == 2 ? 1 : 0;
      }
      EXPECT_EQ(pairs, 1) << "layer " << layer << ", seed " << seed;
    }
    // Each layer still has its pair at this point, but the list offers only the current layer's.
    ASSERT_EQ(layout_->AvailablePairs().size(), 1u);
  }
}

TEST_F(DifferentPairTest, EachLayerHoldsTwoLoneKindsAmongPairs) {
  LoadShipped("terraces.lay");
  for (unsigned seed = 1; seed <= 20; ++seed) {
    crt::srand(seed);
    layout_->DealTiles(true);
    for (const auto& [layer, kinds] : KindsPerLayer(mode())) {
      int lone = 0;
      int tiles = 0;
      for (const auto& [kind, count] : kinds) {
        EXPECT_TRUE(count == 1 || count == 2) << "kind " << kind << " on layer " << layer;
        lone += count == 1 ? 1 : 0;
        tiles += count;
      }
      EXPECT_EQ(lone, 2) << "layer " << layer << ", seed " << seed;
      // With two lone kinds the other tiles come in twos: 8 tiles make 2 + 3 = 5 kinds.
      EXPECT_EQ(static_cast<int>(kinds.size()), 2 + (tiles - 2) / 2);
    }
    ASSERT_EQ(layout_->AvailablePairs().size(), 1u);
  }
}

TEST_F(DifferentPairTest, TwoTilesOfOneKindAreNeverTheClearingPick) {
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}});
  layout_->DealTiles(true);
  // Tiles 0 and 1 share kind 5, tiles 2 and 3 are the lone kinds 7 and 9. Differing kinds are not
  // enough: 0 and 2 differ, yet 0 has a partner, so only 2 with 3 clears the layer.
  SetKinds({5, 5, 7, 9});
  EXPECT_FALSE(layout_->CanRemovePair(0, 1));
  EXPECT_FALSE(layout_->CanRemovePair(0, 2));
  EXPECT_TRUE(layout_->CanRemovePair(2, 3));
  EXPECT_FALSE(RemovePair(0, 1));
  EXPECT_EQ(mode().CurrentLayer(), 0);
}

TEST_F(OneCollTest, UndoAfterALayerWasClearedBringsItBackAsTheCurrentOne) {
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {1, 0, 0}, {1, 0, 2}, {1, 0, 4}});
  layout_->DealTiles(true);
  SetKinds({1, 2, 3, 4, 4, 6});
  layout_->Undo();
  EXPECT_EQ(mode().CurrentLayer(), 1);
  listener_.notes.clear();
  ASSERT_TRUE(RemovePair(3, 4));
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2}));
  // Tile 5 goes with the pair without a notice of its own: one Removed, naming the first pick,
  // stands for the whole layer.
  EXPECT_EQ(listener_.Take(), "Hover 3, Selected 3, Hover 4, Removed 3, Finished");
  EXPECT_EQ(mode().CurrentLayer(), 0);
  // One undo takes back the whole layer, tile 5 and its kind included, and moves the current layer
  // up from 0 to 1.
  layout_->Undo();
  EXPECT_EQ(mode().CurrentLayer(), 1);
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(layout_->Item(5).First().kind, 6);
  ASSERT_EQ(layout_->AvailablePairs().size(), 1u);
  EXPECT_FALSE(layout_->IsCleared());
}

TEST_F(OneCollTest, ATileOfALowerLayerIsNoTargetAndGivesNoNotice) {
  // The lower row reaches out below the upper one.
  LoadTiles({{0, 0, 0}, {0, 2, 0}, {1, 0, 0}, {1, 0, 2}});
  layout_->DealTiles(true);
  listener_.notes.clear();
  // Tile 1 at row 2 has nothing above it, as the upper tiles cover rows 0 and 1. It is refused
  // only for lying on layer 0 while layer 1 is current, so it is pointed at without becoming the
  // target.
  PointAt(1);
  EXPECT_EQ(layout_->Pointed(), 1);
  EXPECT_EQ(layout_->Target(), -1);
  EXPECT_EQ(listener_.Take(), "");
  PointAt(3);
  EXPECT_EQ(layout_->Target(), 3);
  EXPECT_EQ(listener_.Take(), "Hover 3");
  EXPECT_TRUE(layout_->ShouldShadeTile(layout_->Item(1).First(), 1));
  EXPECT_FALSE(layout_->ShouldShadeTile(layout_->Item(3).First(), 3));
}

TEST_F(OneCollTest, LayoutsWhoseLayersTheModeCannotDealAreRefused) {
  std::vector<Place> wide;
  // Ten tiles a row, two half-cells apart: the last, with i = 42, lands at row 8, column 4. One
  // pair among kinds all different means that these 43 tiles need 42 kinds.
  for (int i = 0; i < 43; ++i) wide.push_back({0, 2 * (i / 10), 2 * (i % 10)});
  const struct {
    const char* what;
    std::vector<Place> tiles;
  } kCases[] = {
      {"a layer of one tile", {{0, 0, 0}, {0, 0, 2}, {1, 0, 0}}},
      {"an empty layer under a full one", {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {2, 0, 2}}},
      {"a layer of more tiles than kinds", wide},
      {"a tool tile", {{0, 0, 0}, {0, 0, 2, 1}}},
  };
  for (const auto& c : kCases) {
    // The file is written directly, because LoadTiles would fail the test when the load is
    // refused.
    folder_.Write("Layouts/bad.lay", BoardTesting::LayoutText(c.tiles));
    EXPECT_FALSE(layout_->Load("bad.lay")) << c.what;
    EXPECT_FALSE(layout_->LastLoadError().empty()) << c.what;
  }
  // One tile fewer and the same layer loads, which puts the limit at exactly 42 tiles here.
  wide.pop_back();
  LoadTiles(wide);
}

TEST_F(DifferentPairTest, LayoutsWithAnOddLayerAreRefused) {
  // Two lone tiles plus pairs add up to an even number, so three tiles cannot be dealt.
  folder_.Write("Layouts/odd.lay", BoardTesting::LayoutText({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}}));
  EXPECT_FALSE(layout_->Load("odd.lay"));
  EXPECT_EQ(layout_->LastLoadError(), "layer 0 holds 3 tiles, which this mode cannot deal");
}

TEST_F(OneCollTest, ASeededPlayerClearsTheShippedLayout) {
  LoadShipped("steps.lay");
  crt::srand(25);
  layout_->DealTiles(true);
  EXPECT_TRUE(ClearLayerByLayer(mode(), [this](int a, int b) { return RemovePair(a, b); }));
  EXPECT_TRUE(PresentTiles().empty());
}

TEST_F(DifferentPairTest, ASeededPlayerClearsTheShippedLayout) {
  LoadShipped("terraces.lay");
  crt::srand(25);
  layout_->DealTiles(true);
  EXPECT_TRUE(ClearLayerByLayer(mode(), [this](int a, int b) { return RemovePair(a, b); }));
  EXPECT_TRUE(PresentTiles().empty());
}

}  // namespace
