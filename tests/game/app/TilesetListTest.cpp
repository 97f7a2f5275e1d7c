/*
 * Builds a list of tilesets from small text files and checks its entries, its lookups and the
 * loading of its pictures. Load reads the list and the tileset files but decodes nothing;
 * SelectAndLoadImages sets the current tileset and then loads the pictures of all tilesets. The
 * application of the fixture records each file it is asked to decode, which lets the tests check
 * the order and number of loads.
 */
#include <gtest/gtest.h>

#include "GameDataTestSupport.h"
#include "game/app/TilesetList.h"

namespace {

class TilesetListTest : public GameDataTest {
 protected:
  void SetUp() override {
    // The base is set up first, since the lines below use its file helpers and its context;
    // TearDown goes the other way round.
    GameDataTest::SetUp();
    WriteText("tilesets/first.txt",
              "[Tile01]\ngroup=1\ntype=0\nsprite=tiles/a1.png\neffect=tiles/a1glow.png\nEffectType=2\n"
              "[Tile00]\nsprite=tiles/a0.png\n");
    WriteText("tilesets/second.txt", "[Tile00]\ngroup=2\ntype=6\nsprite=tiles/broken.png\n");
    // Key 2 is missing; key 3 lies past the number of keys.
    WriteText("tilesets/tilesets.set",
              "[Tilesets]\n0=tilesets/first.txt\n1=tilesets/second.txt\n3=tilesets/first.txt\n");
    tilesets_ = std::make_unique<TilesetList>(*context_);
    tilesets_->Load("tilesets/tilesets.set");
  }
  void TearDown() override {
    tilesets_.reset();  // the pictures go before the application
    GameDataTest::TearDown();
  }

  std::unique_ptr<TilesetList> tilesets_;
};

TEST_F(TilesetListTest, ListKeysAreReadByNumberUpToTheirCount) {
  // Three keys make three tilesets, read as keys 0, 1 and 2. The gap at 2 becomes an empty
  // tileset, so later indexes would not shift, and key 3 is never asked for.
  ASSERT_EQ(tilesets_->Count(), 3);
  EXPECT_EQ(tilesets_->TilesetAt(0)->EntryCount(), 2);
  EXPECT_EQ(tilesets_->TilesetAt(1)->EntryCount(), 1);
  EXPECT_EQ(tilesets_->TilesetAt(2)->EntryCount(), 0);  // the missing key 2
  EXPECT_EQ(tilesets_->Last(), tilesets_->TilesetAt(2));

  const Tileset& first = *tilesets_->TilesetAt(0);
  const TilesetEntry& tile0 = *first.EntryAt(0);  // sections in name order
  EXPECT_EQ(tile0.spriteFile, "tiles/a0.png");
  EXPECT_EQ(tile0.group, 0);
  EXPECT_EQ(tile0.type, 0);
  EXPECT_EQ(tile0.effectFile, "");
  EXPECT_EQ(tile0.effectType, -1);
  const TilesetEntry& tile1 = *first.EntryAt(1);
  EXPECT_EQ(tile1.group, 1);
  EXPECT_EQ(tile1.effectFile, "tiles/a1glow.png");
  EXPECT_EQ(tile1.effectType, 2);
  EXPECT_EQ(tilesets_->TilesetAt(1)->EntryAt(0)->type, 6);
}

TEST_F(TilesetListTest, SelectingATilesetLoadsThePicturesOfEveryTileset) {
  tilesets_->SelectAndLoadImages(1);
  EXPECT_EQ(tilesets_->CurrentIndex(), 1);
  EXPECT_EQ(tilesets_->Current(), tilesets_->TilesetAt(1));
  // Files are decoded tileset by tileset, entry by entry, the sprite before its effect. The broken
  // picture appears here because the attempt is recorded even when it fails.
  EXPECT_EQ(app_->decodedFiles,
            (std::vector<std::string>{"tiles/a0.png", "tiles/a1.png", "tiles/a1glow.png", "tiles/broken.png"}));

  const Tileset& first = *tilesets_->TilesetAt(0);
  ASSERT_NE(first.EntryAt(0)->spriteImage, nullptr);
  EXPECT_EQ(first.EntryAt(0)->effectImage, nullptr);  // no effect named
  EXPECT_NE(first.EntryAt(1)->effectImage, nullptr);
  EXPECT_EQ(tilesets_->TilesetAt(1)->EntryAt(0)->spriteImage, nullptr);  // could not be decoded

  // Selecting again loads them afresh.
  const Lumo::DDImage* before = first.EntryAt(0)->spriteImage.get();
  tilesets_->SelectAndLoadImages(0);
  // All four files are asked for again, the broken one included: 4 + 4 = 8.
  EXPECT_EQ(app_->decodedFiles.size(), 8u);
  EXPECT_NE(first.EntryAt(0)->spriteImage.get(), nullptr);
  // The old pointer is only compared and must not be followed, as its picture may be gone by now.
  EXPECT_NE(first.EntryAt(0)->spriteImage.get(), before);
}

TEST_F(TilesetListTest, LookupsOutsideTheListsFindNothing) {
  const Tileset& first = *tilesets_->TilesetAt(0);
  // Kinds count from 1 and entries from 0, so kind 1 is entry 0. Kind 0 is no tile, and with two
  // entries kind 3 is already past the end.
  EXPECT_EQ(first.EntryForKind(1), first.EntryAt(0));
  EXPECT_EQ(first.EntryForKind(2), first.EntryAt(1));
  for (const int kind : {0, 3, 50, -4}) EXPECT_EQ(first.EntryForKind(kind), nullptr) << kind;
  EXPECT_EQ(first.EntryAt(2), nullptr);
  EXPECT_EQ(first.EntryAt(-1), nullptr);

  // An index outside the list is not refused; it leaves no current tileset, so callers must expect
  // null from Current.
  tilesets_->SelectAndLoadImages(7);
  EXPECT_EQ(tilesets_->Current(), nullptr);
  EXPECT_EQ(tilesets_->TilesetAt(-1), nullptr);

  TilesetList empty(*context_);
  empty.Load("no-such-list.set");
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.Current(), nullptr);
  EXPECT_EQ(empty.Last(), nullptr);
}

}  // namespace
