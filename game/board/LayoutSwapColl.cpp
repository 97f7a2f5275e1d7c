/*
 * Plays a mode in which two tiles trade kinds so that equal ones come to lie side by side and
 * leave the board. CanRemovePair chooses the partners, RemoveSelectedPair hides the two tiles and
 * announces the swap, and ApplySwapTool later changes the board from the stored indices and
 * partners. The change tool works in two halves as well, with its history step left open until
 * ResolveSwapCollections closes it. Collection passes remove further matches and move lone tiles
 * next to others, one pass after another, until a pass finds nothing.
 */
#include "game/board/LayoutSwapColl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <span>

#include "game/board/LayoutListener.h"
#include "game/board/RandomShuffle.h"
#include "lib/CRandom.h"

namespace Lumo {
namespace {

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// A tile spans two half-cells each way, so a distance of 2 means touching edges. Offsets of 2
// columns and 1 row still share half an edge and count; 2 and 2 meet only at a corner and do not.
bool LayoutSwapColl_t::AreNeighbours(int a, int b) const {
  const TileCell& ta = Item(a).First();
  const TileCell& tb = Item(b).First();
  if (a == b || ta.layer != tb.layer) return false;
  const int columns = std::abs(ta.column - tb.column);
  const int rows = std::abs(ta.row - tb.row);
  return (columns <= 1 && rows <= 2) || (columns <= 2 && rows <= 1);
}

std::vector<int> LayoutSwapColl_t::Neighbours(int item) const {
  std::vector<int> neighbours;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (tile.present && tile.type == TileType::kPlain && AreNeighbours(item, i)) neighbours.push_back(i);
  }
  return neighbours;
}

bool LayoutSwapColl_t::KindsMatch(int a, int b, bool byKind) const {
  return byKind ? a == b : Item(a).First().kind == Item(b).First().kind;
}

bool LayoutSwapColl_t::IsTileFree(int item) const { return !IsHidden(item); }

bool LayoutSwapColl_t::ShouldShadeTile(const TileCell& /*cell*/, int item) const { return !IsUncovered(item); }

// A layout that has goal tiles is cleared when none of them is present, whatever else remains.
// Without goals, two tiles left are enough, because a swap needs three: the two that trade places
// and a partner.
bool LayoutSwapColl_t::IsCleared() const {
  bool hasGoals = false;
  for (int i = 0; i < itemCount_; ++i) hasGoals = hasGoals || Item(i).First().type == TileType::kGoal;
  int left = 0;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (!tile.present) continue;
    if (hasGoals && tile.type == TileType::kGoal) return false;
    if (tile.type == TileType::kPlain || tile.type == TileType::kGoal) ++left;
  }
  return hasGoals || left < 3;
}

// With a tool in hand a covered plain tile can be the target too; without one, only an uncovered
// tile can.
bool LayoutSwapColl_t::IsTargetable(int item) const {
  return toolMode == kNoTool ? IsUncovered(item) : Item(item).First().type == TileType::kPlain;
}

void LayoutSwapColl_t::CollectSelectionHints(std::vector<TileCell*>& out) {
  if (selected_ < 0) return;
  out.push_back(Tile(selected_));
  // A listed swap works from either end, so the selection is looked for on both sides; a tile
  // reached through several swaps is added once.
  for (const auto& [s, t] : availablePairs_) {
    if (s != selected_ && t != selected_) continue;
    TileCell* other = Tile(s == selected_ ? t : s);
    if (!Contains(out, other)) out.push_back(other);
  }
}

// Returns -1 when no tile matches, which the callers read as having no partner.
int LayoutSwapColl_t::RandomMatching(const std::vector<int>& tiles, int kind) {
  std::vector<int> matching;
  for (const int tile : tiles) {
    if (PlainMatch(Item(tile).First().kind, kind)) matching.push_back(tile);
  }
  if (matching.empty()) return -1;
  return matching[static_cast<std::size_t>(crt::rand()) % matching.size()];
}

// Besides answering, this stores the partners that ApplySwapTool will use, and picks them at
// random, so a second call may choose others. The first argument must be the tile that becomes
// swapFirst_, the target, and the second the selected one.
bool LayoutSwapColl_t::CanRemovePair(int a, int b) {
  partnerA_ = partnerB_ = -1;
  if (Item(a).First().type != TileType::kPlain || Item(b).First().type != TileType::kPlain) return false;
  std::vector<int> aroundA = Neighbours(a);
  std::vector<int> aroundB = Neighbours(b);
  // The two tiles trade kinds, so neither can be a partner for the other.
  std::erase(aroundA, b);
  std::erase(aroundB, a);
  // Each tile moves to the other's place: a partner is a tile next to that place.
  partnerA_ = RandomMatching(aroundB, Item(a).First().kind);
  // With kind 5 on a and kind 8 on b, partnerA_ is a 5 next to b and partnerB_ an 8 next to a. One
  // of them is enough for the swap.
  partnerB_ = RandomMatching(aroundA, Item(b).First().kind);
  return partnerA_ >= 0 || partnerB_ >= 0;
}

// Removes nothing yet. The indices are saved because the selection is cleared here, and both tiles
// stay hidden until ApplySwapTool shows them again.
void LayoutSwapColl_t::RemoveSelectedPair() {
  swapFirst_ = target_;
  swapSecond_ = selected_;
  currentStep_.clear();
  TileCell* selected = Tile(selected_);
  TileCell* target = Tile(target_);
  Notify([&](LayoutListener& l) { l.OnSwapToolUsed(selected, target, nullptr); });
  selected->shown = false;
  target->shown = false;
  target_ = selected_ = pointed_ = hintIndex_ = -1;
}

void LayoutSwapColl_t::RemoveStrandedTiles(std::vector<TileCell*>& removed) {
  // Each removal can strand further tiles, so the board is scanned until a whole pass removes
  // nothing. This relies on RemoveTile clearing the present flag; otherwise the loop would not
  // end.
  for (bool removedAny = true; removedAny;) {
    removedAny = false;
    for (int b = 0; b < itemCount_; ++b) {
      const TileCell& tile = Item(b).First();
      if (!tile.present || tile.type != TileType::kPlain || !Neighbours(b).empty()) continue;
      RemoveTile(b, LayoutHistoryRecord::kRemovedOrChanged, true, true);
      removed.push_back(Tile(b));
      removedAny = true;
      // One more tile of the same kind leaves with the stranded one, wherever it lies, so the
      // count of that kind falls by two. If there is no other, the stranded tile goes alone.
      for (int other = 0; other < itemCount_; ++other) {
        const TileCell& candidate = Item(other).First();
        if (candidate.present && candidate.type == TileType::kPlain && candidate.kind == tile.kind) {
          RemoveTile(other, LayoutHistoryRecord::kRemovedOrChanged, true, true);
          removed.push_back(Tile(other));
          break;
        }
      }
    }
  }
}

void LayoutSwapColl_t::ScoreCollection(const std::vector<TileCell*>& collected,
                                       const std::vector<TileCell*>& stranded) {
  // Stranded tiles alone score nothing: they are reported only along with a collection.
  if (collected.empty() || !listener) return;
  std::vector<TileCell*> scored = collected;
  scored.insert(scored.end(), stranded.begin(), stranded.end());
  listener->OnCollectionScored(scored, 0);
  listener->OnCollectionTiles(stranded);
}

void LayoutSwapColl_t::ApplySwapTool() {
  // The swap's step holds its own records only, whatever else ran while the tiles flew.
  currentStep_.clear();
  const int first = swapFirst_;
  const int second = swapSecond_;
  const int kindFirst = Item(first).First().kind;
  const int kindSecond = Item(second).First().kind;
  // The records come before the kinds change, so one undo brings back the board of
  // before the swap.
  std::vector<TileCell*> collected;
  if (partnerA_ >= 0) {
    // After the trade the second place holds the first tile's kind, so the second item leaves
    // together with the partner next to it.
    for (const int item : {second, partnerA_}) {
      collected.push_back(Tile(item));
      RemoveTile(item, LayoutHistoryRecord::kRemovedOrChanged, true, true);
    }
    // The first item may stay on the board with a new kind, so its old kind needs a record too.
    PushRecord(first, LayoutHistoryRecord::kRemovedOrChanged);
  }
  // A tile next to both places that matches both kinds leaves with the first collection.
  if (partnerB_ >= 0 && partnerB_ != partnerA_) {
    for (const int item : {first, partnerB_}) {
      collected.push_back(Tile(item));
      RemoveTile(item, LayoutHistoryRecord::kRemovedOrChanged, true, true);
    }
    PushRecord(second, LayoutHistoryRecord::kRemovedOrChanged);
  }
  // The items keep their places and only the kinds cross over. If the first is 5, the second 8 and
  // only partnerA_ was found, the second item and its partner leave and the first stays as an 8.
  SetTileKind(first, kindSecond);
  SetTileKind(second, kindFirst);
  for (const int item : {first, second}) Item(item).First().shown = true;
  std::vector<TileCell*> stranded;
  // Runs after the kinds have changed, since it compares kinds to find the tile that leaves along
  // with a stranded one.
  RemoveStrandedTiles(stranded);
  FindFreePairs();
  ScoreCollection(collected, stranded);
  partnerA_ = partnerB_ = -1;
  history_.push_back(currentStep_);
  target_ = selected_ = pointed_ = -1;
  toolMode = kNoTool;
  Notify([](LayoutListener& l) { l.OnSwapDone(); });
}

// Removes each plain tile that lies next to one of its own kind, together with the first such
// neighbour. Neighbours are looked up afresh for each tile, so one already taken is not used
// twice.
void LayoutSwapColl_t::ResolveSwapCollections() {
  // After a change its records wait in the current step for the collections it made. After
  // a swap, whose step is stored already, what is collected now is a step of its own: taking
  // the swap's step again would store it twice, and the second undo of it would do nothing.
  if (!changeStepOpen_) currentStep_.clear();
  changeStepOpen_ = false;
  std::vector<TileCell*> collected;
  std::vector<LayoutHistoryRecord> records;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (!tile.present || tile.type != TileType::kPlain) continue;
    for (const int j : Neighbours(i)) {
      if (Item(j).First().kind != tile.kind) continue;
      for (const int item : {i, j}) {
        LayoutHistoryRecord record;
        record.item = item;
        record.kind = Item(item).First().kind;
        records.push_back(record);
        collected.push_back(Tile(item));
        // The records are gathered by hand in their own list, because they have to go in front of
        // those already waiting in the step.
        RemoveTile(item, LayoutHistoryRecord::kRemovedOrChanged, false, true);
      }
      break;
    }
  }
  // In front of the change tool's records: undo gives the tiles back and then the kinds
  // they had before the change.
  currentStep_.insert(currentStep_.begin(), records.begin(), records.end());
  std::vector<TileCell*> stranded;
  RemoveStrandedTiles(stranded);
  FindFreePairs();
  ScoreCollection(collected, stranded);
  // An empty step is not stored, so an undo is not spent on nothing.
  if (!currentStep_.empty()) history_.push_back(currentStep_);
}

// The picked tile gives the new kind and the target names the kind to replace: with a 4 picked and
// a 9 as target, each present 9 becomes a 4, the target included.
void LayoutSwapColl_t::ApplyChangeTool() {
  const int picked = selected_;
  const int model = target_;
  currentStep_.clear();
  const int newKind = Item(picked).First().kind;
  const int modelKind = Item(model).First().kind;
  std::vector<TileCell*> changed;
  for (int i = 0; i < itemCount_; ++i) {
    TileCell& tile = Item(i).First();
    if (i == picked || !tile.present || tile.kind != modelKind) continue;
    changed.push_back(&tile);
    // Recorded before the kind is replaced, so that the old one can come back.
    PushRecord(i, LayoutHistoryRecord::kRemovedOrChanged);
    SetTileKind(i, newKind);
  }
  RemoveTile(toolTile_, LayoutHistoryRecord::kRemovedOrChanged, true, true);
  TileCell* tool = Tile(toolTile_);
  Notify([&](LayoutListener& l) { l.OnChangeToolUsed(changed, tool); });
  target_ = selected_ = pointed_ = toolTile_ = hintIndex_ = -1;
  FindFreePairs();
  toolMode = kNoTool;
  // The step goes onto the history once the collections the change made have left.
  changeStepOpen_ = true;
  Notify([](LayoutListener& l) { l.OnChangeDone(); });
}

// Lists swaps as pairs of the tile that moves and the tile it trades with. For two uncovered tiles
// f and g of one kind, f can trade with a neighbour n of g and so land beside g.
void LayoutSwapColl_t::FindFreePairs() {
  hintIndex_ = -1;
  availablePairs_.clear();
  std::vector<int> order(static_cast<std::size_t>(itemCount_));
  std::iota(order.begin(), order.end(), 0);
  // The list is capped, so a fixed order would favour the tiles with low indices.
  RandomShuffle(std::span<int>(order));
  const auto playable = [this](int item) {
    const TileCell& tile = Item(item).First();
    return tile.present && tile.type == TileType::kPlain && IsUncovered(item);
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      // This leaves only the inner loop; each later round of the outer loop then stops here at its
      // first step.
      if (static_cast<int>(availablePairs_.size()) >= kMaxListedSwaps) break;
      const int f = order[i];
      const int g = order[j];
      if (!playable(f) || !playable(g) || !KindsMatch(f, g, false)) continue;
      // f moves to the place of one of g's neighbours.
      std::vector<int> around = Neighbours(g);
      RandomShuffle(std::span<int>(around));
      for (const int n : around) {
        if (n == f || !IsUncovered(n)) continue;
        availablePairs_.emplace_back(f, n);
        // One swap for each matching pair is enough, which leaves more of the capped list to other
        // pairs.
        break;
      }
    }
  }
  RandomShuffle(std::span<std::pair<int, int>>(availablePairs_));
}

// Counts the moved tiles as they arrive and shows each one. With three moves the first two calls
// only show their tiles, and the third also starts the next pass. Without any open move, a call
// starts a pass at once.
void LayoutSwapColl_t::CollectionDone(int index) {
  if (arrived_ >= static_cast<int>(collectMoves_.size())) {
    RunCollectionPass();
    return;
  }
  if (index >= 0 && index < static_cast<int>(collectMoves_.size())) {
    Item(collectMoves_[static_cast<std::size_t>(index)].item).First().shown = true;
  }
  if (++arrived_ == static_cast<int>(collectMoves_.size())) RunCollectionPass();
}

void LayoutSwapColl_t::RunCollectionPass() {
  currentStep_.clear();
  std::vector<TileCell*> listed;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (!tile.present || tile.type != TileType::kPlain) continue;
    const std::vector<int> around = Neighbours(i);
    if (around.empty()) continue;
    const int other = RandomMatching(around, tile.kind);
    if (other < 0) continue;
    for (const int item : {i, other}) {
      RemoveTileByRecord(Tile(item));
      listed.push_back(Tile(item));
    }
  }
  // This ends the chain of passes. The arrival counter stays at the end of the old moves, so the
  // next CollectionDone starts a fresh pass.
  if (listed.empty()) return;
  // Planning comes after the removals, which may have left tiles alone, and before the records,
  // which are made from the planned moves.
  PlanCollectMoves();
  for (const CollectMove& move : collectMoves_) RecordMove(move);
  if (listener) listener->OnCollectionScored(listed, 0);
  history_.push_back(currentStep_);
  target_ = selected_ = pointed_ = -1;
  FindFreePairs();
}

// Keeps both the old and the new place, so that the move can be traced back.
void LayoutSwapColl_t::RecordMove(const CollectMove& move) {
  LayoutHistoryRecord record;
  record.item = move.item;
  record.kind = Item(move.item).First().kind;
  record.type = LayoutHistoryRecord::kMoved;
  record.oldColumn = move.oldColumn;
  record.oldRow = move.oldRow;
  record.oldLayer = move.oldLayer;
  record.newColumn = move.newColumn;
  record.newRow = move.newRow;
  record.newLayer = move.newLayer;
  currentStep_.push_back(record);
}

// Sends each plain tile without neighbours to a free place beside the nearest suitable tile on its
// layer. Positions stay unchanged until all the moves are planned, so one lone tile's plan does
// not alter which others count as lone.
void LayoutSwapColl_t::PlanCollectMoves() {
  arrived_ = 0;
  collectMoves_.clear();
  // The places taken so far, the planned ones included: a lone tile never lands on
  // another tile.
  TileGrid taken = grid_;
  // Column and row offsets of the places that touch an edge: beside the tile, level or half a tile
  // lower, and above or below it, level or half a tile to the right. For a tile at column 10, row
  // 4, the first is column 8, row 4.
  constexpr std::array<std::pair<int, int>, 8> kAround = {
      {{-2, 0}, {-2, 1}, {2, 0}, {2, 1}, {0, -2}, {1, -2}, {0, 2}, {1, 2}}};
  for (int i = 0; i < itemCount_; ++i) {
    TileCell& lone = Item(i).First();
    if (!lone.present || lone.type != TileType::kPlain || !Neighbours(i).empty()) continue;
    int destination = -1;
    int nearest = 0;
    for (int d = 0; d < itemCount_; ++d) {
      const TileCell& tile = Item(d).First();
      // The destination must have neighbours of its own, so that two lone tiles do not chase each
      // other, and another kind than the lone tile.
      if (!tile.present || tile.type != TileType::kPlain || tile.layer != lone.layer || tile.kind == lone.kind ||
          Neighbours(d).empty()) {
        continue;
      }
      const int distance = std::abs(tile.row - lone.row) + std::abs(tile.column - lone.column);
      if (destination < 0 || distance < nearest) {
        destination = d;
        nearest = distance;
      }
    }
    if (destination < 0) continue;
    const TileCell& next = Item(destination).First();
    int bestColumn = 0;
    int bestRow = 0;
    double bestDistance = -1.0;
    for (const auto& [dc, dr] : kAround) {
      const int column = next.column + dc;
      const int row = next.row + dr;
      // Checking the top-left and bottom-right half-cells is enough to know that the whole tile
      // lies inside the grid.
      if (!TileGrid::Inside(lone.layer, row, column) || !TileGrid::Inside(lone.layer, row + 1, column + 1) ||
          !taken.TileCellsAre(lone.layer, row, column, false)) {
        continue;
      }
      const double distance = std::hypot(column - lone.column, row - lone.row);
      // The negative start value marks that no place has been found yet. At equal distance the
      // earlier offset wins, and a tile without a free place stays where it is.
      if (bestDistance < 0.0 || distance < bestDistance) {
        bestDistance = distance;
        bestColumn = column;
        bestRow = row;
      }
    }
    if (bestDistance < 0.0) continue;
    // Marks the place at once, so that the next lone tile cannot choose it.
    taken.SetTile(lone.layer, bestRow, bestColumn, true);
    CollectMove move;
    move.item = i;
    move.newColumn = static_cast<float>(bestColumn);
    move.newRow = static_cast<float>(bestRow);
    move.newLayer = static_cast<float>(lone.layer);
    move.oldColumn = static_cast<float>(lone.column);
    move.oldRow = static_cast<float>(lone.row);
    move.oldLayer = static_cast<float>(lone.layer);
    collectMoves_.push_back(move);
    // The tile stays hidden at its new place until CollectionDone reports that it has arrived.
    lone.shown = false;
  }
  if (collectMoves_.empty() || !listener) return;
  for (const CollectMove& move : collectMoves_) {
    const TileCell& tile = Item(move.item).First();
    // The old cells must be cleared before PlaceItem overwrites the row and column they are found
    // by.
    grid_.SetTile(tile.layer, tile.row, tile.column, false);
  }
  for (const CollectMove& move : collectMoves_) {
    const int layer = static_cast<int>(move.newLayer);
    const int row = static_cast<int>(move.newRow);
    const int column = static_cast<int>(move.newColumn);
    PlaceItem(move.item, layer, row, column);
    grid_.SetTile(layer, row, column, true);
  }
  UpdateVisibility();
  listener->OnCollectMoves(collectMoves_);
}

}  // namespace Lumo
