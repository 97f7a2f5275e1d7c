// The memory image's alpha-blended sprite blit and rectangle fill against pixman's OVER
// composite of the same pictures, in one run; prints our time divided by pixman's.
#include <benchmark/benchmark.h>

#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSprite = 256;

// Drops the reference that creation returned. Images made over a caller's bits don't own them, so
// each pixel vector is declared before its image and outlives it.
struct PixmanImageDeleter {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageDeleter>;

// A sprite as games draw them: an opaque body, a soft edge of partial alpha, clear corners.
std::vector<uint32_t> RoundSprite() {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kSprite; ++y) {
    for (int x = 0; x < kSprite; ++x) {
      // With 256 pixels to a side the centre falls between the middle four, which makes the disc
      // symmetrical.
      const double distance = std::hypot(x - 127.5, y - 127.5);
      const double edge = 128.0 - distance;
      // The ramp is 12 pixels wide, as 12 * 21.25 = 255. An edge of 6 gives 127.5, cut to 127; the
      // corner pixels lie about 180 from the centre, so their edge is negative and their alpha 0.
      const uint32_t alpha = edge >= 12.0 ? 255 : edge <= 0.0 ? 0 : static_cast<uint32_t>(edge * 21.25);
      pixels.push_back(alpha << 24 | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x80u);
    }
  }
  return pixels;
}

// The worst case for run skipping: every pixel partially transparent.
std::vector<uint32_t> GlowSprite() {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < kSprite; ++y) {
    for (int x = 0; x < kSprite; ++x) {
      // x + y runs from 0 to 510, so alpha runs from 1 to 1 + 253 = 254 and never reaches fully
      // clear or fully opaque.
      const uint32_t alpha = 1 + static_cast<uint32_t>((x + y) * 253 / (2 * (kSprite - 1)));
      pixels.push_back(alpha << 24 | 0xFFC040u);
    }
  }
  return pixels;
}

// Pixman expects colours already multiplied by their alpha, while the sprites are built with plain
// ones. Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 25727 / 255 = 100. At
// alpha 255 a colour comes out unchanged.
std::vector<uint32_t> Premultiplied(const std::vector<uint32_t>& pixels) {
  std::vector<uint32_t> out;
  for (uint32_t p : pixels) {
    const uint32_t a = p >> 24;
    const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    out.push_back(a << 24 | scale((p >> 16) & 0xFF) << 16 | scale((p >> 8) & 0xFF) << 8 | scale(p & 0xFF));
  }
  return out;
}

// The frame as the screen keeps it: opaque, its flags scanned.
std::unique_ptr<Lumo::MemoryImage> OpaqueFrame() {
  auto frame = std::make_unique<Lumo::MemoryImage>(nullptr);
  frame->MakeBlank(kWidth, kHeight);
  frame->FillArea({0, 0, kWidth, kHeight}, {40, 60, 90, 255}, 0);
  frame->RescanAlpha();
  return frame;
}

void OursSprite(benchmark::State& state, const std::vector<uint32_t>& pixels) {
  auto frame = OpaqueFrame();
  Lumo::MemoryImage sprite(nullptr);
  sprite.LoadPixels(pixels.data(), kSprite, kSprite, true);
  Lumo::Graphics graphics(frame.get());
  int step = 0;
  for (auto _ : state) {
    // The steps keep the sprite inside the frame: its far corner reaches at most 300 + 63 + 256 =
    // 619 across and 200 + 31 + 256 = 487 down, so clipping plays no part. The frame isn't
    // restored between iterations, so each draw blends over the results of earlier ones.
    graphics.PaintImage(sprite, 300 + (step & 63), 200 + (step & 31));
    ++step;
    benchmark::DoNotOptimize(frame->AccessPixels());
  }
}

void PixmanSprite(benchmark::State& state, const std::vector<uint32_t>& pixels) {
  // The same colour as OpaqueFrame uses: 40, 60, 90 are 0x28, 0x3C, 0x5A. The x8r8g8b8 format
  // ignores the top byte, so pixman treats the frame as opaque.
  std::vector<uint32_t> frameBits(static_cast<size_t>(kWidth) * kHeight, 0xFF283C5A);
  // Converted before the timed loop, so the cost of premultiplying isn't charged to pixman.
  std::vector<uint32_t> spriteBits = Premultiplied(pixels);
  PixmanImage frame(pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, frameBits.data(), kWidth * 4));
  PixmanImage sprite(pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, spriteBits.data(), kSprite * 4));
  int step = 0;
  for (auto _ : state) {
    // The positions must follow the same sequence as in OursSprite, or the two times would cover
    // different work.
    pixman_image_composite32(PIXMAN_OP_OVER, sprite.get(), nullptr, frame.get(), 0, 0, 0, 0, 300 + (step & 63),
                             200 + (step & 31), kSprite, kSprite);
    ++step;
    benchmark::DoNotOptimize(frameBits.data());
  }
}

void OursFill(benchmark::State& state, const Lumo::RgbaColor& colour) {
  auto frame = OpaqueFrame();
  Lumo::Graphics graphics(frame.get());
  graphics.SetPaintColor(colour);
  for (auto _ : state) {
    graphics.PaintBox(0, 0, kWidth, kHeight);
    benchmark::DoNotOptimize(frame->AccessPixels());
  }
}

void PixmanFill(benchmark::State& state, const Lumo::RgbaColor& colour) {
  std::vector<uint32_t> frameBits(static_cast<size_t>(kWidth) * kHeight, 0xFF283C5A);
  PixmanImage frame(pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, frameBits.data(), kWidth * 4));
  // Solid colours are premultiplied too, with 16 bits a channel. The product is first cut to 8
  // bits, then multiplied by 257, which maps 255 to 65535: 200 at alpha 128 gives 100, then 25700.
  const auto channel = [&](int c) { return static_cast<uint16_t>(c * colour.alpha / 255 * 257); };
  const pixman_color_t solid = {channel(colour.red), channel(colour.green), channel(colour.blue),
                                static_cast<uint16_t>(colour.alpha * 257)};
  PixmanImage source(pixman_image_create_solid_fill(&solid));
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, frame.get(), 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::DoNotOptimize(frameBits.data());
  }
}

// Keeps each run's time per iteration beside the console output.

}  // namespace

int main(int argc, char** argv) {
  const std::vector<uint32_t> round = RoundSprite();
  const std::vector<uint32_t> glow = GlowSprite();
  // Each entry is the common tail of an "ours/" and a "pixman/" name registered below. The ratios
  // are requested by these strings, so a benchmark and its entry have to be renamed together.
  const std::vector<std::string> cases = {"sprite 256x256 round", "sprite 256x256 all partial alpha",
                                          "fill 1024x768 opaque", "fill 1024x768 half alpha"};
  benchmark::RegisterBenchmark("ours/sprite 256x256 round", OursSprite, round);
  benchmark::RegisterBenchmark("pixman/sprite 256x256 round", PixmanSprite, round);
  benchmark::RegisterBenchmark("ours/sprite 256x256 all partial alpha", OursSprite, glow);
  benchmark::RegisterBenchmark("pixman/sprite 256x256 all partial alpha", PixmanSprite, glow);
  const Lumo::RgbaColor opaque(200, 120, 40, 255);
  const Lumo::RgbaColor half(200, 120, 40, 128);
  benchmark::RegisterBenchmark("ours/fill 1024x768 opaque", OursFill, opaque);
  benchmark::RegisterBenchmark("pixman/fill 1024x768 opaque", PixmanFill, opaque);
  benchmark::RegisterBenchmark("ours/fill 1024x768 half alpha", OursFill, half);
  benchmark::RegisterBenchmark("pixman/fill 1024x768 half alpha", PixmanFill, half);

  LumoBench::Initialize(argc, argv);
  LumoBench::RatioReporter reporter(LumoBench::TimeBase::kCpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTimeBase();
  std::printf("ours / pixman (below 1 is faster than pixman):\n");
  // Comes after the run because the reporter has no times to compare until the benchmarks have
  // finished.
  for (const std::string& name : cases) reporter.PrintRatio(name, "ours/" + name, "pixman/" + name);
  benchmark::Shutdown();
  return 0;
}
