// The four-rivers mode: which tiles pair through a line of at most three segments, and
// the search's agreement with a wave-and-tree search written apart from it (the distance wave
// from one tile, every shortest path from the other), run on small random boards.
#include <random>

#include "ModeTestSupport.h"
#include "RiversReferenceSearch.h"
#include "game/board/Layout4Rivers.h"
#include "lib/CRandom.h"

namespace {

using BoardTesting::ModeTest;
using BoardTesting::Place;
using Lumo::Layout4Rivers_t;

// A tile in whole-tile places (x across, y down) on layer 0.
Place At(int x, int y, int layer = 0) { return {layer, 2 * y, 2 * x}; }

class FourRiversTest : public ModeTest<Layout4Rivers_t> {
 protected:
  // Loads the tiles, the first two of kind 1 and every other of a kind of its own.
  void LoadPair(const std::vector<Place>& tiles) {
    LoadTiles(tiles);
    std::vector<int> kinds;
    for (std::size_t i = 0; i < tiles.size(); ++i) kinds.push_back(i < 2 ? 1 : static_cast<int>(i) + 1);
    SetKinds(kinds);
  }
  int Segments(int a, int b) {
    int segments = -1;
    return mode().FindPath(a, b, segments) ? segments : -1;
  }
  bool Listed(int a, int b) const {
    for (const auto& [x, y] : layout_->AvailablePairs()) {
      if ((x == a && y == b) || (x == b && y == a)) return true;
    }
    return false;
  }
};

TEST_F(FourRiversTest, SideBySideTilesPairThroughOneSegmentWhateverSurroundsThem) {
  LoadPair({At(1, 1), At(2, 1), At(0, 0), At(1, 0), At(2, 0), At(3, 0), At(0, 1), At(3, 1), At(0, 2), At(1, 2),
            At(2, 2), At(3, 2)});
  EXPECT_EQ(Segments(0, 1), 1);
  EXPECT_TRUE(layout_->CanRemovePair(0, 1));
  EXPECT_TRUE(Listed(0, 1));
}

TEST_F(FourRiversTest, TilesAtTheEndsOfAnEmptyRowPairThroughOneSegment) {
  LoadPair({At(0, 0), At(9, 0), At(0, 1), At(3, 1), At(9, 1)});
  EXPECT_EQ(Segments(0, 1), 1);
  EXPECT_TRUE(layout_->CanRemovePair(0, 1));
}

TEST_F(FourRiversTest, LeftmostTilesWithTilesBetweenJoinDownTheLeftMargin) {
  // Column 0: the pair at rows 0 and 2 with a tile between; column 1 closes their right
  // sides and the tiles above and below their outer sides, so only the margin is left.
  LoadPair({At(0, 0), At(0, 2), At(0, 1), At(1, 0), At(1, 1), At(1, 2)});
  EXPECT_EQ(Segments(0, 1), 3);
  ASSERT_EQ(mode().Path().size(), 4u);
  // From the second tile to the first, the connecting segment on the margin left of the
  // board (half-cell column -2).
  EXPECT_EQ(mode().Path()[1].x, -2);
  EXPECT_EQ(mode().Path()[2].x, -2);
  EXPECT_TRUE(layout_->CanRemovePair(0, 1));
}

TEST_F(FourRiversTest, APairThatNeedsFourSegmentsIsRefused) {
  // The first tile opens only upwards, the second only to its right.
  LoadPair({At(1, 1), At(3, 1), At(0, 1), At(2, 1), At(1, 2), At(3, 0), At(3, 2)});
  EXPECT_EQ(Segments(0, 1), -1);
  EXPECT_FALSE(layout_->CanRemovePair(0, 1));
  EXPECT_FALSE(Listed(0, 1));
  // Opening the second tile's top makes it an up, across and down line.
  LoadPair({At(1, 1), At(3, 1), At(0, 1), At(2, 1), At(1, 2), At(3, 2)});
  EXPECT_EQ(Segments(0, 1), 3);
}

TEST_F(FourRiversTest, ACoveredTileIsNeverPartOfAPair) {
  LoadPair({At(0, 0), At(1, 0), At(0, 0, 1)});
  EXPECT_EQ(Segments(0, 1), 1);
  EXPECT_FALSE(layout_->CanRemovePair(0, 1));
  EXPECT_FALSE(Listed(0, 1));
  EXPECT_FALSE(layout_->IsTileFree(0));
  EXPECT_TRUE(layout_->IsTileFree(1));
}

TEST_F(FourRiversTest, TheTileUnderAnEndDoesNotBlockItsLine) {
  // The first tile lies on another; the line leaves its place all the same.
  LoadPair({At(0, 0, 1), At(3, 0), At(0, 0), At(0, 1), At(3, 1)});
  EXPECT_EQ(Segments(0, 1), 1);
  EXPECT_TRUE(layout_->CanRemovePair(0, 1));
}

TEST_F(FourRiversTest, SideNeighboursNeitherMakeATileUnfreeNorItsPickInvalid) {
  LoadPair({At(1, 0), At(4, 0), At(0, 0), At(2, 0)});
  EXPECT_TRUE(layout_->IsTileFree(0));
  EXPECT_FALSE(layout_->ShouldShadeTile(layout_->Item(0).First(), 0));
  // Picking it is no invalid click.
  listener_.notes.clear();
  EXPECT_TRUE(ClickAt(0));
  EXPECT_EQ(listener_.Take(), "Hover 0, Selected 0");
}

// On 200 random boards of up to 6 x 4 places every two tiles pair exactly when the
// wave-and-tree search finds a line of at most three segments.
TEST_F(FourRiversTest, AgreesWithTheWaveAndTreeSearchOnRandomBoards) {
  std::mt19937 generator(2024);
  std::bernoulli_distribution occupied(0.55);
  int accepted = 0;
  int refused = 0;
  for (int board = 0; board < 200; ++board) {
    std::vector<Place> tiles;
    std::vector<RiversReference::TilePlace> places;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) {
        if (!occupied(generator)) continue;
        tiles.push_back(At(x, y));
        places.push_back({x, y});
      }
    }
    if (tiles.size() < 2) continue;
    LoadTiles(tiles);
    for (std::size_t a = 0; a < tiles.size(); ++a) {
      for (std::size_t b = 0; b < tiles.size(); ++b) {
        if (a == b) continue;
        const bool expected = RiversReference::Accepts(places, a, b);
        int segments = 0;
        const bool found = mode().FindPath(static_cast<int>(a), static_cast<int>(b), segments) && segments <= 3;
        ASSERT_EQ(found, expected) << "board " << board << ", tiles " << a << " and " << b;
        ++(expected ? accepted : refused);
      }
    }
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(accepted, 1000);
  EXPECT_GT(refused, 1000);
}

// Any listed pair is taken; with none left the tiles are dealt again, as the play screen's
// shuffle does.
TEST_F(FourRiversTest, ASeededPlayerClearsTheShippedLayout) {
  LoadShipped("river.lay");
  crt::srand(25);
  layout_->DealTiles(true);
  int shuffles = 0;
  while (!layout_->IsCleared()) {
    if (layout_->AvailablePairs().empty()) {
      ASSERT_LT(++shuffles, 10) << layout_->TilesPresent() << " tiles left";
      layout_->DealTiles(true);
      continue;
    }
    const auto [a, b] = layout_->AvailablePairs().front();
    ASSERT_TRUE(RemovePair(a, b)) << "the listed pair " << a << ", " << b << " was not removed";
  }
  EXPECT_TRUE(PresentTiles().empty());
}

}  // namespace
