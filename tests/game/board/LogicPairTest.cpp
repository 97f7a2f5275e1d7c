// The logical-pair mode: companion kinds, goal tiles, the kind pool of the last tileset,
// tool tiles made ordinary, and a seeded player clearing a shipped layout with the shipped
// companion tileset.
#include <filesystem>
#include <map>

#include "ModeTestSupport.h"
#include "game/app/Tileset.h"
#include "game/board/LayoutLogicPair.h"
#include "lib/CRandom.h"

namespace {

using BoardTesting::ModeTest;
using BoardTesting::Place;
using Lumo::LayoutLogicPair_t;

// Entries of the small companion tileset, by type: seven ordinary pictures (the seventh
// without a companion), two goals, then the change, gather, swap, instant and special
// tools.
constexpr int kCompanionTypes[] = {0, 0, 0, 0, 0, 0, 0, 6, 6, 2, 4, 1, 5, 3};

std::string CompanionTileset(const int* types, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "[Tile" + std::to_string(10 + i) + "]\r\ngroup=0\r\ntype=" + std::to_string(types[i]) +
            "\r\nsprite=images/pair" + std::to_string(i) + ".png\r\n";
  }
  return text;
}

class LogicPairTest : public ModeTest<LayoutLogicPair_t> {
 protected:
  // The fixture tileset stays current; the companion tileset comes last in the list.
  void UseLastTileset(const std::string& text) {
    folder_.Write("tilesets/companions.txt", text);
    folder_.Write("tilesets/both.set", "[Tilesets]\r\n0=tilesets/fixture.txt\r\n1=tilesets/companions.txt\r\n");
    both_ = TilesetList(noApplication_);
    both_.Load("tilesets/both.set");
    layout_->tilesets = &both_;
  }
  void SetUp() override {
    ModeTest::SetUp();
    UseLastTileset(CompanionTileset(kCompanionTypes, std::size(kCompanionTypes)));
  }
  TilesetList both_{noApplication_};
};

TEST_F(LogicPairTest, CompanionKindsAndGoalsMatchNothingElseDoes) {
  const struct {
    int a;
    int b;
    bool match;
  } kCases[] = {{3, 4, true},  {4, 3, true},  {1, 2, true},    {4, 5, false},  {3, 3, false},
                {2, 3, false}, {8, 9, true},  {9, 8, true},    {8, 8, true},   {8, 1, false},
                {1, 8, false}, {7, 8, false}, {10, 11, false}, {10, 10, false}};
  for (const auto& c : kCases) EXPECT_EQ(layout_->KindsMatch(c.a, c.b, true), c.match) << c.a << ", " << c.b;
}

TEST_F(LogicPairTest, ThePoolHoldsTheFirstKindOfEachCompanionPair) {
  EXPECT_EQ(mode().MakeKindPool(), (std::vector<int>{1, 3, 5}));
}

TEST_F(LogicPairTest, ThreeChangeToolsAndASwapToolAllBecomeOrdinaryTiles) {
  LoadTiles({{0, 0, 0, 2}, {0, 0, 2, 2}, {0, 0, 4, 1}, {0, 0, 6, 2}, {0, 0, 8, 6}, {0, 0, 10, 5}});
  std::vector<int> types;
  for (int i = 0; i < layout_->ItemCount(); ++i) types.push_back(layout_->Item(i).First().type);
  EXPECT_EQ(types, (std::vector<int>{0, 0, 0, 0, 6, 5}));
  // An even number of change and gather tools leaves the other tools as they are.
  LoadTiles({{0, 0, 0, 2}, {0, 0, 2, 4}, {0, 0, 4, 1}});
  EXPECT_EQ(layout_->Item(2).First().type, 1);
}

TEST_F(LogicPairTest, TheDealGivesEachPairAKindAndItsCompanion) {
  std::vector<Place> row;
  for (int i = 0; i < 12; ++i) row.push_back({0, 2 * (i / 6), 2 * (i % 6)});
  LoadTiles(row);
  for (unsigned seed = 1; seed <= 10; ++seed) {
    crt::srand(seed);
    layout_->DealTiles(true);
    std::map<int, int> counts;
    for (const int item : PresentTiles()) ++counts[layout_->Item(item).First().kind];
    for (const auto& [kind, count] : counts) {
      EXPECT_TRUE(kind >= 1 && kind <= 6) << kind;
      if (kind % 2 == 1) {
        EXPECT_EQ(count, counts[kind + 1]) << "kind " << kind << ", seed " << seed;
      }
    }
    EXPECT_FALSE(layout_->AvailablePairs().empty());
  }
}

TEST_F(LogicPairTest, ATilesetWithoutOrdinaryPicturesDealsNothing) {
  constexpr int kToolsOnly[] = {6, 2, 1};
  UseLastTileset(CompanionTileset(kToolsOnly, std::size(kToolsOnly)));
  LoadTiles({{0, 0, 0}, {0, 0, 2}});
  EXPECT_TRUE(mode().MakeKindPool().empty());
  layout_->DealTiles(true);
  EXPECT_EQ(layout_->Item(0).First().kind, 0);
  EXPECT_TRUE(layout_->AvailablePairs().empty());
}

TEST_F(LogicPairTest, SpecialTilesShowTheCompanionTilesetsPictures) {
  LoadTiles({{0, 0, 0, 6}, {0, 0, 2, 6}, {0, 0, 4}, {0, 0, 6}});
  layout_->DealTiles(true);
  // The last goal entry of the companion tileset, not the fixture tileset's.
  EXPECT_EQ(layout_->Item(0).First().kind, 9);
  EXPECT_EQ(layout_->Item(0).First().entry, both_.Last()->EntryAt(8));
  EXPECT_TRUE(layout_->KindsMatch(0, 1, false));
}

TEST_F(LogicPairTest, ASeededPlayerClearsTheShippedLayoutWithTheShippedTileset) {
  namespace fs = std::filesystem;
  fs::copy_file(fs::path(ZENTARIA_ASSETS) / "tilesets" / "pairs.txt", folder_.Path() / "tilesets" / "pairs.txt");
  folder_.Write("tilesets/shipped.set", "[Tilesets]\r\n0=tilesets/fixture.txt\r\n1=tilesets/pairs.txt\r\n");
  both_ = TilesetList(noApplication_);
  both_.Load("tilesets/shipped.set");
  EXPECT_EQ(mode().MakeKindPool().size(), 21u) << "42 companion pictures";
  LoadShipped("crane.lay");
  crt::srand(25);
  layout_->DealTiles(true);
  EXPECT_TRUE(BoardTesting::PlayToTheEnd(*layout_));
  EXPECT_TRUE(PresentTiles().empty());
}

}  // namespace
