/*
 * Checks how sprite descriptions are read from INI text and how the sprite cache shares them. The
 * SpriteDescTest cases parse text in memory and compare the resulting frames and active rectangle.
 * The SpriteCacheTest cases write real files and put a recording images manager under the cache,
 * so they can count and order its registrations and fetches. In the cache, a description is read
 * once, its image is registered with the manager, and a fetch then fills the image pointer, which
 * ends further registration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FxTestSupport.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/SpriteCache.h"
#include "fx/SpriteDesc.h"
#include "lib/IniFile.h"

namespace {

using Lumo::IntRect;
using Lumo::SpriteDesc;

// The IniFile_t is gone on return, so the tests see what ReadSection left in the description
// itself.
SpriteDesc Read(const std::string& text) {
  IniFile_t file;
  file.Parse(text.data(), text.size(), true);
  SpriteDesc sprite;
  sprite.ReadSection(file.Section("Main"));
  return sprite;
}

TEST(SpriteDescTest, RectanglesGridAndActiveRectangle) {
  struct Case {
    const char* name;
    const char* keys;
    // Expected order: the explicit rectangles first, then the cells made from the grid.
    std::vector<IntRect> frames;
    // Without an ActiveRect key the expected rectangle is frame 0, or an empty one when there are
    // no frames.
    IntRect active;
  };
  // A cell lies at the first rectangle's corner plus column x width and row x height. With
  // 4,2,10,6 and two columns, cell 1 starts at x = 4 + 10 = 14; cell 0 is the rectangle itself and
  // is not added twice. As two explicit rectangles precede it, that cell is frame 2, which
  // ActiveRect=2 picks. In the last case column 2 would start at 2000000000 + 2 x 100000000 =
  // 2200000000, above the int maximum of 2147483647, so two of the three columns remain in both
  // rows.
  const Case cases[] = {
      {"a 4 x 2 grid from one explicit rectangle: eight frames, row by row",
       "ColCount=4\r\nRowCount=2\r\nRects=0,0,32,32\r\n",
       {{0, 0, 32, 32},
        {32, 0, 32, 32},
        {64, 0, 32, 32},
        {96, 0, 32, 32},
        {0, 32, 32, 32},
        {32, 32, 32, 32},
        {64, 32, 32, 32},
        {96, 32, 32, 32}},
       {0, 0, 32, 32}},
      {"grid cells follow the explicit rectangles, starting at the first",
       "ColCount=2\r\nRowCount=1\r\nRects=4,2,10,6;50,50,1,1\r\nActiveRect=2\r\n",
       {{4, 2, 10, 6}, {50, 50, 1, 1}, {14, 2, 10, 6}},
       {14, 2, 10, 6}},
      {"a blank after \";\" and an empty piece are trimmed away",
       "Rects=0,0,8,8; 8,0,8,8;;\r\nActiveRect=1\r\n",
       {{0, 0, 8, 8}, {8, 0, 8, 8}},
       {8, 0, 8, 8}},
      {"ColCount 1 and RowCount 1 add no grid frame",
       "ColCount=1\r\nRowCount=1\r\nRects=1,2,3,4\r\n",
       {{1, 2, 3, 4}},
       {1, 2, 3, 4}},
      {"a grid without a first rectangle adds nothing", "ColCount=3\r\nRowCount=3\r\n", {}, {}},
      {"fields that do not scan keep the previous piece's, the first piece's start from zeros",
       "Rects=x;5,6;7\r\nActiveRect=2\r\n",
       {{0, 0, 0, 0}, {5, 6, 0, 0}, {7, 6, 0, 0}},
       {7, 6, 0, 0}},
      {"an active index beyond the frames leaves nothing active",
       "Rects=1,1,2,2\r\nActiveRect=1\r\n",
       {{1, 1, 2, 2}},
       {}},
      {"a negative active index leaves nothing active", "Rects=1,1,2,2\r\nActiveRect=-1\r\n", {{1, 1, 2, 2}}, {}},
      {"grid cells beyond the int range are not made",
       "ColCount=3\r\nRowCount=2\r\nRects=2000000000,0,100000000,1000000000\r\n",
       {{2000000000, 0, 100000000, 1000000000},
        {2100000000, 0, 100000000, 1000000000},
        {2000000000, 1000000000, 100000000, 1000000000},
        {2100000000, 1000000000, 100000000, 1000000000}},
       {2000000000, 0, 100000000, 1000000000}},
  };
  for (const Case& c : cases) {
    const SpriteDesc sprite = Read(std::string("[Main]\r\nImageFile=images/a.png\r\n") + c.keys);
    EXPECT_EQ(sprite.frames, c.frames) << c.name;
    EXPECT_EQ(sprite.activeRect, c.active) << c.name;
    EXPECT_EQ(sprite.ImageFile, "images/a.png");
  }
}

TEST(SpriteDescTest, AnAbsurdGridIsCut) {
  // The product of the two counts, 4 x 10^18, does not fit 32 bits, so the limit has to hold
  // without a 32-bit multiplication.
  const SpriteDesc sprite = Read("[Main]\r\nColCount=2000000000\r\nRowCount=2000000000\r\nRects=0,0,1,1\r\n");
  EXPECT_EQ(sprite.frames.size(), static_cast<size_t>(SpriteDesc::kMaxGridCells));
  // Cells are filled row by row and one row alone exceeds the limit, so the last cell is still in
  // row 0, at column 65535.
  EXPECT_EQ(sprite.frames.back(), IntRect(65535, 0, 1, 1));
}

TEST(SpriteDescTest, CopyFromSharesTheImageAndTakesFramesAndNameButNoFileNames) {
  Lumo::MemoryImage image;
  SpriteDesc source = Read("[Main]\r\nImageFile=i.png\r\nAlphaFile=a.png\r\nAttributes=nopal\r\nRects=1,2,3,4\r\n");
  // The pointer is borrowed: the image is a local declared before both descriptions, so it
  // outlives them.
  source.image = &image;
  source.name = "data/s.spr";
  SpriteDesc copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.image, &image);
  EXPECT_EQ(copy.frames, source.frames);
  EXPECT_EQ(copy.activeRect, IntRect(1, 2, 3, 4));
  EXPECT_EQ(copy.name, "data/s.spr");
  EXPECT_EQ(copy.ImageFile, "");
  EXPECT_EQ(copy.AlphaFile, "");
  EXPECT_EQ(copy.Attributes, "");
}

// Records what the sprite cache asks of the images manager.
class RecordingImagesManager : public Lumo::ImagesManager {
 public:
  using ImagesManager::ImagesManager;
  bool AddImageResource(const std::string& path, const std::string& alpha, const std::string& flags) override {
    // Noted before the base class runs, so a registration that fails is counted too; the call is
    // then forwarded and the cache gets the real result.
    registered.push_back(path + "|" + alpha + "|" + flags);
    return ImagesManager::AddImageResource(path, alpha, flags);
  }
  Lumo::MemoryImage* ImageById(const std::string& id) override {
    // A fetch that finds no picture is recorded as well.
    fetched.push_back(id);
    return ImagesManager::ImageById(id);
  }
  std::vector<std::string> registered;
  std::vector<std::string> fetched;
};

// Puts the recorder in place of the usual images manager before each test, while the tests go on
// passing images_ to the cache.
class SpriteCacheTest : public Lumo::Testing::FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    auto manager = std::make_unique<RecordingImagesManager>(host_.get());
    // The raw pointer must be taken before std::move empties the unique_ptr.
    recorder_ = manager.get();
    UseImagesManager(std::move(manager));
  }
  // Does not own the manager, which was handed over in SetUp.
  RecordingImagesManager* recorder_ = nullptr;
};

TEST_F(SpriteCacheTest, AFailedPathIsCachedNowhereAndReadAgain) {
  // The first flag asks for the image to be fetched, the second for it to be registered when the
  // file is first read.
  EXPECT_EQ(Lumo::GetCachedSprite("data/late.spr", images_.get(), true, true), nullptr);
  EXPECT_TRUE(recorder_->registered.empty());
  WriteText("data/late.spr", "[Main]\nImageFile=images/late.png\nRects=0,0,2,2\n");
  // The same path now succeeds, so the earlier failure was not remembered.
  SpriteDesc* sprite = Lumo::GetCachedSprite("data/late.spr", images_.get(), false, true);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "data/late.spr");
  EXPECT_EQ(sprite->frames.size(), 1u);
}

TEST_F(SpriteCacheTest, ASecondLookupSharesTheDescriptionWithoutReadingTheFileAgain) {
  WriteQuarters("images/q.png", 4, 4);
  WriteText("data/q.spr", "[Main]\nImageFile=images/q.png\nRects=0,0,2,2\n");
  SpriteDesc* first = Lumo::GetCachedSprite("data/q.spr", images_.get(), true, true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->image, nullptr);
  // Changed and then gone on disk: the cache does not look at the file again.
  WriteText("data/q.spr", "[Main]\nImageFile=images/other.png\nRects=0,0,1,1;1,1,1,1\n");
  std::filesystem::remove(folder_ / "data/q.spr");
  SpriteDesc* second = Lumo::GetCachedSprite("data/q.spr", images_.get(), true, true);
  // Callers get the same object, so a change made through one pointer shows through the other.
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->frames.size(), 1u);
  // The second lookup found the image already set and did not register it again.
  EXPECT_EQ(recorder_->registered.size(), 1u);
  // Keys are compared byte by byte.
  EXPECT_EQ(Lumo::GetCachedSprite("data/Q.spr", images_.get(), true, true), nullptr);
}

TEST_F(SpriteCacheTest, ADescriptionWithoutAnImageIsRegisteredAgainBeforeTheFetch) {
  WriteText("data/s.spr", "[Main]\nImageFile=images/s.png\nAlphaFile=images/s_a.png\nAttributes=nopal\n");
  // Not registered when not asked, then registered on every lookup while it has no image.
  SpriteDesc* sprite = Lumo::GetCachedSprite("data/s.spr", images_.get(), false, false);
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(recorder_->registered.empty());
  // A cached description that still lacks its image is registered even though the register flag is
  // false; that flag matters on the first read.
  Lumo::GetCachedSprite("data/s.spr", images_.get(), false, false);
  Lumo::GetCachedSprite("data/s.spr", images_.get(), true, false);
  // One entry comes from each of the last two lookups; the first lookup added none.
  EXPECT_EQ(recorder_->registered, std::vector<std::string>(2, "images/s.png|images/s_a.png|nopal"));
  EXPECT_EQ(recorder_->fetched, std::vector<std::string>{"images/s.png"});
  EXPECT_EQ(sprite->image, nullptr);  // no picture yet

  // The picture arrives: the next fetch finds it, and then nothing is registered again.
  WriteQuarters("images/s.png", 4, 4);
  WriteQuarters("images/s_a.png", 4, 4);
  // Registration comes before the fetch here too, which brings the counts to three and two.
  Lumo::GetCachedSprite("data/s.spr", images_.get(), true, true);
  ASSERT_NE(sprite->image, nullptr);
  Lumo::GetCachedSprite("data/s.spr", images_.get(), true, true);
  EXPECT_EQ(recorder_->registered.size(), 3u);
  EXPECT_EQ(recorder_->fetched.size(), 2u);
}

TEST_F(SpriteCacheTest, TheLoadingSweepFetchesEveryImageMissingInKeyOrder) {
  WriteQuarters("images/a.png", 2, 2);
  WriteQuarters("images/b.png", 2, 2);
  WriteText("data/b.spr", "[Main]\nImageFile=images/b.png\n");
  WriteText("data/a.spr", "[Main]\nImageFile=images/a.png\n");
  // Loaded as b, then a, without fetching, so the a, b order expected below comes from the keys
  // and not from the order of loading.
  SpriteDesc* b = Lumo::GetCachedSprite("data/b.spr", images_.get(), false, true);
  SpriteDesc* a = Lumo::GetCachedSprite("data/a.spr", images_.get(), false, true);
  Lumo::LoadAllCachedSpriteImages(images_.get());
  EXPECT_EQ(recorder_->fetched, (std::vector<std::string>{"images/a.png", "images/b.png"}));
  EXPECT_NE(a->image, nullptr);
  EXPECT_NE(b->image, nullptr);
  // Both images are set now, so a second sweep has nothing to fetch.
  Lumo::LoadAllCachedSpriteImages(images_.get());
  EXPECT_EQ(recorder_->fetched.size(), 2u);
}

}  // namespace
