// Layout files: what loading makes of them, and the malformed ones refused whole.
#include "BoardTestSupport.h"

namespace {

using BoardTesting::BoardTest;
using BoardTesting::LayoutText;
using BoardTesting::Place;

// Each test writes layout text into the fixture's folder, loads it by its bare name through
// layout_ and checks what the tiles, the error text and the history hold afterwards. The tests
// cover files refused with the old tiles kept, the outermost places a tile may take, the values
// taken from a tile line, a layout of no tiles, and a second load over a played board.
class LayoutFileTest : public BoardTest {};

// Both arguments are pasted in as they are, so each line in them must end with its own \r\n. The
// tile lines follow the counts in the same [info] section.
std::string Info(const std::string& counts, const std::string& tiles) {
  std::string text = "[info]\r\nLAYOUTNAME=Broken\r\n" + counts;
  return text + tiles;
}

TEST_F(LayoutFileTest, AMalformedFileIsRefusedAndTheTilesStay) {
  // The reason is only a part of LastLoadError, so the rest of the message may change freely.
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  // A tile spans two rows and two columns, so with these counts the last place that fits is row 2,
  // column 4. That is why column 5 and row 3 are refused below, and layer 2 too, as layers count
  // from 0.
  const std::string counts = "LAYERCOUNT=2\r\nROWCOUNT=4\r\nCOLCOUNT=6\r\n";
  const Case cases[] = {
      {"more than 500 items", Info("ITEMSCOUNT=501\r\n" + counts, "0=0;0;0;1;0\r\n"), "ITEMSCOUNT 501"},
      {"a negative item count", Info("ITEMSCOUNT=-1\r\n" + counts, ""), "ITEMSCOUNT -1"},
      {"eleven layers", Info("ITEMSCOUNT=0\r\nLAYERCOUNT=11\r\nROWCOUNT=4\r\nCOLCOUNT=6\r\n", ""), "10 x 24 x 40"},
      {"25 rows", Info("ITEMSCOUNT=0\r\nLAYERCOUNT=1\r\nROWCOUNT=25\r\nCOLCOUNT=6\r\n", ""), "10 x 24 x 40"},
      {"41 columns", Info("ITEMSCOUNT=0\r\nLAYERCOUNT=1\r\nROWCOUNT=4\r\nCOLCOUNT=41\r\n", ""), "10 x 24 x 40"},
      {"four numbers", Info("ITEMSCOUNT=1\r\n" + counts, "0=0;0;0;1\r\n"), "tile 0 does not hold five numbers"},
      {"a missing tile line", Info("ITEMSCOUNT=2\r\n" + counts, "0=0;0;0;1;0\r\n"), "tile 1 does not hold"},
      {"words", Info("ITEMSCOUNT=1\r\n" + counts, "0=a;b;c;d;e\r\n"), "tile 0 does not hold"},
      {"a negative layer", Info("ITEMSCOUNT=1\r\n" + counts, "0=-1;0;0;1;0\r\n"), "tile 0 lies outside"},
      {"a layer above the count", Info("ITEMSCOUNT=1\r\n" + counts, "0=2;0;0;1;0\r\n"), "tile 0 lies outside"},
      {"a right half beyond the columns", Info("ITEMSCOUNT=1\r\n" + counts, "0=0;0;5;1;0\r\n"), "lies outside"},
      {"a lower half beyond the rows", Info("ITEMSCOUNT=1\r\n" + counts, "0=0;3;0;1;0\r\n"), "lies outside"},
      {"past the grid's last column",
       Info("ITEMSCOUNT=1\r\nLAYERCOUNT=1\r\nROWCOUNT=24\r\nCOLCOUNT=40\r\n", "0=0;0;39;1;0\r\n"), "lies outside"},
      {"past the grid's last row",
       Info("ITEMSCOUNT=1\r\nLAYERCOUNT=1\r\nROWCOUNT=24\r\nCOLCOUNT=40\r\n", "0=0;23;0;1;0\r\n"), "lies outside"},
      {"an empty file", "", "cannot be read or holds no section"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loaded afresh for each case, so that the two tiles checked below cannot be left over from a
    // file wrongly accepted before.
    LoadTiles({{0, 0, 0}, {0, 0, 2}});
    folder_.Write("Layouts/broken.lay", c.bytes);
    EXPECT_FALSE(layout_->Load("broken.lay"));
    EXPECT_NE(layout_->LastLoadError().find(c.reason), std::string::npos) << layout_->LastLoadError();
    EXPECT_EQ(layout_->ItemCount(), 2);
    EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1}));
    // The malformed texts made by Info carry the name Broken, so this also shows that a refused
    // file does not leave its name behind.
    EXPECT_EQ(layout_->LayoutName(), "Fixture");
  }
  EXPECT_FALSE(layout_->Load("missing.lay"));
  EXPECT_NE(layout_->LastLoadError().find("Layouts/missing.lay: cannot be read"), std::string::npos);
}

TEST_F(LayoutFileTest, TheLastPlacesOfTheGridLoad) {
  // Tile 0 takes rows 22 and 23 and columns 38 and 39 on layer 9, the last of each in a grid of 10
  // x 24 x 40.
  folder_.Write("Layouts/edge.lay", Info("ITEMSCOUNT=2\r\nLAYERCOUNT=10\r\nROWCOUNT=24\r\nCOLCOUNT=40\r\n",
                                         "0=9;22;38;1;0\r\n1=0;0;0;1;0\r\n"));
  ASSERT_TRUE(layout_->Load("edge.lay")) << layout_->LastLoadError();
  EXPECT_TRUE(layout_->LastLoadError().empty());
  EXPECT_EQ(layout_->TilesPresent(), 2);
  EXPECT_TRUE(layout_->IsTileFree(0));
  EXPECT_EQ(layout_->FindItemAt(9, 23, 38), 0) << "its third cell";
  EXPECT_EQ(layout_->FindItemAt(9, 23, 39), -1) << "the fourth cell is not looked at";
}

TEST_F(LayoutFileTest, WhatATileLineGives) {
  // Layer, row, column, the type + 1 and an extra value the reader never reads.
  folder_.Write("Layouts/lines.lay", Info("ITEMSCOUNT=3\r\nLAYERCOUNT=1\r\nROWCOUNT=2\r\nCOLCOUNT=12\r\n",
                                          "0=0;0;0;1;17\r\n1=0;0;4;7;0\r\n2=0;0;8;3;0\r\n"));
  ASSERT_TRUE(layout_->Load("lines.lay"));
  EXPECT_EQ(layout_->LayoutName(), "Broken");
  for (const TileCell& cell : layout_->Item(0).cells) {
    EXPECT_EQ(cell.extraValue, 17);
    EXPECT_EQ(cell.type, TileType::kPlain);
    EXPECT_EQ(cell.itemIndex, 0);
  }
  // A goal tile (A = 7) takes the kind of the entry of type 6, a change tool (A = 3) that
  // of type 2.
  const TileCell& goal = layout_->Item(1).First();
  EXPECT_EQ(goal.type, TileType::kGoal);
  EXPECT_EQ(goal.kind, BoardTesting::KindOfType(TileType::kGoal));
  EXPECT_EQ(goal.entry, nullptr) << "until the deal";
  EXPECT_EQ(layout_->Item(2).First().kind, BoardTesting::KindOfType(TileType::kChangeTool));
  layout_->DealTiles(false);
  // Loading sets only the kind of a typed tile; its tileset entry is filled in by the deal.
  EXPECT_EQ(goal.entry, tilesets_.Current()->EntryAt(BoardTesting::kEntryOfType[TileType::kGoal]));
  EXPECT_EQ(goal.kind, BoardTesting::KindOfType(TileType::kGoal)) << "the deal gives typed tiles no kind";
}

TEST_F(LayoutFileTest, AnEmptyLayoutIsClearedAtOnce) {
  folder_.Write("Layouts/empty.lay", LayoutText({}, 1, 2, 2));
  ASSERT_TRUE(layout_->Load("empty.lay"));
  EXPECT_EQ(layout_->ItemCount(), 0);
  EXPECT_TRUE(PresentTiles().empty());
  EXPECT_TRUE(layout_->IsCleared());
  layout_->DealTiles(true);
  EXPECT_TRUE(layout_->AvailablePairs().empty());
}

TEST_F(LayoutFileTest, LoadingAgainReplacesTheTilesAndForgetsTheHistory) {
  LoadTiles({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}});
  // One kind for all four, so that tiles 0 and 1 match and can be removed as a pair.
  for (int i = 0; i < 4; ++i) layout_->SetTileKind(i, 3);
  ASSERT_TRUE(RemovePair(0, 1));
  EXPECT_EQ(layout_->HistorySize(), 1u);
  LoadTiles({{0, 0, 0}, {0, 0, 2}});
  EXPECT_EQ(layout_->HistorySize(), 0u);
  EXPECT_EQ(layout_->ItemCount(), 2);
  EXPECT_EQ(PresentTiles(), (std::vector<int>{0, 1}));
  // Index 2 lies past the new item count but can still be asked for; the tile that stood there
  // before must not show through as present.
  EXPECT_FALSE(layout_->Item(2).First().present);
  EXPECT_EQ(layout_->Selected(), -1);
}

}  // namespace
