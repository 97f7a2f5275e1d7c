// The deal, the list of available pairs and the hint queries.

#include <span>

#include "game/board/Layout.h"
#include "game/board/RandomShuffle.h"
#include "game/board/TileKindTable.h"

namespace Lumo {
namespace {

// An upper bound, so a deal that must hold a pair cannot loop for ever; when the eleventh attempt
// has none either, its tiles stand as dealt.
constexpr int kDealAttempts = 11;

// What a deal's simulation changes and must give back: each tile's presence and type, and
// the grid.
struct DealSnapshot {
  TileGrid grid;
  std::vector<std::pair<bool, int>> tiles;
};

}  // namespace

std::vector<int> Layout_t::CollectFreePlainTiles() const {
  std::vector<int> free;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& first = Item(i).First();
    if (first.present && first.type == TileType::kPlain && IsTileFree(i)) free.push_back(i);
  }
  return free;
}

std::vector<int> Layout_t::MakeKindPool() { return {TileKindTable().begin(), TileKindTable().end()}; }

// Each attempt simulates clearing the board to choose the pairs, puts the board back, sets the
// kinds and lists the free pairs. Plain tiles that never come free in the simulation are given no
// kind and keep the one they had.
void Layout_t::DealTiles(bool requirePair) {
  comboCount = 0;
  comboBonusOn_ = false;
  lastRemovalTick_ = tick_;
  DeleteTileEffects();

  std::vector<int> pool = MakeKindPool();
  // nextKind takes a remainder by the pool's size, so an empty pool must leave here; the tiles
  // keep their kinds.
  if (pool.empty()) {
    FindFreePairs();
    ApplyTypePictures();
    return;
  }
  DealSnapshot saved{grid_, {}};
  saved.tiles.reserve(static_cast<std::size_t>(itemCount_));
  for (int i = 0; i < itemCount_; ++i) saved.tiles.emplace_back(Item(i).First().present, Item(i).First().type);
  const auto restore = [this, &saved] {
    grid_ = saved.grid;
    for (int i = 0; i < itemCount_; ++i) {
      TileItem& tile = Item(i);
      tile.First().present = saved.tiles[static_cast<std::size_t>(i)].first;
      for (TileCell& cell : tile.cells) cell.type = saved.tiles[static_cast<std::size_t>(i)].second;
    }
  };
  RandomShuffle(std::span<int>(pool));
  std::size_t position = 0;
  // The position moves on only after a complete pair and is not reset between attempts, so a retry
  // draws further kinds; past the end it wraps round.
  const auto nextKind = [&pool, &position] { return pool[position % pool.size()]; };

  // The game is played backwards: every tile free at one moment is taken, and the tiles
  // taken together are paired, so pass by pass the pairs can be taken forwards.
  std::vector<std::pair<int, int>> assignments;
  std::vector<int> leftovers;
  for (int attempt = 0; attempt < kDealAttempts; ++attempt) {
    assignments.clear();
    leftovers.clear();
    restore();
    for (int i = 0; i < itemCount_; ++i) {
      if (!Item(i).First().present) continue;
      // CollectFreePlainTiles passes over special types, so without this the special tiles would
      // stay and block others; the saved types still tell them apart.
      for (TileCell& cell : Item(i).cells) cell.type = TileType::kPlain;
    }
    for (;;) {
      std::vector<int> free = CollectFreePlainTiles();
      if (free.empty()) break;
      RandomShuffle(std::span<int>(free));
      std::vector<int> plain;
      for (const int item : free) {
        if (saved.tiles[static_cast<std::size_t>(item)].second == TileType::kPlain) plain.push_back(item);
      }
      // With five plain tiles free, two pairs are made and the fifth waits in the leftovers.
      if (plain.size() % 2 != 0) {
        leftovers.push_back(plain.back());
        plain.pop_back();
      }
      for (std::size_t j = 0; j + 1 < plain.size(); j += 2) {
        const int kind = nextKind();
        assignments.emplace_back(plain[j], kind);
        assignments.emplace_back(plain[j + 1], CompanionKind(kind));
        ++position;
      }
      // All the free tiles go, the odd and the special ones too, so the next pass turns to tiles
      // that were closed until now.
      for (const int item : free) RemoveTile(item, LayoutHistoryRecord::kRemovedOrChanged, false, false);
    }
    // The kinds belong on the real board, so presence, types and grid come back before they are
    // set.
    restore();
    for (const auto& [item, kind] : assignments) SetTileKind(item, kind);
    // The odd tiles of the passes pair up among themselves, whenever they are free.
    for (std::size_t i = 0; i < leftovers.size(); i += 2) {
      // Of three leftovers the first two share one draw, and the third gets a kind with no partner
      // dealt for it.
      const int kind = nextKind();
      SetTileKind(leftovers[i], kind);
      if (i + 1 < leftovers.size()) {
        SetTileKind(leftovers[i + 1], CompanionKind(kind));
        ++position;
      }
    }
    FindFreePairs();
    tilesToClear_ = CountRemainingTiles();
    if (!requirePair || !availablePairs_.empty()) break;
  }
  ApplyTypePictures();
}

void Layout_t::FindFreePairs() {
  hintIndex_ = -1;
  availablePairs_.clear();
  // Only free tiles can pair: they are found first, then paired in item order.
  std::vector<int> candidates;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& first = Item(i).First();
    if (first.present && (first.type == TileType::kPlain || first.type == TileType::kGoal) && IsTileFree(i)) {
      candidates.push_back(i);
    }
  }
  for (std::size_t j = 0; j < candidates.size(); ++j) {
    for (std::size_t i = j + 1; i < candidates.size(); ++i) {
      const int a = candidates[j];
      const int b = candidates[i];
      // Each two tiles are met once, the lower index first, so three matching tiles give three
      // pairs. The equal type keeps a goal tile from pairing with a plain one.
      if (Item(a).First().type == Item(b).First().type && KindsMatch(a, b, false)) availablePairs_.emplace_back(a, b);
    }
  }
  RandomShuffle(std::span<std::pair<int, int>>(availablePairs_));
}

// Appends the selected tile, then every tile of an available pair that matches it, each once
// although it may stand in several pairs. What the list already holds stays.
void Layout_t::CollectSelectionHints(std::vector<TileCell*>& out) {
  if (selected_ < 0) return;
  out.push_back(Tile(selected_));
  const auto addIfMatching = [this, &out](int item) {
    TileCell* tile = Tile(item);
    if (!KindsMatch(item, selected_, false)) return;
    for (const TileCell* listed : out) {
      if (listed == tile) return;
    }
    out.push_back(tile);
  };
  for (const auto& [a, b] : availablePairs_) {
    addIfMatching(a);
    addIfMatching(b);
  }
}

bool Layout_t::NextHint() {
  if (availablePairs_.empty()) return false;
  // FindFreePairs leaves the index at -1, so the first call gives 0; with three pairs it runs 0,
  // 1, 2, 0.
  hintIndex_ = (hintIndex_ + 1) % static_cast<int>(availablePairs_.size());
  return true;
}

TileCell* Layout_t::HintTile(bool second) {
  if (hintIndex_ < 0 || hintIndex_ >= static_cast<int>(availablePairs_.size())) return nullptr;
  const auto& pair = availablePairs_[static_cast<std::size_t>(hintIndex_)];
  return Tile(second ? pair.second : pair.first);
}

// When the selected tile has several partners, the shuffled order of the list decides which one
// comes back.
TileCell* Layout_t::SelectedPartner() {
  if (selected_ < 0) return nullptr;
  for (const auto& [a, b] : availablePairs_) {
    if (a == selected_) return Tile(b);
    if (b == selected_) return Tile(a);
  }
  return nullptr;
}

TileCell* Layout_t::LastStepTile(int i) {
  if (history_.empty() || i < 0 || i >= static_cast<int>(history_.back().size())) return nullptr;
  return Tile(history_.back()[static_cast<std::size_t>(i)].item);
}

}  // namespace Lumo
