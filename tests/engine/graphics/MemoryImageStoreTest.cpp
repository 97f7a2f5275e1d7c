/*
 * Follows a MemoryImage through the forms its picture can take: plain pixels, a palette with
 * indices, a premultiplied native copy in the display's format, and packed pixels. The tests move
 * an image from form to form and check which ones exist and whether the same picture comes back.
 * Reading through PixelsOf is itself a step, since it recreates the pixels and can end the palette
 * or packed form, so checks on the form come before it. FakeRegistry supplies the display that
 * discarding needs and records registrations.
 */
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
  // Tests choose the format on this display before an image makes its native copy.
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
  // One word past the 4 * 3 pixels, where an overrun by one pixel would show.
  EXPECT_EQ(pixels[12], MemoryImage::kGuardWord);
  EXPECT_TRUE(image.HasTransparency());
}

TEST(MemoryImageStoreTest, SizesTheEngineCannotAddressAreRefusedNotAllocatedShort) {
  auto image = FilledImage(2, 2, 0xFF123456);
  EXPECT_FALSE(image->MakeBlank(70000, 70000));  // 4.9 billion pixels
  EXPECT_FALSE(image->MakeBlank(-1, 5));
  const uint32_t pixel = 0;
  // 2^30 pixels of 4 bytes make a row of 2^32 bytes. Just one pixel stands behind the pointer, so
  // the refusal has to come before anything is read.
  EXPECT_FALSE(image->LoadPixels(&pixel, 1 << 30, 1, false));  // row pitch past an int
  // A refused size leaves the earlier picture and its dimensions as they were.
  EXPECT_EQ(image->PixelWidth(), 2);
  EXPECT_EQ(PixelsOf(*image), std::vector<uint32_t>(4, 0xFF123456));
  EXPECT_TRUE(MemoryImage::SizeFits(0, 0));
  EXPECT_TRUE(MemoryImage::SizeFits(1024, 768));
}

TEST(MemoryImageStoreTest, AlphaRunsCountToTheEndOfEachRunWithinRows) {
  // Each byte tells how many pixels, itself included, remain in its run. The fourth and fifth
  // pixels are both clear and form one run of 2 although their colours differ: the alpha decides.
  auto oneRow = ImageOf(6, 1, {0xFF000000, 0xFF000000, 0xFF000000, 0x00000000, 0x00FFFFFF, 0x80000000});
  const uint8_t* runs = oneRow->BuildAlphaRuns();
  EXPECT_EQ(std::vector<uint8_t>(runs, runs + 6), (std::vector<uint8_t>{3, 2, 1, 2, 1, 1}));

  auto wide = FilledImage(300, 2, 0xFFFFFFFF);
  const uint8_t* wideRuns = wide->BuildAlphaRuns();
  for (int row = 0; row < 2; ++row) {
    const uint8_t* bytes = wideRuns + row * 300;
    // A byte holds at most 255. Pixel 45 has exactly 300 - 45 = 255 left and pixel 46 has 254, so
    // the first 46 bytes are at the limit and the rest count down. The second row starts afresh,
    // as runs do not cross rows.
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
  // The first two pixels are black once premultiplied, the last two are lit, if only by a red of
  // 1. That makes two runs of 2.
  const uint8_t* runs = image->BuildAdditiveRuns(display);
  EXPECT_EQ(std::vector<uint8_t>(runs, runs + 4), (std::vector<uint8_t>{2, 1, 2, 1}));
}

TEST(MemoryImageStoreTest, PaletteHoldsUpTo256ColoursInOrderOfFirstAppearance) {
  // Sorted by value, b would come first; the table below must begin with c, which the picture
  // meets first.
  const uint32_t c = 0xFF0000FF, a = 0xFF00FF00, b = 0x80FF0000;
  auto small = ImageOf(4, 1, {c, a, c, b});
  ASSERT_TRUE(small->ReduceToPalette());
  EXPECT_FALSE(small->HasPixels());
  EXPECT_EQ(std::vector<uint32_t>(small->ColourTable(), small->ColourTable() + 3), (std::vector<uint32_t>{c, a, b}));
  EXPECT_EQ(std::vector<uint8_t>(small->ColourIndices(), small->ColourIndices() + 4),
            (std::vector<uint8_t>{0, 1, 0, 2}));
  // Reading the pixels rebuilds them from the table and ends the palette form, as the next check
  // shows.
  EXPECT_EQ(PixelsOf(*small), (std::vector<uint32_t>{c, a, c, b}));
  EXPECT_FALSE(small->IsPalettized());
  // Runs of one colour, and a colour met again after others.
  auto runs = ImageOf(8, 1, {a, a, a, b, b, a, c, c});
  ASSERT_TRUE(runs->ReduceToPalette());
  EXPECT_EQ(std::vector<uint32_t>(runs->ColourTable(), runs->ColourTable() + 3), (std::vector<uint32_t>{a, b, c}));
  EXPECT_EQ(std::vector<uint8_t>(runs->ColourIndices(), runs->ColourIndices() + 8),
            (std::vector<uint8_t>{0, 0, 0, 1, 1, 0, 2, 2}));

  // These are 257 different opaque colours, from 0xFF000000 to 0xFF000100. The first 256 fill the
  // range of a one-byte index; one more makes the reduction fail, which must leave the pixels
  // alone and withdraw the wish for a palette.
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
  // One clear and one half-clear pixel would turn on both flags if the rescan looked at them.
  image->AccessPixels()[0] = 0x00000000;
  image->AccessPixels()[1] = 0x80000000;
  image->MarkPixelsChanged();
  image->RescanAlpha();
  EXPECT_FALSE(image->HasTransparency());
  EXPECT_FALSE(image->HasAlpha());

  // The two flags differ: a half-clear pixel counts as alpha, while transparency needs a fully
  // clear one.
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
  // Building the runs is no change to the picture. Zeroing is one, so the count goes up by exactly
  // 1 and the runs built here go stale.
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
  // Under 5-6-5, 0xFF123456 keeps the top 5, 6 and 5 bits: 0x12 becomes 0x10, 0x34 stays and 0x56
  // becomes 0x50. The alpha survives although the format has no bits for it. A clear pixel loses
  // its colour on both displays, since premultiplying makes it 0.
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
    // The pixels are gone at this point, so this read has to rebuild them from the native copy.
    EXPECT_EQ(PixelsOf(image), c.expected);
    EXPECT_TRUE(image.HasNativeCopy());  // kept beside the recreated pixels
  }
}

TEST(MemoryImageStoreTest, ImagesRegisterForTheirWholeLife) {
  FakeRegistry registry;
  {
    MemoryImage image(&registry);
    EXPECT_EQ(registry.images, std::set<MemoryImage*>{&image});
    // A copy registers under its own address, and both leave the registry when the block ends. The
    // registry is declared outside the block so that it outlives them.
    const MemoryImage copy(image);
    EXPECT_EQ(registry.images.size(), 2u);
    image.DropAllCaches();
    EXPECT_EQ(registry.texturesReleased, 1);
  }
  EXPECT_TRUE(registry.images.empty());

  MemoryImage standalone;  // made without a registry: the image stands alone
  EXPECT_EQ(standalone.Registry(), nullptr);
}

TEST(MemoryImageStoreTest, WithoutADisplayDiscardingKeepsThePixels) {
  auto image = FilledImage(2, 1, 0xFF445566);
  // With no display format to convert to, the pixels are the only form of the picture. The wish to
  // purge is noted, but dropping them would lose it.
  image->DiscardPixels();
  EXPECT_TRUE(image->PurgeWanted());
  EXPECT_TRUE(image->HasPixels());
}

TEST(MemoryImageStoreTest, CopiesCarryPixelsPaletteAndFlags) {
  auto original = ImageOf(2, 1, {0xFF000001, 0x00000002});
  original->MarkVolatile(true);
  // The second argument is the number of columns.
  original->SetCells(1, 2);
  MemoryImage copy(*original);
  EXPECT_EQ(PixelsOf(copy), PixelsOf(*original));
  EXPECT_TRUE(copy.IsVolatile());
  EXPECT_TRUE(copy.HasTransparency());
  EXPECT_EQ(copy.Columns(), 2);

  ASSERT_TRUE(original->ReduceToPalette());
  // Copying a palettized image takes over the table and indices and does not expand them, so the
  // copy has no pixels until they are read.
  MemoryImage paletteCopy(*original);
  EXPECT_TRUE(paletteCopy.IsPalettized());
  EXPECT_FALSE(paletteCopy.HasPixels());
  EXPECT_EQ(PixelsOf(paletteCopy), (std::vector<uint32_t>{0xFF000001, 0x00000002}));
}

// A picture whose pixels nobody reads is packed, and comes back exactly: the colours of its
// clear pixels and the low bits of its half-clear ones, which the display copy cannot give
// back, included.
TEST(MemoryImageStoreTest, IdlePixelsArePackedAndComeBackExactly) {
  std::vector<uint32_t> picture(64 * 48);
  // The odd multiplier spreads the values widely, and the set bit keeps the alpha at 1 or more.
  // The clear pixel is then written on purpose: its colour is something a premultiplied copy would
  // lose.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i * 2654435761u) | 0x01000000u;
  picture[0] = 0x00ABCDEF;
  picture[1] = 0x7F010203;
  auto image = ImageOf(64, 48, picture);
  NativeDisplay display;
  display.SetFormat(PixelFormat::Argb8888());
  // Takes the start and the end from two calls, which relies on the second call returning the same
  // kept buffer.
  const std::vector<uint32_t> native(image->BuildNativePixels(display), image->BuildNativePixels(display) + 64 * 48);

  // Each call is one look at the image. This one finds that the pixels were read since the last,
  // so it frees nothing; the next finds them idle, packs them and reports the 12288 bytes of plain
  // pixels.
  EXPECT_EQ(image->ReleaseIdleMemory(10), 0u) << "building the display copy read the pixels";
  EXPECT_TRUE(image->HasPixels());
  EXPECT_EQ(image->ReleaseIdleMemory(10), 64u * 48u * 4u);
  EXPECT_FALSE(image->HasPixels());
  EXPECT_TRUE(image->HasPackedPixels());
  ASSERT_TRUE(image->HasNativeCopy()) << "the display copy stays while the picture may be drawn";
  EXPECT_EQ(std::vector<uint32_t>(image->BuildNativePixels(display), image->BuildNativePixels(display) + 64 * 48),
            native);

  // Handing out writable pixels unpacks them, restores the guard word behind them and gives up the
  // packed form, which a write would make out of date.
  const uint32_t* back = image->AccessPixels();
  EXPECT_EQ(std::vector<uint32_t>(back, back + picture.size()), picture);
  EXPECT_EQ(back[picture.size()], MemoryImage::kGuardWord);
  EXPECT_FALSE(image->HasPackedPixels()) << "the pixels are the picture again, free to change";
}

// A picture drawn since the last look keeps its display copy and run masks; one not drawn in
// that many looks in a row (its screen left) keeps only its packed pixels, and is drawn again
// from them as before.
TEST(MemoryImageStoreTest, APictureNotDrawnForSomeLooksKeepsOnlyItsPackedPixels) {
  auto image = ImageOf(2, 2, {0xFF102030, 0x80405060, 0x00000000, 0xFFFFFFFF});
  NativeDisplay display;
  display.SetFormat(PixelFormat::Argb8888());
  const std::vector<uint32_t> native(image->BuildNativePixels(display), image->BuildNativePixels(display) + 4);
  image->BuildAlphaRuns();
  // The limit is 2 looks without a draw. Five looks go well past it, but a draw before each one
  // starts the count again. The pixels are still packed, because drawing from the native copy does
  // not read them.
  for (int look = 0; look < 5; ++look) {
    image->MarkDrawn();
    image->ReleaseIdleMemory(2);
  }
  EXPECT_TRUE(image->HasNativeCopy());
  EXPECT_TRUE(image->HasAlphaRuns());
  EXPECT_TRUE(image->HasPackedPixels());

  image->ReleaseIdleMemory(2);
  EXPECT_TRUE(image->HasNativeCopy()) << "one look without a draw";
  // The second look in a row without a draw reaches the limit, so the native copy and the runs go
  // too.
  EXPECT_GT(image->ReleaseIdleMemory(2), 0u);
  EXPECT_FALSE(image->HasNativeCopy());
  EXPECT_FALSE(image->HasAlphaRuns());
  EXPECT_TRUE(image->HasPackedPixels());
  // The native copy is built anew from the packed pixels and must match the first one.
  EXPECT_EQ(std::vector<uint32_t>(image->BuildNativePixels(display), image->BuildNativePixels(display) + 4), native);
}

// What must stay as it is: a volatile picture, one whose only form is its display copy, and a
// picture changed after it was packed, which never comes back as it was.
TEST(MemoryImageStoreTest, PackingLeavesVolatileAndPurgedPicturesAndFollowsChanges) {
  auto changing = FilledImage(3, 1, 0xFF010101);
  changing->MarkVolatile(true);
  // A limit of 0 is the strictest there is, and the second look would find the pixels unread.
  // Being volatile is what keeps them.
  changing->ReleaseIdleMemory(0);
  changing->ReleaseIdleMemory(0);
  EXPECT_TRUE(changing->HasPixels());

  FakeRegistry registry;
  registry.display.SetFormat(PixelFormat::Argb8888());
  MemoryImage purged(&registry);
  const uint32_t opaque[] = {0xFF123456, 0xFF654321};
  ASSERT_TRUE(purged.LoadPixels(opaque, 2, 1, true));
  purged.DiscardPixels();
  ASSERT_FALSE(purged.HasPixels());
  // Neither pixels nor a packed form exist here, so freeing the native copy, even at a limit of 0,
  // would lose the picture.
  EXPECT_EQ(purged.ReleaseIdleMemory(0), 0u);
  EXPECT_TRUE(purged.HasNativeCopy()) << "the display copy alone holds the picture";
  EXPECT_EQ(PixelsOf(purged), (std::vector<uint32_t>{0xFF123456, 0xFF654321}));

  auto image = FilledImage(2, 1, 0xFF0000FF);
  image->ReleaseIdleMemory(10);
  ASSERT_TRUE(image->HasPackedPixels());
  // The write goes to pixels unpacked by this access. The first look below sees that access and
  // the second packs again, now with the green pixel.
  image->AccessPixels()[0] = 0xFF00FF00;
  image->MarkPixelsChanged();
  image->ReleaseIdleMemory(10);
  image->ReleaseIdleMemory(10);
  ASSERT_TRUE(image->HasPackedPixels());
  // Made while the original is packed, so the copy has to carry the picture over from that form.
  const MemoryImage copy(*image);
  EXPECT_EQ(PixelsOf(*image), (std::vector<uint32_t>{0xFF00FF00, 0xFF0000FF}));
  EXPECT_EQ(PixelsOf(const_cast<MemoryImage&>(copy)), (std::vector<uint32_t>{0xFF00FF00, 0xFF0000FF}));

  auto blanked = FilledImage(2, 1, 0xFF0000FF);
  blanked->ReleaseIdleMemory(10);
  // Blanking must also discard the packed form, or the next read would bring the blue pixels back.
  ASSERT_TRUE(blanked->MakeBlank(2, 1));
  EXPECT_EQ(PixelsOf(*blanked), (std::vector<uint32_t>{0, 0}));
}

}  // namespace
}  // namespace Lumo
