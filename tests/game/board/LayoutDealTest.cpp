// The deal: kinds handed out in pairs from the shuffled table so that a layout can be
// cleared, the available pairs and the hint queries, and the shipped 144-tile layout played
// to its end over many deals.
#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "BoardTestSupport.h"
#include "lib/CRandom.h"

namespace {

using BoardTesting::BoardTest;
using BoardTesting::Place;

class LayoutDealTest : public BoardTest {
 protected:
  // How many tiles of each kind are present.
  std::map<int, int> KindCounts() const {
    std::map<int, int> counts;
    for (const int item : PresentTiles()) ++counts[layout_->Item(item).First().kind];
    return counts;
  }
};

// The deal's pool, built here on its own: kinds 1 to 27 four
// times, 28 to 31 once, 32 to 35 four times, 36 to 39 once, 40 to 42 four times; then
// element i, from the second on, swapped with element rand() % (i + 1).
std::array<int, 144> ShuffledPool(unsigned int seed) {
  std::array<int, 144> pool{};
  int at = 0;
  for (int kind = 1; kind <= 42; ++kind) {
    const bool single = (kind >= 28 && kind <= 31) || (kind >= 36 && kind <= 39);
    for (int copy = 0; copy < (single ? 1 : 4); ++copy) pool[at++] = kind;
  }
  crt::srand(seed);
  for (int i = 1; i < 144; ++i) std::swap(pool[i], pool[crt::rand() % (i + 1)]);
  return pool;
}

TEST_F(LayoutDealTest, A144TileLayerIsDealtInEqualPairsWithAPairFree) {
  std::vector<Place> tiles;
  for (int row = 0; row < 12; ++row) {
    for (int column = 0; column < 12; ++column) tiles.push_back({0, 2 * row, 2 * column});
  }
  LoadTiles(tiles);
  for (const unsigned int seed : {1u, 2u, 3u, 99u}) {
    crt::srand(seed);
    layout_->DealTiles(true);
    for (const auto& [kind, count] : KindCounts()) {
      EXPECT_GE(kind, 1);
      EXPECT_LE(kind, 42);
      EXPECT_EQ(count % 2, 0) << "kind " << kind << ", seed " << seed;
    }
    EXPECT_FALSE(layout_->AvailablePairs().empty());
    EXPECT_EQ(layout_->TilesToClear(), 144);
  }
}

TEST_F(LayoutDealTest, TheOddTileOfAPassTakesThePoolsNextKindAlone) {
  // Pass 1 takes the two ends, pass 2 the middle tile alone.
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}});
  const std::array<int, 144> pool = ShuffledPool(7);
  crt::srand(7);
  layout_->DealTiles(true);
  EXPECT_EQ(layout_->Item(0).First().kind, pool[0]);
  EXPECT_EQ(layout_->Item(2).First().kind, pool[0]);
  EXPECT_EQ(layout_->Item(1).First().kind, pool[1]);
}

TEST_F(LayoutDealTest, WithoutAFreePairTheDealTriesElevenTimesOnlyWhenAsked) {
  // Two tiles stacked are never free together: each attempt pairs the two lone tiles with
  // the pool's next kind, and none leaves a pair.
  LoadTiles({{0, 0, 0}, {1, 0, 0}});
  const std::array<int, 144> pool = ShuffledPool(11);
  crt::srand(11);
  layout_->DealTiles(false);
  EXPECT_EQ(layout_->Item(0).First().kind, pool[0]) << "one attempt";
  EXPECT_EQ(layout_->Item(1).First().kind, pool[0]);
  crt::srand(11);
  layout_->DealTiles(true);
  EXPECT_EQ(layout_->Item(0).First().kind, pool[10]) << "the eleventh attempt's kinds stay";
  EXPECT_TRUE(layout_->AvailablePairs().empty());
}

TEST_F(LayoutDealTest, TypedTilesTakePartInTheDealWithoutAKind) {
  // The tool tile blocks the middle tile's right side; dealt, it keeps its type's kind.
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 0, 4, TileType::kSwapTool}, {0, 0, 8}});
  crt::srand(5);
  layout_->DealTiles(true);
  EXPECT_EQ(layout_->Item(2).First().kind, BoardTesting::KindOfType(TileType::kSwapTool));
  EXPECT_EQ(layout_->Item(2).First().type, TileType::kSwapTool);
  for (const auto& [a, b] : layout_->AvailablePairs()) {
    EXPECT_NE(a, 2);
    EXPECT_NE(b, 2);
  }
}

TEST_F(LayoutDealTest, HintsWalkThroughTheAvailablePairs) {
  // Four free tiles: 0, 1 and 2 of one kind make three pairs.
  LoadTiles({{0, 0, 0}, {0, 0, 2}, {0, 2, 0}, {0, 2, 2}});
  EXPECT_FALSE(layout_->NextHint()) << "no pair searched yet";
  EXPECT_EQ(layout_->HintIndex(), -1);
  for (int i = 0; i < 4; ++i) layout_->SetTileKind(i, i < 3 ? 6 : 9);
  layout_->FindFreePairs();
  const auto pairs = layout_->AvailablePairs();
  ASSERT_EQ(pairs.size(), 3u);
  for (int step = 0; step < 4; ++step) {
    ASSERT_TRUE(layout_->NextHint());
    const auto& pair = pairs[static_cast<std::size_t>(step % 3)];
    EXPECT_EQ(layout_->HintTile(false), layout_->Tile(pair.first));
    EXPECT_EQ(layout_->HintTile(true), layout_->Tile(pair.second));
  }

  EXPECT_EQ(layout_->SelectedPartner(), nullptr);
  ASSERT_TRUE(ClickAt(1));
  const auto withSelected =
      std::find_if(pairs.begin(), pairs.end(), [](const auto& p) { return p.first == 1 || p.second == 1; });
  EXPECT_EQ(layout_->SelectedPartner(),
            layout_->Tile(withSelected->first == 1 ? withSelected->second : withSelected->first));
  std::vector<TileCell*> hints;
  layout_->CollectSelectionHints(hints);
  ASSERT_EQ(hints.size(), 3u);
  EXPECT_EQ(hints[0], layout_->Tile(1));
  EXPECT_EQ(std::set<TileCell*>(hints.begin() + 1, hints.end()),
            (std::set<TileCell*>{layout_->Tile(0), layout_->Tile(2)}));
}

TEST_F(LayoutDealTest, TheClassicLayoutIsDealtSoThatABotClearsIt) {
  LoadShipped("classic.lay");
  ASSERT_EQ(layout_->ItemCount(), 144);
  layout_->listener = nullptr;
  for (unsigned int seed = 1; seed <= 1000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_TRUE(layout_->Load("classic.lay"));
    crt::srand(seed);
    layout_->DealTiles(true);
    for (const auto& [kind, count] : KindCounts()) ASSERT_EQ(count % 2, 0) << "kind " << kind;
    ASSERT_FALSE(layout_->AvailablePairs().empty());
    ASSERT_TRUE(BoardTesting::PlayToTheEnd(*layout_));
    ASSERT_EQ(layout_->TilesPresent(), 0);
  }
}

TEST_F(LayoutDealTest, EveryShippedLayoutIsDealtSoThatABotClearsIt) {
  int layouts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZENTARIA_ASSETS) / "Layouts")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    LoadShipped(name);
    layout_->listener = nullptr;
    for (unsigned int seed = 1; seed <= 25; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      ASSERT_TRUE(layout_->Load(name));
      const int tiles = layout_->TilesPresent();
      crt::srand(seed);
      layout_->DealTiles(true);
      ASSERT_FALSE(layout_->AvailablePairs().empty());
      ASSERT_TRUE(BoardTesting::PlayToTheEnd(*layout_));
      ASSERT_EQ(layout_->TilesPresent(), 0) << "of " << tiles;
    }
    ++layouts;
  }
  EXPECT_GE(layouts, 8);
}

}  // namespace
