// Source over onto 32-bit surfaces, untinted and grey-tinted, goes through whole runs of the
// source several pixels at a time, and keyed or opaque sources through whole rows; every pixel
// must still land as the per-channel arithmetic says, whichever way the source is read.
#include <gtest/gtest.h>

#include <random>
#include <span>

#include "SurfaceLayouts.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

using Testing::SurfaceLayoutCase;
using Testing::SurfaceTest;

constexpr int kSourceWidth = 300;
constexpr int kSourceHeight = 4;
constexpr int kFrameWidth = 306;
constexpr int kFrameHeight = 6;
// Where the drawn part of the source starts and where it lands.
constexpr IntRect kSourceRect{2, 0, 296, 4};
constexpr int kAtX = 5;
constexpr int kAtY = 1;

class SurfaceBlendRowsTest : public SurfaceTest {
 protected:
  // Rows cut into runs of clear, opaque and partly clear pixels of random lengths, one run
  // longer than a run-length byte counts; 120 colours in all, so that a palette holds them.
  // With fewer kinds only the first ones are drawn from: clear and opaque (a keyed picture),
  // or clear alone.
  static std::vector<uint32_t> Sprite(int kinds = 3) {
    std::mt19937 random(11);
    std::vector<uint32_t> colours;
    for (int i = 0; i < 40; ++i) colours.push_back(random() & 0xFFFFFF);
    for (int i = 0; i < 40; ++i) colours.push_back(0xFF000000u | (random() & 0xFFFFFF));
    for (int i = 0; i < 40; ++i) colours.push_back((1 + random() % 254) << 24 | (random() & 0xFFFFFF));
    std::vector<uint32_t> pixels;
    for (int row = 0; row < kSourceHeight; ++row) {
      int x = 0;
      if (row == 1) {
        for (; x < 270; ++x) pixels.push_back(colours[40 + random() % 40]);
      }
      while (x < kSourceWidth) {
        const int kind = static_cast<int>(random() % kinds);
        const int length = std::min<int>(1 + static_cast<int>(random() % 23), kSourceWidth - x);
        for (int i = 0; i < length; ++i) pixels.push_back(colours[kind * 40 + random() % 40]);
        x += length;
      }
    }
    return pixels;
  }

  // An opaque frame of random colours held on its surface only.
  std::unique_ptr<DDImage> Frame() {
    std::mt19937 random(5);
    std::vector<uint32_t> pixels(static_cast<size_t>(kFrameWidth) * kFrameHeight);
    for (uint32_t& p : pixels) p = 0xFF000000u | (random() & 0xFFFFFF);
    auto frame = Image(kFrameWidth, kFrameHeight, pixels);
    frame->BuildSurface();
    frame->DropSoftwareCopies();
    return frame;
  }

  // The surface value a pixel must take: each of the three low bytes on its own, with the
  // source in its premultiplied native form.
  uint32_t Expected(uint32_t argb, uint32_t destination, const RgbaColor& colour) const {
    const uint32_t native = Format().ToNative(argb);
    const uint32_t alpha = native >> 24;
    if (alpha == 0) return destination;
    uint32_t result = 0;
    for (int shift : {0, 8, 16}) {
      const uint32_t d = (destination >> shift) & 0xFF;
      const uint32_t s = (native >> shift) & 0xFF;
      uint32_t channel = 0;
      if (colour == kOpaqueWhite) {
        channel = s + d * (256 - alpha) / 256;
      } else {
        const auto tintAlpha = static_cast<uint32_t>(colour.alpha);
        const uint32_t level = static_cast<uint32_t>(colour.red) * tintAlpha / 255;
        const uint32_t rest = alpha == 255 && tintAlpha == 255 ? 0 : 256 - tintAlpha * alpha / 255;
        channel = (d * rest + s * level) / 256;
      }
      result |= channel << shift;
    }
    return result;
  }

  // Draws the picture, read directly and through a palette, plain and mirrored, in each colour,
  // and checks every pixel of the frame.
  void ExpectEveryPixelAsItsChannelsSay(const std::vector<uint32_t>& pixels, std::span<const RgbaColor> colours) {
    auto direct = Testing::ImageOf(kSourceWidth, kSourceHeight, pixels);
    auto palettized = Testing::ImageOf(kSourceWidth, kSourceHeight, pixels);
    ASSERT_TRUE(palettized->ReduceToPalette());
    for (MemoryImage* source : {direct.get(), palettized.get()}) {
      for (const RgbaColor& colour : colours) {
        for (bool mirrored : {false, true}) {
          auto frame = Frame();
          std::vector<std::vector<uint32_t>> before;
          for (int y = 0; y < kFrameHeight; ++y) before.push_back(SurfaceRow(*frame, y));
          if (mirrored) {
            frame->BlitImageFlipped(*source, kAtX, kAtY, kSourceRect, colour, kBlendNormal);
          } else {
            frame->BlitImage(*source, kAtX, kAtY, kSourceRect, colour, kBlendNormal);
          }
          const std::string path = std::string(source == direct.get() ? "direct" : "palettized") +
                                   (mirrored ? " mirrored" : "") + " alpha " + std::to_string(colour.alpha) + " red " +
                                   std::to_string(colour.red);
          for (int y = 0; y < kFrameHeight; ++y) {
            for (int x = 0; x < kFrameWidth; ++x) {
              uint32_t expected = before[y][x];
              const int i = x - kAtX;
              if (y >= kAtY && y < kAtY + kSourceRect.height && i >= 0 && i < kSourceRect.width) {
                const int sourceX = kSourceRect.x + (mirrored ? kSourceRect.width - 1 - i : i);
                expected = Expected(pixels[(y - kAtY) * kSourceWidth + sourceX], expected, colour);
              }
              ASSERT_EQ(SurfaceAt(*frame, x, y), expected) << path << " at " << x << "," << y;
            }
          }
        }
      }
    }
  }
};

TEST_P(SurfaceBlendRowsTest, EveryPixelLandsAsItsChannelsSay) {
  const RgbaColor colours[] = {
      kOpaqueWhite, {255, 255, 255, 254}, {255, 255, 255, 0}, {128, 128, 128, 255}, {200, 200, 200, 90}};
  ExpectEveryPixelAsItsChannelsSay(Sprite(), colours);
}

// A keyed picture (clear and opaque pixels only) and a wholly opaque one are copied, the clear
// pixels leaving the frame as it was; rows of 296 pixels end off the four-pixel step.
TEST_P(SurfaceBlendRowsTest, KeyedAndOpaquePicturesCopyEveryPixelTheyShow) {
  std::vector<uint32_t> opaque = Sprite(1);
  for (uint32_t& pixel : opaque) pixel |= 0xFF000000u;
  const RgbaColor white[] = {kOpaqueWhite};
  ExpectEveryPixelAsItsChannelsSay(Sprite(2), white);
  ExpectEveryPixelAsItsChannelsSay(opaque, white);
}

const SurfaceLayoutCase kByteLayouts[] = {
    {"XRGB8888", PixelFormat::FromMasks(32, 0xFF0000, 0x00FF00, 0x0000FF)},
    {"XBGR8888", PixelFormat::FromMasks(32, 0x0000FF, 0x00FF00, 0xFF0000)},
};

INSTANTIATE_TEST_SUITE_P(Layouts, SurfaceBlendRowsTest, ::testing::ValuesIn(kByteLayouts), Testing::LayoutName);

}  // namespace
}  // namespace Lumo
