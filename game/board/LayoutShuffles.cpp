// The two shuffles: a full re-deal and a re-deal of the kinds that cannot be paired, each
// shown by a snow animation over the tiles that dealt again at its middle.

#include "game/board/Layout.h"
#include "game/board/LayoutListener.h"
#include "game/board/LayoutViewPart.h"
#include "game/board/TileKindTable.h"
#include "lib/CRandom.h"

namespace Lumo {

void Layout_t::ClearShuffleEffects() {
  if (view_) view_->ClearShuffleEffects();
}

// Returns what the view reports for the plain tiles on top, or 0 without a view. Tiles left out
// here are still dealt again; they just show no snow.
int Layout_t::HandOutShuffleEffects(const std::vector<int>& tiles) {
  if (!view_) return 0;
  std::vector<int> onTop;
  for (const int item : tiles) {
    if (Item(item).First().type == TileType::kPlain && IsTopExposed(item)) onTop.push_back(item);
  }
  return view_->StartShuffleEffects(onTop);
}

// The number of effects is ignored: if none starts, UpdateShuffle does the deal when it finds
// nothing running.
void Layout_t::StartShuffle() {
  shuffleMode_ = kFullShuffle;
  halfwayReached_ = false;
  ClearShuffleEffects();
  std::vector<int> tiles;
  for (int i = 0; i < itemCount_; ++i) {
    if (Item(i).First().present && Item(i).First().type != TileType::kGoal) tiles.push_back(i);
  }
  HandOutShuffleEffects(tiles);
}

// Lists one tile for each kind that an odd number of present tiles match. Where equal kinds match,
// five tiles of a kind list the first of them and six list none. An empty or odd list cannot be
// dealt in pairs and starts no shuffle.
bool Layout_t::StartParityShuffle() {
  redealList_.clear();
  std::vector<int> notedKinds;
  for (int t = 0; t < itemCount_; ++t) {
    const TileCell& tile = Item(t).First();
    if (!tile.present || tile.type == TileType::kGoal) continue;
    bool noted = false;
    for (const int kind : notedKinds) noted = noted || KindsMatch(tile.kind, kind, true);
    if (noted) continue;
    int matching = 0;
    for (int i = 0; i < itemCount_; ++i) {
      const TileCell& other = Item(i).First();
      if (other.present && other.type != TileType::kGoal && KindsMatch(i, t, false)) ++matching;
    }
    if (matching % 2 != 0) {
      redealList_.push_back(t);
      notedKinds.push_back(tile.kind);
    }
  }
  if (redealList_.empty() || redealList_.size() % 2 != 0) return false;
  shuffleMode_ = kPairShuffle;
  halfwayReached_ = false;
  ClearShuffleEffects();
  // False here means only that no snow started: the mode is already set, so the next UpdateShuffle
  // still deals the list again.
  return HandOutShuffleEffects(redealList_) > 0;
}

// Gives each two listed tiles one new common kind. Five tiles of one kind and three of another
// become four and two, and the new kind gains two, so no odd count is left over.
void Layout_t::RedealListedPairs() {
  // The changes are added to the last stored step, so without one nothing is dealt.
  if (history_.empty()) return;
  for (std::size_t i = 0; i + 1 < redealList_.size(); i += 2) {
    const int a = redealList_[i];
    const int b = redealList_[i + 1];
    int index = crt::rand() * kTileKindTableSize / crt::kRandMax;
    // The scaling reaches the table size itself only when the random number is at its maximum;
    // that one case wraps to the first entry.
    if (index == kTileKindTableSize) index = 0;
    const int kind = TileKindTable()[static_cast<std::size_t>(index)];
    for (const int item : {a, b}) {
      LayoutHistoryRecord record;
      record.item = item;
      // The old kind must be noted before SetTileKind replaces it, or undo would have nothing to
      // return to.
      record.kind = Item(item).First().kind;
      history_.back().push_back(record);
      currentStep_.push_back(record);
      SetTileKind(item, kind);
    }
    TileCell* tileA = Tile(a);
    TileCell* tileB = Tile(b);
    Notify([&](LayoutListener& l) { l.OnKindsRedealt(tileA, tileB); });
  }
  redealList_.clear();
  FindFreePairs();
}

void Layout_t::UpdateShuffle() {
  // Without a view part no tile has snow: the shuffle deals again on its first update.
  const bool watchHalfway = shuffleMode_ != kNoShuffle && !halfwayReached_;
  const LayoutViewPart::ShuffleStep step =
      view_ ? view_->AdvanceShuffleEffects(watchHalfway) : LayoutViewPart::ShuffleStep{};
  if (watchHalfway && step.halfway) {
    // Set before dealing, so later updates of the same shuffle no longer watch for the middle and
    // the tiles are dealt once.
    halfwayReached_ = true;
    if (shuffleMode_ == kFullShuffle) {
      DealTiles(true);
    } else {
      RedealListedPairs();
    }
    Notify([](LayoutListener& l) { l.OnShuffleMidpoint(); });
  }
  if (step.running) return;
  // Effects that end outside a shuffle are only cleared away, without telling the listeners.
  if (shuffleMode_ == kNoShuffle) {
    ClearShuffleEffects();
    return;
  }
  if (!halfwayReached_) {
    // Without effects to reach their middle (no tile on top, or no frames) the tiles are
    // dealt again now.
    if (shuffleMode_ == kFullShuffle) {
      DealTiles(true);
      Notify([](LayoutListener& l) { l.OnShuffleMidpoint(); });
    } else if (!redealList_.empty() && redealList_.size() % 2 == 0) {
      RedealListedPairs();
      Notify([](LayoutListener& l) { l.OnShuffleMidpoint(); });
    }
  }
  // The mode is reset before the listeners hear of the end, so a shuffle that one of them starts
  // in response is not wiped out.
  shuffleMode_ = kNoShuffle;
  Notify([](LayoutListener& l) { l.OnShuffleFinished(); });
}

}  // namespace Lumo
