// The deal of the classic 144-tile layout on five layers, as the play screen runs it at the
// start of a level and at a full shuffle's half-way point: the backwards game over the
// free tiles, the kinds given out in pairs and the search for the available pairs. The
// layout and the tileset come from the game folder; the rules alone, without pictures.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fx/EffectHost.h"
#include "game/app/TilesetList.h"
#include "game/board/Layout.h"
#include "lib/CRandom.h"

namespace {

void DealClassicLayout(benchmark::State& state, bool requirePair) {
  std::filesystem::current_path(ZENTARIA_GAMEDATA);
  const Lumo::EffectHost noApplication;
  TilesetList tilesets(noApplication);
  tilesets.Load("tilesets/tilesets.set");
  Lumo::Layout_t layout;
  layout.tilesets = &tilesets;
  layout.InitResources();
  if (!layout.Load("classic.lay") || layout.ItemCount() != 144) {
    state.SkipWithError("Layouts/classic.lay does not load as 144 tiles");
    return;
  }
  crt::srand(1);
  layout.DealTiles(requirePair);
  unsigned int seed = 1;
  for (auto _ : state) {
    crt::srand(++seed);
    layout.DealTiles(requirePair);
    benchmark::DoNotOptimize(layout.AvailablePairs().data());
  }
  state.counters["pairs"] = static_cast<double>(layout.AvailablePairs().size());
}

void BM_DealClassic(benchmark::State& state) { DealClassicLayout(state, true); }
void BM_DealClassicOneAttempt(benchmark::State& state) { DealClassicLayout(state, false); }

}  // namespace

BENCHMARK(BM_DealClassic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DealClassicOneAttempt)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
