#pragma once

#include <vector>

#include "game/board/CollectMove.h"

namespace Lumo {
class Graphics;
}
struct TileCell;

// How a tile layout tells the play screen what happened. Tiles are the first cells of
// their items. Every operation does nothing by default, so a listener overrides only what
// it needs; the layouts skip every call while no listener is set.
class LayoutListener {
 public:
  virtual ~LayoutListener() = default;

  // A pair was removed; the tile is the pair's first (selected) tile.
  virtual void OnTileRemoved(TileCell* /*tile*/) {}
  // A click selected nothing, or the second tile does not pair with the selected one.
  virtual void OnSelectionRejected() {}
  // The selection changed; null once it was cleared.
  virtual void OnTileSelected(TileCell* /*tile*/) {}
  // After each hover update: the new target, or null when there is none or it is the same.
  virtual void OnHoverChanged(TileCell* /*tile*/) {}
  // A listed pair got a new kind during a pair re-deal.
  virtual void OnKindsRedealt(TileCell* /*a*/, TileCell* /*b*/) {}
  virtual void OnNoMoreMoves() {}
  // The click was on a tile with nothing on it but closed on both sides.
  virtual void OnInvalidClick() {}
  // A removal made a bridge deck vanish.
  virtual void OnTilesUnlocked() {}
  // The last call of a pair removal.
  virtual void OnRemovalFinished() {}
  virtual void OnLevelCleared() {}
  // Two tiles are about to change places (the swap tool's, or null in the swap mode).
  virtual void OnSwapToolUsed(TileCell* /*a*/, TileCell* /*b*/, TileCell* /*toolTile*/) {}
  virtual void OnGatherToolUsed(const std::vector<TileCell*>& /*tiles*/, TileCell* /*toolTile*/) {}
  virtual void OnChangeToolUsed(const std::vector<TileCell*>& /*tiles*/, TileCell* /*toolTile*/) {}
  virtual void OnSwapFirstPick() {}
  virtual void OnChangeFirstPick() {}
  // A shuffle reached its half-way point and the kinds were dealt again.
  virtual void OnShuffleMidpoint() {}
  virtual void OnSwapDone() {}
  virtual void OnChangeDone() {}
  virtual void OnGatherDone() {}
  // Every shuffle effect has ended.
  virtual void OnShuffleFinished() {}
  // A tool tile was selected: 1 swap, 2 change, 3 gather, 4 instant.
  virtual void OnToolSelected(int /*mode*/, TileCell* /*toolTile*/) {}
  // The tool tile was clicked again (1 to 3), or undo brought back an instant tool (4).
  virtual void OnToolCancelled(int /*mode*/, TileCell* /*toolTile*/) {}
  // After the tiles of a layer were drawn.
  virtual void DrawLayerEffects(int /*layer*/, Lumo::Graphics& /*graphics*/) {}
  // Before a tile is drawn: what lies under it.
  virtual void DrawTileEffects(Lumo::Graphics& /*graphics*/, TileCell* /*tile*/) {}
  // A removal continued a combo (count 2 or more); the tile is the pair's second.
  virtual void OnComboCount(int /*count*/, TileCell* /*tile*/) {}
  // The combo count reached 3: the bonus starts.
  virtual void OnComboBonus(TileCell* /*tile*/) {}
  // Swap-collection mode: tiles that left as collections, then the stranded ones.
  virtual void OnCollectionScored(const std::vector<TileCell*>& /*tiles*/, int /*unused*/) {}
  // Swap-collection mode: the stranded tiles and their partners removed after a swap.
  virtual void OnCollectionTiles(const std::vector<TileCell*>& /*tiles*/) {}
  // A layer-by-layer mode cleared a layer; the second list is empty.
  virtual void OnLayerCleared(const std::vector<TileCell*>& /*tiles*/, const std::vector<TileCell*>& /*second*/) {}
  // Swap-collection mode: lone tiles moved next to others, each to be shown and reported.
  virtual void OnCollectMoves(const std::vector<CollectMove>& /*moves*/) {}
};
