/*
 * Deals, plays and undoes a layout one layer at a time, leaving to the derived class how a layer
 * is dealt and which two tiles clear it. currentLayer_ ties the methods together: hovering,
 * shading and the pair list all look only at that layer. Clearing a layer stores it as one history
 * step and lowers the number, and undo raises it again, so the number and the history must change
 * together.
 */
#include "game/board/LayoutLayerByLayer.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>

#include "engine/base/FormatText.h"
#include "game/board/LayoutFile.h"
#include "game/board/LayoutListener.h"
#include "game/board/RandomShuffle.h"
#include "game/board/TileKindTable.h"
#include "game/board/UngroupedKinds.h"

namespace Lumo {

int LayoutLayerByLayer_t::HighestTileLayer() const {
  int highest = 0;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (tile.present) highest = std::max(highest, tile.layer);
  }
  return highest;
}

int LayoutLayerByLayer_t::DistinctTileKinds() {
  // Counted once, at the first call, and kept; the set drops the kinds the table repeats.
  static const int count = static_cast<int>(std::set<int>(TileKindTable().begin(), TileKindTable().end()).size());
  return count;
}

bool LayoutLayerByLayer_t::AcceptsLayout(const LayoutFile& file, std::string& error) const {
  std::array<int, TileGrid::kLayers> perLayer{};
  int highest = 0;
  for (const LayoutTileLine& line : file.tiles) {
    if (line.typePlusOne - 1 != TileType::kPlain) {
      error = "the layer-by-layer modes play ordinary tiles only";
      return false;
    }
    // The index relies on the layer lying inside the grid, which ReadLayoutFile checks.
    ++perLayer[static_cast<std::size_t>(line.layer)];
    highest = std::max(highest, line.layer);
  }
  // A gap below the highest layer is put to the mode as a layer of 0 tiles. Play goes down one
  // layer at a time, and an empty layer would offer no two tiles to pick.
  for (int layer = 0; layer <= highest; ++layer) {
    const int tiles = perLayer[static_cast<std::size_t>(layer)];
    if (!LayerSizeAllowed(tiles)) {
      error = FormatText("layer %d holds %d tiles, which this mode cannot deal", layer, tiles);
      return false;
    }
  }
  return true;
}

void LayoutLayerByLayer_t::AfterLoad() {
  // The highest layer stays fixed during play as the limit for undo, while the current one goes
  // down.
  highestLayer_ = HighestTileLayer();
  currentLayer_ = highestLayer_;
}

void LayoutLayerByLayer_t::DealTiles(bool /*requirePair*/) {
  std::array<int, kTileKindTableSize> pool = TileKindTable();
  RandomShuffle(std::span<int>(pool));
  std::size_t position = 0;
  // A new deal takes the layer from the tiles still present, so cleared layers are not played
  // again.
  currentLayer_ = HighestTileLayer();
  std::array<std::vector<int>, TileGrid::kLayers> layers;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (tile.present && TileGrid::Inside(tile.layer, 0, 0)) layers[static_cast<std::size_t>(tile.layer)].push_back(i);
  }
  for (std::vector<int>& tiles : layers) {
    if (tiles.empty()) continue;
    RandomShuffle(std::span<int>(tiles));
    // Kinds are drawn from the pool until the layer has as many different ones as tiles;
    // one turn of the pool meets every kind, so a layer too large for the kinds stops
    // there rather than drawing for ever.
    std::vector<int> kinds;
    for (std::size_t drawn = 0; kinds.size() < tiles.size() && drawn < pool.size(); ++drawn) {
      // For a layer of two and a pool starting 4, 4, 7, the second 4 is skipped and three draws
      // give the kinds 4 and 7. The position carries on into the next layer.
      const int kind = pool[position % pool.size()];
      if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
      RandomShuffle(std::span<int>(kinds));
      ++position;
    }
    // Only a merged second layout can stack more tiles on a layer than there are kinds;
    // such a layer keeps the kinds it had.
    if (kinds.size() == tiles.size()) DealLayer(tiles, kinds);
  }
  ApplyTypePictures();
  // The pairs depend on the kinds just dealt and on currentLayer_, so they are listed last.
  FindFreePairs();
}

void LayoutLayerByLayer_t::UpdateHover(int x, int y) {
  const int previous = target_;
  const int pointedTile = TileAt(x, y);
  target_ = pointed_ = pointedTile;
  // An unchanged tile was accepted as target before, so it stays the target without a second layer
  // check.
  if (pointedTile < 0 || pointedTile == previous) {
    Notify([](LayoutListener& l) { l.OnHoverChanged(nullptr); });
    return;
  }
  TileCell& tile = *Tile(pointedTile);
  // A tile of another layer is no target, and the listener hears nothing of it.
  if (tile.layer != currentLayer_) {
    target_ = -1;
    return;
  }
  ShowHover(tile);
}

// With byKind set, a and b are kinds themselves; otherwise they are item indexes, whose first
// cells give the kinds.
bool LayoutLayerByLayer_t::KindsMatch(int a, int b, bool byKind) const {
  return byKind ? UngroupedKindsMatch(a, b) : UngroupedKindsMatch(Item(a).First().kind, Item(b).First().kind);
}

// Lists the picks that would clear the current layer, as IsLayerPair judges them, so the two tiles
// need not match. Once the current layer is -1 no tile qualifies and the list stays empty.
void LayoutLayerByLayer_t::FindFreePairs() {
  hintIndex_ = -1;
  availablePairs_.clear();
  std::vector<int> layerTiles;
  for (int i = 0; i < itemCount_; ++i) {
    const TileCell& tile = Item(i).First();
    if (tile.present && tile.type == TileType::kPlain && tile.layer == currentLayer_) layerTiles.push_back(i);
  }
  for (std::size_t j = 0; j < layerTiles.size(); ++j) {
    for (std::size_t i = j + 1; i < layerTiles.size(); ++i) {
      if (IsLayerPair(layerTiles[j], layerTiles[i])) availablePairs_.emplace_back(layerTiles[j], layerTiles[i]);
    }
  }
  RandomShuffle(std::span<std::pair<int, int>>(availablePairs_));
}

bool LayoutLayerByLayer_t::IsCleared() const { return currentLayer_ == -1; }

// Needs both target_ and selected_ to be set. The pair is removed first, then the rest of its
// layer, and all of it goes into the history as a single step, so one undo brings back the whole
// layer.
void LayoutLayerByLayer_t::RemoveSelectedPair() {
  currentStep_.clear();
  RemoveTile(target_, LayoutHistoryRecord::kRemovedOrChanged, true, true);
  RemoveTile(selected_, LayoutHistoryRecord::kRemovedOrChanged, true, true);
  TileCell* first = Tile(selected_);
  Notify([&](LayoutListener& l) { l.OnTileRemoved(first); });
  std::vector<TileCell*> cleared;
  for (const std::vector<TileCell*>& drawList : drawLists_) {
    for (TileCell* cell : drawList) {
      // The pair is no longer present here, so the list given to OnLayerCleared holds only the
      // other tiles.
      if (!cell->present || cell->layer != currentLayer_) continue;
      RemoveTile(cell->itemIndex, LayoutHistoryRecord::kRemovedOrChanged, true, true);
      cleared.push_back(cell);
    }
  }
  history_.push_back(currentStep_);
  // This must come before FindFreePairs, which lists the pairs of the layer now to be played. The
  // two notices below also find the new layer number already in place.
  --currentLayer_;
  target_ = selected_ = pointed_ = -1;
  FindFreePairs();
  hintIndex_ = -1;
  Notify([](LayoutListener& l) { l.OnRemovalFinished(); });
  Notify([&](LayoutListener& l) { l.OnLayerCleared(cleared, {}); });
}

void LayoutLayerByLayer_t::Undo() {
  // With 3 as the highest layer and 3 still being played, 3 < 4 stops the undo; after one cleared
  // layer 3 < 3 is false and it goes on.
  if (history_.empty() || highestLayer_ < currentLayer_ + 1) return;
  // Raised before the base class undoes the step, so that any overridden method it calls sees the
  // layer that is coming back.
  ++currentLayer_;
  Layout_t::Undo();
}

// The tile's own layer is not looked at here; UpdateHover and FindFreePairs compare it with the
// current one themselves.
bool LayoutLayerByLayer_t::IsTileFree(int item) const { return !IsHidden(item); }

bool LayoutLayerByLayer_t::ShouldShadeTile(const TileCell& cell, int /*item*/) const {
  return cell.layer != currentLayer_;
}

}  // namespace Lumo
