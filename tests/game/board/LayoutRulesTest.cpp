// The grid's rules on small hand-made boards: which tile is free, side open, uncovered, top
// exposed or hidden; which tile the pointer finds; which kinds match; when a board is
// cleared; where tiles are drawn and in which order.
#include "BoardTestSupport.h"

namespace {

using BoardTesting::BoardTest;
using BoardTesting::Place;

class LayoutRulesTest : public BoardTest {};

TEST_F(LayoutRulesTest, TheFreeTileRuleOnSmallBoards) {
  struct Case {
    const char* name;
    std::vector<Place> tiles;  // the first is the tile looked at
    bool uncovered;
    bool sideOpen;
    bool free;
    bool topExposed;
    bool hidden;
  };
  const Case cases[] = {
      {"a lone tile", {{0, 0, 2}}, true, true, true, true, false},
      {"column 0 under a tile: side open, not free", {{0, 0, 0}, {1, 0, 0}}, false, true, false, true, false},
      {"neighbours left and right", {{0, 0, 2}, {0, 0, 0}, {0, 0, 4}}, true, false, false, true, false},
      {"a left neighbour alone", {{0, 0, 2}, {0, 0, 0}}, true, true, true, true, false},
      {"a right neighbour alone", {{0, 0, 2}, {0, 0, 4}}, true, true, true, true, false},
      {"the right neighbour half a row lower", {{0, 0, 2}, {0, 0, 0}, {0, 1, 4}}, true, false, false, true, false},
      {"the right neighbour half a row higher", {{0, 1, 2}, {0, 1, 0}, {0, 0, 4}}, true, false, false, true, false},
      {"the left neighbour half a row lower", {{0, 0, 2}, {0, 1, 0}, {0, 0, 4}}, true, false, false, true, false},
      {"a tile half a cell across the top", {{0, 0, 2}, {1, 0, 3}}, false, true, false, true, false},
      {"covered, the left side does not open it", {{0, 0, 2}, {1, 0, 2}, {0, 0, 4}}, false, false, false, true, false},
      {"covered, the right side opens it", {{0, 0, 2}, {1, 0, 2}, {0, 0, 0}}, false, true, false, true, false},
      {"three layers, squarely under the next", {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}}, false, true, false, false, false},
      {"three layers, half a cell under the next", {{0, 0, 2}, {1, 0, 3}, {2, 0, 3}}, false, true, false, true, false},
      {"under a block of four",
       {{0, 2, 2}, {1, 1, 1}, {1, 1, 3}, {1, 3, 1}, {1, 3, 3}},
       false,
       true,
       false,
       true,
       true},
      {"column 0 under a block is never hidden", {{0, 2, 0}, {1, 1, 0}, {1, 3, 0}}, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadTiles(c.tiles);
    EXPECT_EQ(layout_->IsUncovered(0), c.uncovered);
    EXPECT_EQ(layout_->IsSideOpen(0), c.sideOpen);
    EXPECT_EQ(layout_->IsTileFree(0), c.free);
    EXPECT_EQ(layout_->IsTopExposed(0), c.topExposed);
    EXPECT_EQ(layout_->IsHidden(0), c.hidden);
    EXPECT_EQ(layout_->Item(0).First().visible, !c.hidden);
  }
}

TEST_F(LayoutRulesTest, ThePointerFindsTheHighestTileUnderIt) {
  // The upper tile lies half a cell to the right: its picture at (92, 80), the lower one's
  // at (62, 85), both 58 x 69.
  LoadTiles({{0, 0, 2}, {1, 0, 3}});
  EXPECT_EQ(layout_->TileAt(100, 100), 1) << "inside both pictures";
  EXPECT_EQ(layout_->TileAt(70, 100), 0) << "the lower tile's left edge";
  EXPECT_EQ(layout_->TileAt(149, 148), 1) << "the upper tile's last pixel";
  EXPECT_EQ(layout_->TileAt(150, 100), -1);
  EXPECT_EQ(layout_->TileAt(100, 153), 0) << "the lower tile's last row";
  EXPECT_EQ(layout_->TileAt(100, 154), -1);
  layout_->RemoveTile(1, 0, false, true);
  EXPECT_EQ(layout_->TileAt(100, 100), 0) << "a removed tile is not found";

  // Side by side the pictures overlap by 10 pixels: the scan meets the left tile first.
  LoadTiles({{0, 0, 0}, {0, 0, 2}});
  EXPECT_EQ(layout_->TileAt(65, 100), 0);
  EXPECT_EQ(layout_->TileAt(72, 100), 1);
}

TEST_F(LayoutRulesTest, KindsMatchWhenEqualOrInTheSameGroup) {
  // The fixture tileset has the classic groups: entries 27 to 30 (kinds 28 to 31) group 1,
  // 35 to 38 (kinds 36 to 39) group 2, the winds and dragons group 3.
  struct Case {
    int a;
    int b;
    bool match;
  };
  const Case cases[] = {
      {5, 5, true},    {5, 6, false},  {28, 31, true}, {28, 36, false}, {36, 39, true},
      {32, 33, false}, {40, 40, true}, {45, 45, true}, {45, 46, false}, {27, 28, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout_->KindsMatch(c.a, c.b, true), c.match) << c.a << " and " << c.b;
    EXPECT_EQ(layout_->KindsMatch(c.b, c.a, true), c.match) << c.b << " and " << c.a;
  }
  LoadTiles({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}});
  layout_->SetTileKind(0, 29);
  layout_->SetTileKind(1, 30);
  layout_->SetTileKind(2, 7);
  EXPECT_TRUE(layout_->KindsMatch(0, 1, false));
  EXPECT_FALSE(layout_->KindsMatch(0, 2, false));
  EXPECT_EQ(layout_->Item(0).First().entry, tilesets_.Current()->EntryAt(28));
  for (const TileCell& cell : layout_->Item(0).cells) EXPECT_EQ(cell.kind, 29);
}

TEST_F(LayoutRulesTest, ClearedMeansNoOrdinaryTileOrWithGoalsNoGoalTile) {
  // Ordinary tiles must all go; tool tiles may stay.
  LoadTiles({{0, 0, 0}, {0, 0, 4, TileType::kSwapTool}});
  EXPECT_FALSE(layout_->IsCleared());
  layout_->RemoveTile(0, 0, false, true);
  EXPECT_TRUE(layout_->IsCleared());
  EXPECT_EQ(layout_->TilesPresent(), 1);
  EXPECT_EQ(layout_->TilesToClear(), 0);
  EXPECT_TRUE(layout_->HasToolTiles());

  // With goal tiles the level ends when the last goal goes, ordinary tiles or not.
  LoadTiles({{0, 0, 0}, {0, 0, 4}, {0, 0, 8, TileType::kGoal}, {0, 0, 12, TileType::kGoal}});
  EXPECT_EQ(layout_->TilesToClear(), 4);
  EXPECT_EQ(layout_->CountNonGoalTiles(), 2);
  layout_->RemoveTile(2, 0, false, true);
  EXPECT_FALSE(layout_->IsCleared());
  layout_->RemoveTile(3, 0, false, true);
  EXPECT_TRUE(layout_->IsCleared());
}

TEST_F(LayoutRulesTest, TilesLieOnTheirScreenPlaces) {
  LoadTiles({{0, 0, 0}, {1, 2, 4}});
  const TileCell& corner = layout_->Item(0).First();
  EXPECT_EQ(corner.centreX, 43.0f);
  EXPECT_EQ(corner.centreY, 119.0f);
  // 24 pixels per half-cell column, 31 per half-row, each layer 6 right and 5 up.
  EXPECT_EQ(layout_->Item(1).First().centreX, 14 + 4 * 24 + 6 + 29.0f);
  EXPECT_EQ(layout_->Item(1).First().centreY, 85 + 2 * 31 - 5 + 34.0f);
  // The cells carry their own places.
  const auto& cells = layout_->Item(1).cells;
  EXPECT_EQ(cells[1].column, 5);
  EXPECT_EQ(cells[2].row, 3);
  EXPECT_EQ(cells[3].row * 100 + cells[3].column, 305);
}

TEST_F(LayoutRulesTest, DrawAndAppearOrders) {
  // Four tiles in a square and one on top: each layer is drawn from its top-right corner
  // diagonal by diagonal, tiles of one diagonal in item order.
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 2, 0}, {0, 2, 2}, {1, 1, 1}});
  const auto& lists = layout_->DrawLists();
  ASSERT_EQ(lists.size(), 2u);
  std::vector<int> bottom;
  for (const TileCell* cell : lists[0]) bottom.push_back(cell->itemIndex);
  EXPECT_EQ(bottom, (std::vector<int>{1, 0, 3, 2}));
  ASSERT_EQ(lists[1].size(), 1u);

  // Bottom layer first, each from its top row down, each row from right to left.
  layout_->BuildAppearOrder();
  EXPECT_EQ(layout_->appearOrder, (std::vector<int>{1, 0, 3, 2, 4}));

  // A tile more than COLCOUNT + 1 rows below its column is in no list.
  LoadTiles({{0, 0, 0}, {0, 4, 0}}, 1, 6, 2);
  ASSERT_EQ(layout_->DrawLists().size(), 1u);
  ASSERT_EQ(layout_->DrawLists()[0].size(), 1u);
  EXPECT_EQ(layout_->DrawLists()[0][0]->itemIndex, 0);
}

}  // namespace
