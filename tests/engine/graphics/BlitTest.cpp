/*
 * Checks what drawing one image onto another leaves in the destination's pixels, with blending,
 * adding, tints, palettes and mirroring. Each test builds small images, blits a source rectangle
 * to a destination position and compares the pixels with hand-worked values, with a second blit or
 * with PixelBlend's arithmetic. Pixels are written as 0xAARRGGBB; mode 0 blends by alpha and mode
 * 1 adds. Some tests also fix the bookkeeping around a blit: the source's drawn mark, the
 * destination's change count, and that a scan made before a write does not decide how the written
 * pixels are drawn.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/graphics/PixelBlend.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Testing::FilledImage;
using Testing::ImageOf;
using Testing::PixelAt;
using Testing::RowOf;

// One source pixel blitted onto one destination pixel; both images' alpha flags are
// scanned from their pixels, which picks the path.
uint32_t BlitOne(uint32_t source, uint32_t destination, const RgbaColor& colour, int mode) {
  // Both images are made anew on each call, so the second call in a failure message repeats the
  // first one's result instead of blending on top of it.
  auto from = FilledImage(1, 1, source);
  auto to = FilledImage(1, 1, destination);
  to->BlitImage(*from, 0, 0, {0, 0, 1, 1}, colour, mode);
  return PixelAt(*to, 0, 0);
}

TEST(BlitTest, PixelArithmeticOfEachPath) {
  // Worked for additive white with alpha: red 0xC8 (200) at alpha 0x80 (128 of 256) adds 100 to
  // 100 and gives 0xC8, green adds 50 to 200 and gives 0xFA, blue adds 25 to 0 and gives 0x19. The
  // additive cases keep the destination's alpha, here 0x09. Rounding can cost a step: over a clear
  // pixel 0xC8 comes back as 0xC7.
  const Testing::OnePixelCase cases[] = {
      {"opaque onto opaque is a copy", 0xFF123456, 0xFF000000, kOpaqueWhite, 0, 0xFF123456},
      {"half alpha onto opaque black, run path", 0x80C86432, 0xFF000000, kOpaqueWhite, 0, 0xFF643219},
      {"half alpha onto clear: the source colour at its alpha", 0x80C86432, 0x00000000, kOpaqueWhite, 0, 0x80C76331},
      {"clear source pixel is skipped", 0x00FFFFFF, 0x40102030, kOpaqueWhite, 0, 0x40102030},
      {"grey tint", 0xFFC86432, 0xFF000000, {128, 128, 128, 255}, 0, 0xFF633118},
      {"colour tint at half alpha", 0xFFC86432, 0xFF646464, {255, 0, 0, 128}, 0, 0xFF953232},
      {"colour alpha 0 changes nothing", 0xFFC86432, 0xFF646464, {255, 255, 255, 0}, 0, 0xFF646464},
      {"additive white, no partial alpha", 0xFFC8C8C8, 0x33640000, kOpaqueWhite, 1, 0x33FFC8C8},
      {"additive white adds clear pixels' colour", 0x00FFFFFF, 0xFF102030, kOpaqueWhite, 1, 0xFFFFFFFF},
      {"additive white with alpha", 0x80C86432, 0x0964C800, kOpaqueWhite, 1, 0x09C8FA19},
      {"additive tint with alpha", 0x80C86432, 0x4D0A0A0A, {255, 128, 0, 255}, 1, 0x4D6D230A},
      {"additive tint, opaque source", 0xFFC86432, 0xFF000000, {255, 0, 255, 128}, 1, 0xFF640019},
  };
  for (const Testing::OnePixelCase& c : cases) {
    EXPECT_EQ(BlitOne(c.source, c.destination, c.colour, c.mode), c.expected)
        << c.name << std::hex << ": got " << BlitOne(c.source, c.destination, c.colour, c.mode);
  }
}

// Pixels written straight into an image and marked changed, as direct writers do, without a
// rescan: the blit goes by the pixels as they are now, whichever image was written. Each
// expected pixel is the one the same two pixels give in the table above, where both images
// were scanned.
TEST(BlitTest, PixelsWrittenWithoutARescanDrawAsTheyAre) {
  const auto written = [](uint32_t before, uint32_t after) {
    auto image = FilledImage(1, 1, before);
    image->AccessPixels()[0] = after;
    image->MarkPixelsChanged();
    return image;
  };
  {
    SCOPED_TRACE("an opaque source written half clear, then added");
    auto source = written(0xFFC8C8C8, 0x80C86432);
    auto destination = FilledImage(1, 1, 0x0964C800);
    // Taken as still opaque, the source would add its whole colour, and red 0x64 + 0xC8 would stop
    // at 0xFF instead of giving 0xC8.
    destination->BlitImage(*source, 0, 0, {0, 0, 1, 1}, kOpaqueWhite, kBlendAdditive);
    EXPECT_EQ(PixelAt(*destination, 0, 0), 0x09C8FA19u);
  }
  {
    SCOPED_TRACE("an opaque destination written clear, then drawn on");
    auto source = FilledImage(1, 1, 0x80C86432);
    auto destination = written(0xFF000000, 0x00000000);
    // Taken as still opaque, the destination would give 0xFF643219, the table's result over opaque
    // black.
    destination->BlitImage(*source, 0, 0, {0, 0, 1, 1}, kOpaqueWhite, kBlendNormal);
    EXPECT_EQ(PixelAt(*destination, 0, 0), 0x80C76331u);
  }
}

TEST(BlitTest, RunWalkStartsMidRunAndCopiesOnlyItsRest) {
  const uint32_t o = 0xFF0000FF, t = 0x00FF0000, h = 0x80FF0000;
  auto source = ImageOf(9, 1, {o, o, o, o, t, t, h, o, o});
  auto destination = FilledImage(6, 1, 0xFF000000);
  // Source columns 2 to 6 (o, o, t, t, h) land on destination columns 1 to 5. The opaque run began
  // at column 0, so only its last two pixels may be copied; the clear pair leaves black, and h
  // gives 255 * 128 / 256 = 127, or 0x7F. The opaque pixels after h lie outside the rectangle.
  destination->BlitImage(*source, 1, 0, {2, 0, 5, 1}, kOpaqueWhite, 0);
  EXPECT_EQ(RowOf(*destination, 0), (std::vector<uint32_t>{0xFF000000, o, o, 0xFF000000, 0xFF000000, 0xFF7F0000}));
}

TEST(BlitTest, PalettizedSourceDrawsLikeItsPixels) {
  const std::vector<uint32_t> pixels = {0xFF102030, 0x80FFFFFF, 0x00000000, 0x40FF0000};
  auto direct = ImageOf(2, 2, pixels);
  auto palette = ImageOf(2, 2, pixels);
  // The assertion matters: if the reduction failed, the comparison below would say nothing about
  // palettes.
  ASSERT_TRUE(palette->ReduceToPalette());
  for (const RgbaColor& colour : {kOpaqueWhite, RgbaColor(90, 200, 10, 200)}) {
    for (int mode : {0, 1}) {
      auto a = FilledImage(2, 2, 0xFF445566);
      auto b = FilledImage(2, 2, 0xFF445566);
      a->BlitImage(*direct, 0, 0, {0, 0, 2, 2}, colour, mode);
      b->BlitImage(*palette, 0, 0, {0, 0, 2, 2}, colour, mode);
      EXPECT_EQ(Testing::PixelsOf(*a), Testing::PixelsOf(*b)) << "mode " << mode;
    }
  }
}

// The run walk blends partial-alpha runs several pixels at a time where it can; every pixel
// must still come out as the per-pixel arithmetic says.
TEST(BlitTest, PartialAlphaRunsMatchThePerPixelArithmetic) {
  std::mt19937 random(7);
  std::vector<uint32_t> sprite(37 * 9), frame(40 * 12);
  // Alpha runs from 1 to 254, so no pixel is clear or opaque and each row is one unbroken
  // partial-alpha run.
  for (uint32_t& p : sprite) p = (1 + random() % 254) << 24 | (random() & 0xFFFFFF);
  for (uint32_t& p : frame) p = 0xFF000000u | (random() & 0xFFFFFF);
  auto source = ImageOf(37, 9, sprite);
  auto destination = ImageOf(40, 12, frame);
  destination->BlitImage(*source, 2, 1, {1, 0, 36, 9}, kOpaqueWhite, 0);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 40; ++x) {
      uint32_t expected = frame[y * 40 + x];
      // The 36 x 9 rectangle covers destination columns 2 to 37 and rows 1 to 9. It starts at
      // source column 1, so destination x reads source x - 1: column 2 reads column 1. Pixels
      // outside it must keep the frame's value.
      if (x >= 2 && x < 38 && y >= 1 && y < 10) {
        const uint32_t s = sprite[(y - 1) * 37 + (x - 1)];
        expected = 0xFF000000u | PixelBlend::MixColour(s, expected, s >> 24);
      }
      ASSERT_EQ(PixelAt(*destination, x, y), expected) << x << "," << y;
    }
  }
}

TEST(BlitTest, MarksSourceDrawnAndDestinationChanged) {
  auto source = FilledImage(2, 2, 0xFFFFFFFF);
  auto destination = FilledImage(2, 2, 0xFF000000);
  const int before = destination->ChangeCount();
  // A colour with alpha 0 alters no pixel, yet the blit still counts as one change and as a use of
  // the source.
  destination->BlitImage(*source, 0, 0, {0, 0, 2, 2}, {255, 255, 255, 0}, 0);
  EXPECT_TRUE(source->WasDrawn());
  EXPECT_EQ(destination->ChangeCount(), before + 1);

  // An unknown mode or a source that is no memory image draws nothing and keeps the caches.
  destination->BuildAlphaRuns();
  destination->BlitImage(*source, 0, 0, {0, 0, 2, 2}, kOpaqueWhite, 2);
  Image plain;
  destination->BlitImage(plain, 0, 0, {0, 0, 0, 0}, kOpaqueWhite, 0);
  EXPECT_TRUE(plain.WasDrawn());
  EXPECT_EQ(destination->ChangeCount(), before + 1);
  EXPECT_EQ(PixelAt(*destination, 0, 0), 0xFF000000u);
}

TEST(BlitTest, MirroredBlitReadsEachRowBackwards) {
  const uint32_t a = 0xFFAA0000, b = 0xFF00BB00, c = 0x8000CC00;
  auto source = ImageOf(3, 2, {a, b, c, c, b, a});
  auto destination = FilledImage(3, 2, 0xFF000000);
  // The rectangle takes source columns 1 and 2. Row 0 holds b, c there and is written as c, b,
  // where c over black turns green 0xCC (204) into 102, or 0x66. Row 1 holds b, a and is written
  // as a, b. The third destination column is not reached.
  destination->BlitImageFlipped(*source, 0, 0, {1, 0, 2, 2}, kOpaqueWhite, 0);
  EXPECT_EQ(RowOf(*destination, 0), (std::vector<uint32_t>{0xFF006600, b, 0xFF000000}));
  EXPECT_EQ(RowOf(*destination, 1), (std::vector<uint32_t>{a, b, 0xFF000000}));
}

}  // namespace
}  // namespace Lumo
