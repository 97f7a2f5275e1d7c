// The swap-collection deal: kinds spread from pairs of tiles apart from each other, so
// that no two neighbours match and every kind has its partner elsewhere.

#include <algorithm>
#include <numeric>
#include <tuple>
#include <span>

#include "game/board/LayoutSwapColl.h"
#include "game/board/RandomShuffle.h"
#include "game/board/TileKindTable.h"

namespace Lumo {
namespace {

// DealTiles stops after this many attempts even if none passes, and the tiles then keep what the
// last attempt gave them.
constexpr int kSwapCollDealAttempts = 51;

}  // namespace

// Kind 0 marks a tile as undealt. It is written straight into each cell, because there is no tile
// kind for SetTileKind to apply.
void LayoutSwapColl_t::SetDealtKind(int item, int kind) {
  if (kind != 0) {
    SetTileKind(item, kind);
    return;
  }
  for (TileCell& cell : Item(item).cells) cell.kind = 0;
}

// Undealt neighbours are left out, so they put no limit on the kind being chosen.
std::vector<int> LayoutSwapColl_t::DealtKindsAround(int item) const {
  std::vector<int> kinds;
  for (const int n : Neighbours(item)) {
    if (Item(n).First().kind != 0) kinds.push_back(Item(n).First().kind);
  }
  return kinds;
}

// The order of the pool decides which kind wins, so the shuffles done by the callers are what make
// the deal random. With nothing dealt around, the first kind in the pool is taken.
int LayoutSwapColl_t::KindAvoiding(const std::vector<int>& around) {
  for (const int kind : kindPool_) {
    const bool clashes =
        std::any_of(around.begin(), around.end(), [this, kind](int other) { return PlainMatch(kind, other); });
    if (!clashes) return kind;
  }
  return 0;
}

// Deals kinds in pairs outward from two start tiles. Each list holds a start tile and its undealt
// neighbours, and each round takes one tile from both. If a has three undealt neighbours and b has
// one, the lists hold 4 and 2 tiles, so two rounds run and the two tiles left over wait for
// another call.
void LayoutSwapColl_t::Spread(int a, int b) {
  const auto undealt = [this](int item) { return Item(item).First().kind == 0; };
  const auto listFrom = [this, &undealt](int start) {
    std::vector<int> list{start};
    for (const int n : Neighbours(start)) {
      if (undealt(n)) list.push_back(n);
    }
    return list;
  };
  std::vector<int> fromA = listFrom(a);
  std::vector<int> fromB = listFrom(b);
  RandomShuffle(std::span<int>(kindPool_));
  const std::size_t rounds = std::min(fromA.size(), fromB.size());
  for (std::size_t round = 0; round < rounds; ++round) {
    // Two tiles apart from each other if possible, else two undealt ones, else the first.
    const auto pick = [&](auto&& suits) -> std::pair<std::size_t, std::size_t> {
      for (std::size_t i = 0; i < fromA.size(); ++i) {
        for (std::size_t j = 0; j < fromB.size(); ++j) {
          if (suits(fromA[i], fromB[j])) return {i, j};
        }
      }
      return {fromA.size(), fromB.size()};
    };
    auto [i, j] = pick([this](int x, int y) { return !AreNeighbours(x, y); });
    if (i == fromA.size()) std::tie(i, j) = pick([&undealt](int x, int y) { return undealt(x) && undealt(y); });
    // A pick of fromA.size() means nothing suited. The first pair is then taken out unused, which
    // keeps the indices valid and still shortens both lists.
    if (i == fromA.size()) i = j = 0;
    const int x = fromA[i];
    const int y = fromB[j];
    fromA.erase(fromA.begin() + static_cast<std::ptrdiff_t>(i));
    fromB.erase(fromB.begin() + static_cast<std::ptrdiff_t>(j));
    // One tile can stand in both lists, and the recursion below may have dealt a listed tile since
    // the lists were made.
    if (x == y || !undealt(x) || !undealt(y)) continue;
    std::vector<int> around = DealtKindsAround(x);
    const std::vector<int> aroundY = DealtKindsAround(y);
    around.insert(around.end(), aroundY.begin(), aroundY.end());
    // Both tiles get the same kind, so it has to avoid the neighbours of both.
    const int kind = KindAvoiding(around);
    SetDealtKind(x, kind);
    SetDealtKind(y, kind);
    // The recursion ends because each level first deals two more tiles. Going on after kind 0
    // would start again from the same undealt pair.
    if (kind != 0) Spread(x, y);
  }
}

// Breaks up a clash by trading partners with another matching pair. If clash and neighbour are
// both 5 and swapped and partner are both 9, clash and partner share one new kind, and neighbour
// and swapped share another, so each tile still has a partner.
bool LayoutSwapColl_t::SeparateMatchingNeighbours(const std::vector<int>& layerTiles) {
  // Each exchange gives two tiles new kinds; a layer where none can help is left as it is
  // and the attempt fails.
  const int maxExchanges = 4 * static_cast<int>(layerTiles.size());
  for (int exchange = 0; exchange < maxExchanges; ++exchange) {
    int clash = -1;
    int neighbour = -1;
    for (const int tile : layerTiles) {
      std::vector<int> matching;
      for (const int n : Neighbours(tile)) {
        if (PlainMatch(Item(n).First().kind, Item(tile).First().kind)) matching.push_back(n);
      }
      if (matching.empty()) continue;
      clash = tile;
      neighbour = RandomMatching(matching, Item(tile).First().kind);
      break;
    }
    if (clash < 0) return true;
    int swapped = -1;
    int partner = -1;
    for (const int f : layerTiles) {
      if (f == clash || f == neighbour) continue;
      // The partner may lie on any layer, but the tile it matches comes from this one.
      for (int j = 0; j < itemCount_ && partner < 0; ++j) {
        const TileCell& other = Item(j).First();
        if (j != f && j != clash && j != neighbour && other.present && other.type == TileType::kPlain &&
            PlainMatch(other.kind, Item(f).First().kind)) {
          partner = j;
        }
      }
      if (partner >= 0) {
        swapped = f;
        break;
      }
    }
    if (swapped < 0) return false;
    std::vector<int> around = DealtKindsAround(clash);
    std::vector<int> aroundPartner = DealtKindsAround(partner);
    around.insert(around.end(), aroundPartner.begin(), aroundPartner.end());
    const int first = KindAvoiding(around);
    SetDealtKind(clash, first);
    SetDealtKind(partner, first);
    // Read after the first pair has its new kind, so that the second choice takes it into account.
    // If no kind fits, the pair becomes undealt and IsGoodDeal turns the attempt down.
    around = DealtKindsAround(neighbour);
    around.push_back(first);
    aroundPartner = DealtKindsAround(swapped);
    around.insert(around.end(), aroundPartner.begin(), aroundPartner.end());
    const int second = KindAvoiding(around);
    SetDealtKind(swapped, second);
    SetDealtKind(neighbour, second);
  }
  return false;
}

// Judges the whole board afresh, since DealTiles ignores what SeparateMatchingNeighbours returns.
bool LayoutSwapColl_t::IsGoodDeal() {
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (!tile.present || tile.type != TileType::kPlain) continue;
    if (tile.kind == 0) return false;
    for (const int n : Neighbours(i)) {
      if (PlainMatch(Item(n).First().kind, tile.kind)) return false;
    }
  }
  return true;
}

void LayoutSwapColl_t::DealTiles(bool requirePair) {
  lastRemovalTick_ = tick_;
  comboCount = 0;
  kindPool_.assign(TileKindTable().begin(), TileKindTable().end());
  RandomShuffle(std::span<int>(kindPool_));
  std::vector<std::vector<int>> layers(TileGrid::kLayers);
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    // The layer number becomes an index into the lists below, so it is checked first.
    if (tile.present && tile.type == TileType::kPlain && TileGrid::Inside(tile.layer, 0, 0)) {
      layers[static_cast<std::size_t>(tile.layer)].push_back(i);
    }
  }
  const auto undealt = [this](int item) { return Item(item).First().kind == 0; };
  // The smallest layers first: their tiles are all neighbours of each other more often and
  // need partners on other layers while those are still undealt.
  std::vector<std::size_t> layerOrder(layers.size());
  std::iota(layerOrder.begin(), layerOrder.end(), std::size_t{0});
  // Only the order is sorted, so the lists keep their layer numbers: sizes 30, 4 and 12 give the
  // order 1, 2, 0.
  std::stable_sort(layerOrder.begin(), layerOrder.end(),
                   [&layers](std::size_t a, std::size_t b) { return layers[a].size() < layers[b].size(); });
  for (int attempt = 0; attempt < kSwapCollDealAttempts; ++attempt) {
    // Every layer is cleared before any is dealt, because tiles on one layer take partners from
    // the others.
    for (const std::vector<int>& tiles : layers) {
      for (const int item : tiles) SetDealtKind(item, 0);
    }
    for (const std::size_t layer : layerOrder) {
      std::vector<int>& tiles = layers[layer];
      if (tiles.empty()) continue;
      RandomShuffle(std::span<int>(tiles));
      RandomShuffle(std::span<int>(kindPool_));
      // Each turn either deals f or leaves the loop, so it cannot run forever.
      for (;;) {
        const auto first = std::find_if(tiles.begin(), tiles.end(), undealt);
        if (first == tiles.end()) break;
        const int f = *first;
        int g = -1;
        for (int i = 0; i < itemCount_ && g < 0; ++i) {
          const TileCell& tile = Item(i).First();
          if (i != f && tile.present && tile.type == TileType::kPlain && undealt(i) && !AreNeighbours(f, i)) g = i;
        }
        // Reached when each undealt tile left is a neighbour of f. The resulting clash is left to
        // SeparateMatchingNeighbours.
        for (auto it = tiles.rbegin(); g < 0 && it != tiles.rend(); ++it) {
          if (*it != f && undealt(*it)) g = *it;
        }
        if (g < 0) break;
        Spread(f, g);
        // No kind fitted the first tile: this layer cannot be dealt on this attempt.
        if (undealt(f)) break;
      }
    }
    for (const std::vector<int>& tiles : layers) SeparateMatchingNeighbours(tiles);
    // Has to follow the separation, which changes kinds and with them the swaps that are
    // available.
    FindFreePairs();
    if (IsGoodDeal() && (!requirePair || !availablePairs_.empty())) break;
  }
  ApplyTypePictures();
}

}  // namespace Lumo
