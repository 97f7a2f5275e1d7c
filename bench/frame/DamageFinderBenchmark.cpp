// The damage finder on still frames whose opaque covers overlap in the ways that cost it most:
// what it takes to compare a frame's drawing record with itself and find what only blending
// draws there. The records are written as the drawing recorder writes them, each operation
// with the part of the frame it touches and the part it paints opaquely, so any shape of
// covers can be drawn, also pictures opaque but for their first column. The counter "damaged"
// is the pixels found, to show the work done is the same.
//
// - a tiling of pictures at one-pixel steps, each opaque but for its first column, every fifth
//   blended: each rectangle reaches a thousand covers or more, each hiding a sliver of it; and
//   the same with pictures of uneven heights, whose covers do not join into larger ones;
// - the same picture drawn 171 times at one place;
// - 20,000 pictures on 5 pixels under one box that hides them all;
// - a few large panes of glass over a mosaic of 20,000 small boxes;
// - a nine-patch of a one-pixel picture (a cover for each pixel), with glass here and there.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameDamage.h"
#include "engine/graphics/IntRect.h"

namespace {

using Lumo::DrawList;
using Lumo::IntRect;

// An operation that touches the bounds and paints the opaque part of them over whatever lay
// there; the count tells otherwise equal ones apart, as their pictures would.
void Record(DrawList& list, const IntRect& bounds, const IntRect& opaque) {
  list.Add(DrawList::Kind::kBlit, nullptr).Put(bounds).Put(opaque).Put(list.Size()).Finish(bounds, true, opaque);
}

void FindStillDamage(benchmark::State& state, const DrawList& list) {
  Lumo::FrameDamage damage;
  for (auto _ : state) {
    damage.Find(list, list);
    benchmark::DoNotOptimize(damage.Rects().data());
  }
  state.counters["operations"] = static_cast<double>(list.Size());
  state.counters["damaged"] = static_cast<double>(damage.Pixels());
}

// Pictures of width x height at every pixel of a grid of columns x rows, drawn row by row; where
// `uneven`, each up to 5 columns narrower and 11 rows shorter, by a hash of its place, so that
// few of them make a rectangle together with a neighbour.
void Tiling(benchmark::State& state, bool uneven) {
  const int columns = static_cast<int>(state.range(0));
  const int rows = static_cast<int>(state.range(1));
  const int widest = static_cast<int>(state.range(2));
  const int tallest = static_cast<int>(state.range(3));
  DrawList list;
  list.Reset(columns + widest - 1, rows + tallest - 1);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const bool blended = (y * columns + x) % 5 == 0;
      const uint32_t hash = uneven ? (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) : 0;
      const int width = widest - static_cast<int>(hash % 6);
      const int height = tallest - static_cast<int>(hash / 6 % 12);
      Record(list, {x, y, width, height}, blended ? IntRect() : IntRect{x + 1, y, width - 1, height});
    }
  }
  FindStillDamage(state, list);
}

void TilingAtOnePixelSteps(benchmark::State& state) { Tiling(state, false); }
BENCHMARK(TilingAtOnePixelSteps)->Args({80, 59, 12, 22})->Args({116, 113, 20, 22})->Unit(benchmark::kMillisecond);

void TilingOfUnevenPicturesAtOnePixelSteps(benchmark::State& state) { Tiling(state, true); }
BENCHMARK(TilingOfUnevenPicturesAtOnePixelSteps)
    ->Args({80, 59, 12, 22})
    ->Args({116, 113, 20, 22})
    ->Unit(benchmark::kMillisecond);

void DeepStack(benchmark::State& state) {
  DrawList list;
  list.Reset(171, 164);
  for (int i = 0; i < 171; ++i) Record(list, {0, 0, 171, 164}, {1, 0, 170, 164});
  FindStillDamage(state, list);
}
BENCHMARK(DeepStack)->Unit(benchmark::kMillisecond);

void ManyDrawsOnFivePixelsUnderOneCover(benchmark::State& state) {
  DrawList list;
  list.Reset(64, 64);
  Record(list, {10, 10, 5, 1}, {10, 10, 5, 1});
  for (int i = 0; i < 20000; ++i) Record(list, {10, 10, 5, 1}, {11, 10, 4, 1});
  FindStillDamage(state, list);
}
BENCHMARK(ManyDrawsOnFivePixelsUnderOneCover)->Unit(benchmark::kMillisecond);

// Boxes of 5 x 7 pixels, 200 to a row, every `holeEvery`-th left out where it is above 0, and
// the panes of glass, 400 x 300 each, spread over them and some beyond them.
void GlassOverAMosaic(benchmark::State& state, int places, int holeEvery) {
  DrawList list;
  list.Reset(1024, 768);
  for (int i = 0; i < places; ++i) {
    const IntRect box{i % 200 * 5, i / 200 * 7, 5, 7};
    if (holeEvery == 0 || i % holeEvery != 0) Record(list, box, box);
  }
  const auto panes = static_cast<int>(state.range(0));
  for (int i = 0; i < panes; ++i) Record(list, {i * 97 % 700, i * 37 % 470, 400, 300}, {});
  FindStillDamage(state, list);
}

void LargeGlassOverAMosaic(benchmark::State& state) { GlassOverAMosaic(state, 20000, 0); }
BENCHMARK(LargeGlassOverAMosaic)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

// The same with every thirteenth box left out: the covers make a sieve, which no joining makes
// into fewer covers, and the panes over it are damaged whole.
void LargeGlassOverAMosaicWithHoles(benchmark::State& state) { GlassOverAMosaic(state, 21666, 13); }
BENCHMARK(LargeGlassOverAMosaicWithHoles)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

// A nine-patch of 160 x 120 pixels has 19,200 covers; the argument scales both sides by it.
// A pane of glass 30 x 30 for each 960 of them, across the edge or inside.
void NinePatchOfOnePixelCovers(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  const int width = 160 * scale;
  const int height = 120 * scale;
  DrawList list;
  list.Reset(width + 40, height + 40);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Record(list, {x, y, 1, 1}, {x, y, 1, 1});
  }
  const int panes = width * height / 960;
  for (int i = 0; i < panes; ++i) {
    Record(list, {i * 53 % (width + 10), i * 29 % (height + 10), 30, 30}, {});
  }
  FindStillDamage(state, list);
}
BENCHMARK(NinePatchOfOnePixelCovers)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
