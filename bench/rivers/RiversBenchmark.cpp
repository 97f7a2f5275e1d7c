// The four-rivers pair list on a sparse board of 20 x 12 tile places on one layer: every
// tile of one kind, so every two tiles are searched for a line. The goal: well under a
// millisecond, so the list can be made afresh after every removal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "game/board/Layout4Rivers.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 20;
constexpr int kRows = 12;

// Writes a layout of the places a seeded generator fills with the given share and loads
// it; the board is the same at every run.
void LoadSparseBoard(Lumo::Layout4Rivers_t& layout, double share) {
  std::mt19937 generator(12);
  std::bernoulli_distribution occupied(share);
  std::string tiles;
  int count = 0;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      if (occupied(generator))
        tiles += std::to_string(count++) + "=0;" + std::to_string(2 * y) + ";" + std::to_string(2 * x) + ";1;0\r\n";
    }
  }
  const fs::path folder = fs::temp_directory_path() / ("bench_rivers_" + std::to_string(std::random_device{}()));
  fs::create_directories(folder / "Layouts");
  std::ofstream(folder / "Layouts" / "sparse.lay", std::ios::binary)
      << "[info]\r\nLAYOUTNAME=Sparse\r\nITEMSCOUNT=" << count << "\r\nLAYERCOUNT=1\r\nROWCOUNT=" << 2 * kRows
      << "\r\nCOLCOUNT=" << 2 * kColumns << "\r\n"
      << tiles;
  const fs::path start = fs::current_path();
  fs::current_path(folder);
  const bool loaded = layout.Load("sparse.lay");
  fs::current_path(start);
  fs::remove_all(folder);
  if (!loaded) std::fprintf(stderr, "the board did not load: %s\n", layout.LastLoadError().c_str());
  for (int i = 0; i < layout.ItemCount(); ++i) layout.SetTileKind(i, 1);
}

void FindFreePairs(benchmark::State& state) {
  Lumo::Layout4Rivers_t layout;
  LoadSparseBoard(layout, static_cast<double>(state.range(0)) / 100.0);
  for (auto _ : state) {
    layout.FindFreePairs();
    benchmark::DoNotOptimize(layout.AvailablePairs().data());
  }
  state.counters["tiles"] = layout.ItemCount();
  state.counters["pairs"] = static_cast<double>(layout.AvailablePairs().size());
}
// The share of filled places, in percent.
BENCHMARK(FindFreePairs)->Arg(15)->Arg(30)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
