#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/graphics/ImageRegistry.h"
#include "engine/graphics/NativeDisplay.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Testing::FilledImage;
using Testing::ImageOf;
using Testing::PixelsOf;

// The application's side as images see it: a set of registered images and a display.
class FakeRegistry : public ImageRegistry {
 public:
  void RegisterMemoryImage(MemoryImage& image) override { images.insert(&image); }
  void UnregisterMemoryImage(MemoryImage& image) override { images.erase(&image); }
  void ReleaseImageTexture(MemoryImage&) override { ++texturesReleased; }
  void NoteSharedImageUnused() override {}
  bool HardwareRenderingActive() const override { return false; }
  const NativeDisplay* Display() const override { return &display; }
  bool ReadTexturesBack(MemoryImage&, uint32_t*) override { return false; }

  std::set<MemoryImage*> images;
  int texturesReleased = 0;
  NativeDisplay display;
};

TEST(MemoryImageStoreTest, BlankImageHasZeroPixelsAndTheGuardWord) {
  MemoryImage image(nullptr);
  ASSERT_TRUE(image.MakeBlank(4, 3));
  const uint32_t* pixels = image.AccessPixels();
  EXPECT_TRUE(std::all_of(pixels, pixels + 12, [](uint32_t p) { return p == 0; }));
  EXPECT_EQ(pixels[12], MemoryImage::kGuardWord);
  EXPECT_TRUE(image.HasTransparency());
}

TEST(MemoryImageStoreTest, SizesTheEngineCannotAddressAreRefusedNotAllocatedShort) {
  auto image = FilledImage(2, 2, 0xFF123456);
  EXPECT_FALSE(image->MakeBlank(70000, 70000));  // 4.9 billion pixels
  EXPECT_FALSE(image->MakeBlank(-1, 5));
  const uint32_t pixel = 0;
  EXPECT_FALSE(image->LoadPixels(&pixel, 1 << 30, 1, false));  // row pitch past an int
  EXPECT_EQ(image->PixelWidth(), 2);
  EXPECT_EQ(PixelsOf(*image), std::vector<uint32_t>(4, 0xFF123456));
  EXPECT_TRUE(MemoryImage::SizeFits(0, 0));
  EXPECT_TRUE(MemoryImage::SizeFits(1024, 768));
}

TEST(MemoryImageStoreTest, AlphaRunsCountToTheEndOfEachRunWithinRows) {
  auto oneRow = ImageOf(6, 1, {0xFF000000, 0xFF000000, 0xFF000000, 0x00000000, 0x00FFFFFF, 0x80000000});
  const uint8_t* runs = oneRow->BuildAlphaRuns();
  EXPECT_EQ(std::vector<uint8_t>(runs, runs + 6), (std::vector<uint8_t>{3, 2, 1, 2, 1, 1}));

  auto wide = FilledImage(300, 2, 0xFFFFFFFF);
  const uint8_t* wideRuns = wide->BuildAlphaRuns();
  for (int row = 0; row < 2; ++row) {
    const uint8_t* bytes = wideRuns + row * 300;
    EXPECT_TRUE(std::all_of(bytes, bytes + 46, [](uint8_t b) { return b == 255; }));
    for (int i = 46; i < 300; ++i) ASSERT_EQ(bytes[i], 300 - i) << i;
  }
  auto column = FilledImage(1, 4, 0x80FFFFFF);
  const uint8_t* columnRuns = column->BuildAlphaRuns();
  EXPECT_EQ(std::vector<uint8_t>(columnRuns, columnRuns + 4), std::vector<uint8_t>(4, 1));
}

TEST(MemoryImageStoreTest, AdditiveRunsSplitBlackFromLitNativePixels) {
  NativeDisplay display;
  display.SetFormat(PixelFormat::Argb8888());
  // Premultiplied: a clear white pixel counts as black.
  auto image = ImageOf(4, 1, {0xFF000000, 0x00FFFFFF, 0xFF010000, 0x80FFFFFF});
  const uint8_t* runs = image->BuildAdditiveRuns(display);
  EXPECT_EQ(std::vector<uint8_t>(runs, runs + 4), (std::vector<uint8_t>{2, 1, 2, 1}));
}

TEST(MemoryImageStoreTest, PaletteHoldsUpTo256ColoursInOrderOfFirstAppearance) {
  const uint32_t c = 0xFF0000FF, a = 0xFF00FF00, b = 0x80FF0000;
  auto small = ImageOf(4, 1, {c, a, c, b});
  ASSERT_TRUE(small->ReduceToPalette());
  EXPECT_FALSE(small->HasPixels());
  EXPECT_EQ(std::vector<uint32_t>(small->ColourTable(), small->ColourTable() + 3), (std::vector<uint32_t>{c, a, b}));
  EXPECT_EQ(std::vector<uint8_t>(small->ColourIndices(), small->ColourIndices() + 4),
            (std::vector<uint8_t>{0, 1, 0, 2}));
  EXPECT_EQ(PixelsOf(*small), (std::vector<uint32_t>{c, a, c, b}));
  EXPECT_FALSE(small->IsPalettized());

  std::vector<uint32_t> colours(257);
  std::iota(colours.begin(), colours.end(), 0xFF000000u);
  auto exactly256 = ImageOf(256, 1, std::vector<uint32_t>(colours.begin(), colours.end() - 1));
  EXPECT_TRUE(exactly256->ReduceToPalette());
  EXPECT_TRUE(exactly256->PaletteWanted());
  auto tooMany = ImageOf(257, 1, colours);
  EXPECT_FALSE(tooMany->ReduceToPalette());
  EXPECT_FALSE(tooMany->PaletteWanted());
  EXPECT_TRUE(tooMany->HasPixels());
  EXPECT_EQ(PixelsOf(*tooMany), colours);
}

TEST(MemoryImageStoreTest, PaletteRescanSeesOnlyThePicturesOwnAlpha) {
  // Unused table entries must not make an opaque two-colour picture look transparent.
  auto image = ImageOf(2, 1, {0xFF102030, 0xFF405060});
  ASSERT_TRUE(image->ReduceToPalette());
  image->MarkPixelsChanged();
  image->RescanAlpha();
  EXPECT_FALSE(image->HasTransparency());
  EXPECT_FALSE(image->HasAlpha());
}

TEST(MemoryImageStoreTest, LockedAlphaModeIsNeverRescanned) {
  auto image = FilledImage(2, 2, 0xFFFFFFFF);
  image->ForceAlphaMode(false, false);
  image->AccessPixels()[0] = 0x00000000;
  image->AccessPixels()[1] = 0x80000000;
  image->MarkPixelsChanged();
  image->RescanAlpha();
  EXPECT_FALSE(image->HasTransparency());
  EXPECT_FALSE(image->HasAlpha());

  auto unlocked = ImageOf(2, 1, {0xFFFFFFFF, 0x80FFFFFF});
  EXPECT_TRUE(unlocked->HasAlpha());
  EXPECT_FALSE(unlocked->HasTransparency());
}

TEST(MemoryImageStoreTest, LoadAndBlankReplaceAPaletteForm) {
  auto image = ImageOf(2, 1, {0xFF000001, 0xFF000002});
  ASSERT_TRUE(image->ReduceToPalette());
  const std::vector<uint32_t> fresh = {0xFF0000AA, 0xFF0000BB};
  image->LoadPixels(fresh.data(), 2, 1, true);
  EXPECT_FALSE(image->IsPalettized());
  EXPECT_EQ(PixelsOf(*image), fresh);

  ASSERT_TRUE(image->ReduceToPalette());
  ASSERT_TRUE(image->MakeBlank(3, 2));
  EXPECT_FALSE(image->IsPalettized());
  EXPECT_EQ(PixelsOf(*image), std::vector<uint32_t>(6, 0));
}

TEST(MemoryImageStoreTest, ChangesDropDerivedCaches) {
  auto image = FilledImage(3, 1, 0xFF808080);
  const int before = image->ChangeCount();
  image->BuildAlphaRuns();
  image->ZeroPixels();
  EXPECT_EQ(image->ChangeCount(), before + 1);
  EXPECT_EQ(image->BuildAlphaRuns()[0], 3);  // rebuilt from the new, clear pixels
  image->RescanAlpha();
  EXPECT_TRUE(image->HasTransparency());
}

// Discarding on the 2-D path keeps the premultiplied native copy in the display's format;
// the pixels come back from it with the premultiplication undone and the low bits 0.
TEST(MemoryImageStoreTest, NativeRoundTripThrough565And32BitDisplays) {
  FakeRegistry registry;
  struct Case {
    const char* name;
    PixelFormat format;
    std::vector<uint32_t> expected;
  };
  const std::vector<uint32_t> pixels = {0xFFFFFFFF, 0xFF123456, 0x80FF8040, 0x00FFFFFF, 0x01FFFFFF};
  const Case cases[] = {
      {"32-bit", PixelFormat::Argb8888(), {0xFFFFFFFF, 0xFF123456, 0x80FE7F3F, 0x00000000, 0x01808080}},
      {"5-6-5", PixelFormat::Rgb565(), {0xFFF8FCF8, 0xFF103450, 0x80F87C38, 0x00000000, 0x01000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry.display.SetFormat(c.format);
    MemoryImage image(&registry);
    image.LoadPixels(pixels.data(), 5, 1, true);
    image.DiscardPixels();
    EXPECT_TRUE(image.PurgeWanted());
    EXPECT_FALSE(image.HasPixels());
    EXPECT_TRUE(image.HasNativeCopy());
    EXPECT_EQ(PixelsOf(image), c.expected);
    EXPECT_TRUE(image.HasNativeCopy());  // kept beside the recreated pixels
  }
}

TEST(MemoryImageStoreTest, ImagesRegisterForTheirWholeLife) {
  FakeRegistry registry;
  ImageRegistry* previous = InstallImageRegistry(&registry);
  {
    MemoryImage image;
    EXPECT_EQ(registry.images, std::set<MemoryImage*>{&image});
    const MemoryImage copy(image);
    EXPECT_EQ(registry.images.size(), 2u);
    image.DropAllCaches();
    EXPECT_EQ(registry.texturesReleased, 1);
  }
  EXPECT_TRUE(registry.images.empty());
  InstallImageRegistry(previous);

  MemoryImage standalone;  // nothing installed: the image stands alone
  EXPECT_EQ(standalone.Registry(), previous);
}

TEST(MemoryImageStoreTest, WithoutADisplayDiscardingKeepsThePixels) {
  auto image = FilledImage(2, 1, 0xFF445566);
  image->DiscardPixels();
  EXPECT_TRUE(image->PurgeWanted());
  EXPECT_TRUE(image->HasPixels());
}

TEST(MemoryImageStoreTest, CopiesCarryPixelsPaletteAndFlags) {
  auto original = ImageOf(2, 1, {0xFF000001, 0x00000002});
  original->MarkVolatile(true);
  original->SetCells(1, 2);
  const MemoryImage copy(*original);
  EXPECT_EQ(PixelsOf(const_cast<MemoryImage&>(copy)), PixelsOf(*original));
  EXPECT_TRUE(copy.IsVolatile());
  EXPECT_TRUE(copy.HasTransparency());
  EXPECT_EQ(copy.Columns(), 2);

  ASSERT_TRUE(original->ReduceToPalette());
  MemoryImage paletteCopy(*original);
  EXPECT_TRUE(paletteCopy.IsPalettized());
  EXPECT_FALSE(paletteCopy.HasPixels());
  EXPECT_EQ(PixelsOf(paletteCopy), (std::vector<uint32_t>{0xFF000001, 0x00000002}));
}

}  // namespace
}  // namespace Lumo
