// The surface image's store: building the surface (and its colour key), reading it back,
// locking, and the caches that keep or release it.
#include <gtest/gtest.h>

#include "SurfaceLayouts.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Testing::PerLayout;
using Testing::SurfaceTest;

class DDImageStoreTest : public SurfaceTest {};

TEST_P(DDImageStoreTest, OpaquePixelsKeepTheirTopBitsAndComeBackOpaque) {
  auto surfaceImage = Image(2, 1, {0xFFFF0000, 0xFF123456});
  ASSERT_TRUE(surfaceImage->BuildSurface());
  EXPECT_EQ(SurfaceAt(*surfaceImage, 0, 0), Expected(PerLayout{0xFF0000, 0xF800, 0x7C00, 0x001F}));
  surfaceImage->DropSoftwareCopies();
  ASSERT_FALSE(surfaceImage->HasPixels());
  const uint32_t* back = surfaceImage->AccessPixels();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back[0], Is32() ? 0xFFFF0000u : 0xFFF80000u);
  EXPECT_EQ(back[1], Format().FromSurface(ToSurface(0xFF123456)));
  EXPECT_EQ(back[2], MemoryImage::kGuardWord);
  EXPECT_TRUE(surfaceImage->HasSurface()) << "the read-back keeps the surface";
}

TEST_P(DDImageStoreTest, TransparentPixelsBecomeTheKeyAndComeBackTransparent) {
  auto sprite = Image(3, 1, {0x00000000, 0xFF808080, 0x00FFFFFF});
  ASSERT_TRUE(sprite->BuildSurface());
  ASSERT_TRUE(sprite->Surface()->ColourKey().has_value());
  EXPECT_EQ(*sprite->Surface()->ColourKey(), 0u) << "the first transparent pixel's colour";
  EXPECT_EQ(SurfaceAt(*sprite, 2, 0), 0u);

  // What the application does around a display re-open: the surface stands in for the
  // pixels, is dropped before the open and rebuilt after it.
  sprite->DiscardPixels();
  ASSERT_FALSE(sprite->HasPixels());
  sprite->DropAllCaches();
  ASSERT_FALSE(sprite->HasSurface());
  EXPECT_EQ(Testing::RowOf(*sprite, 0),
            (std::vector<uint32_t>{0x00000000, Format().FromSurface(ToSurface(0xFF808080)), 0x00000000}));
  sprite->ApplyDeferredModes();
  ASSERT_TRUE(sprite->HasSurface());
  EXPECT_TRUE(sprite->Surface()->ColourKey().has_value());

  auto frame = Filled(3, 1, 0xFF0000FF);
  frame->BlitImage(*sprite, 0, 0, {0, 0, 3, 1}, kOpaqueWhite, kBlendNormal);
  EXPECT_EQ(SurfaceRow(*frame, 0),
            (std::vector<uint32_t>{ToSurface(0xFF0000FF), ToSurface(0xFF808080), ToSurface(0xFF0000FF)}));
}

TEST_P(DDImageStoreTest, AKeyThatAVisiblePixelUsesMovesToAFreeValue) {
  // Opaque black takes the obvious key 0.
  auto sprite = Image(3, 1, {0x00000000, 0xFF000000, 0x00000000});
  ASSERT_TRUE(sprite->BuildSurface());
  // 16 bits: the highest table word with a free colour; 32 bits: the lowest free colour.
  const uint32_t key = Expected(PerLayout{1, 0xFFE0, 0x7FE0, 0xFFE0});
  EXPECT_EQ(sprite->Surface()->ColourKey().value_or(0xDEAD), key);
  EXPECT_EQ(SurfaceAt(*sprite, 0, 0), key);
  EXPECT_EQ(SurfaceAt(*sprite, 1, 0), 0u);
  EXPECT_EQ(Testing::RowOf(*sprite, 0)[1], 0xFF000000u) << "opaque black stays visible";
}

TEST_P(DDImageStoreTest, PartialAlphaNeverGetsASurface) {
  auto image = Image(2, 1, {0x80FF0000, 0xFF000000});
  EXPECT_FALSE(image->BuildSurface());
  EXPECT_FALSE(image->LockPixels());
  EXPECT_EQ(image->GetSurface(), nullptr);
}

TEST_P(DDImageStoreTest, NestedLocksLockTheSurfaceOnce) {
  auto image = Filled(2, 2, 0xFF102030);
  ASSERT_TRUE(image->LockPixels());
  ASSERT_TRUE(image->LockPixels());
  EXPECT_TRUE(image->Surface()->IsLocked());
  EXPECT_EQ(image->LockCount(), 2);
  EXPECT_TRUE(image->UnlockPixels());
  EXPECT_TRUE(image->Surface()->IsLocked());
  EXPECT_TRUE(image->UnlockPixels());
  EXPECT_FALSE(image->Surface()->IsLocked());
  EXPECT_FALSE(image->UnlockPixels()) << "an unmatched unlock is refused";
}

TEST_P(DDImageStoreTest, PixelChangesReleaseTheSurfaceAndMakeBlankKeepsTheAlphaFlags) {
  auto image = Image(2, 1, {0x00000000, 0xFF00FF00});
  ASSERT_TRUE(image->BuildSurface());
  image->AccessPixels()[1] = 0xFF0000FF;
  image->MarkPixelsChanged();
  EXPECT_FALSE(image->HasSurface());
  ASSERT_TRUE(image->BuildSurface());
  EXPECT_EQ(SurfaceAt(*image, 1, 0), ToSurface(0xFF0000FF));

  ASSERT_TRUE(image->MakeBlank(8, 8));
  EXPECT_FALSE(image->HasSurface());
  EXPECT_TRUE(image->HasTransparency());
  EXPECT_FALSE(image->HasAlpha());
}

TEST_P(DDImageStoreTest, MakeBlankOfAPalettizedImageDropsTheOldPalette) {
  auto image = Image(2, 1, {0xFF112233, 0xFF445566});
  ASSERT_TRUE(image->ReduceToPalette());
  ASSERT_TRUE(image->MakeBlank(4, 4));
  EXPECT_EQ(Testing::PixelsOf(*image), std::vector<uint32_t>(16, 0u));
}

// The frame image wraps a surface of the display; the image's caches never let go of it.
TEST_P(DDImageStoreTest, AnAdoptedSurfaceStaysThePictureThroughSoftwareChanges) {
  DDImage frame(display, nullptr);
  frame.AdoptSurface(display.CreateSurface(4, 2));
  frame.ForceAlphaMode(false, false);
  ASSERT_EQ(frame.PixelWidth(), 4);
  frame.FillArea({0, 0, 4, 2}, {255, 255, 255, 255}, kBlendNormal);
  const uint32_t white = SurfaceAt(frame, 0, 0);

  frame.ZeroArea({1, 0, 2, 1});
  ASSERT_TRUE(frame.HasSurface());
  EXPECT_EQ(SurfaceRow(frame, 0), (std::vector<uint32_t>{white, 0, 0, white}));

  // A software draw reads the surface back and writes its change into it again.
  frame.AccessPixels()[4] = 0xFF0000FF;
  frame.MarkPixelsChanged();
  ASSERT_TRUE(frame.HasSurface());
  EXPECT_EQ(SurfaceAt(frame, 0, 1), ToSurface(0xFF0000FF));

  frame.DropAllCaches();
  frame.DropNativeCache();
  frame.DiscardPixels();
  EXPECT_TRUE(frame.HasSurface());
}

TEST_P(DDImageStoreTest, TheImageSetFollowsTheImagesOfTheDisplay) {
  auto first = Filled(1, 1, 0xFF000000);
  {
    DDImage second(display, nullptr);
    EXPECT_EQ(display.Images().size(), 2u);
  }
  EXPECT_EQ(display.Images(), std::vector<DDImage*>{first.get()});
}

INSTANTIATE_TEST_SUITE_P(Layouts, DDImageStoreTest, ::testing::ValuesIn(Testing::kSurfaceLayouts), Testing::LayoutName);

TEST(DDImageWithoutDisplayFormatTest, DrawingKeepsThePixelsWhenNoSurfaceCanBeMade) {
  NativeDisplay closed;
  DDImage image(closed, nullptr);
  const std::vector<uint32_t> pixels{0xFF102030, 0xFF405060};
  image.LoadPixels(pixels.data(), 2, 1, true);
  auto source = Testing::FilledImage(2, 1, 0xFFFFFFFF);
  // Mirrored drawing exists only on surfaces: nothing is drawn, and nothing is lost.
  image.BlitImageFlipped(*source, 0, 0, {0, 0, 2, 1}, kOpaqueWhite, kBlendNormal);
  EXPECT_FALSE(image.HasSurface());
  EXPECT_EQ(Testing::RowOf(image, 0), pixels);
}

}  // namespace
}  // namespace Lumo
