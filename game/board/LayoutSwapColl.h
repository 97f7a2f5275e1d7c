#pragma once

#include <vector>

#include "game/board/CollectMove.h"
#include "game/board/Layout.h"

namespace Lumo {

// The swap-collection mode: the player swaps two tiles, and a swap is allowed when it puts
// one of them next to a matching tile; such neighbours leave the board together as a
// collection. A tile left without any neighbour leaves with the first tile of its kind.
// The deal makes sure no two neighbours match at the start.
//
// Neighbours are two tiles of one layer whose top-left half-cells differ by at most one
// column and two rows, or two columns and one row. Matching neighbours follow the plain
// rule with the tileset's groups; the other kind tests compare kinds for equality.
class LayoutSwapColl_t : public Layout_t {
 public:
  // The most swaps the list of available swaps holds.
  static constexpr int kMaxListedSwaps = 21;

  void CollectSelectionHints(std::vector<TileCell*>& out) override;
  void DealTiles(bool requirePair) override;
  bool KindsMatch(int a, int b, bool byKind) const override;
  // Lists available swaps, each a tile and the place it moves to.
  void FindFreePairs() override;
  // The allowed-swap test: a the target, b the selected tile. Chooses the partners the
  // swap collects.
  bool CanRemovePair(int a, int b) override;
  bool IsCleared() const override;
  // The swap itself, once the play screen has shown the two tiles changing places.
  void ApplySwapTool() override;
  void ResolveSwapCollections() override;
  // Starts a swap of the target and the selected tile.
  void RemoveSelectedPair() override;
  // Not hidden under the layer above.
  bool IsTileFree(int item) const override;
  // Reports an arrived move; with none outstanding it runs a collection pass.
  void CollectionDone(int index) override;
  bool ShouldShadeTile(const TileCell& cell, int item) const override;
  void ApplyChangeTool() override;

  // The present ordinary tiles next to the item.
  std::vector<int> Neighbours(int item) const;
  int PartnerA() const { return partnerA_; }
  int PartnerB() const { return partnerB_; }
  const std::vector<CollectMove>& CollectMoves() const { return collectMoves_; }

 protected:
  // A swap takes uncovered tiles; a tool takes any tile without a type.
  bool IsTargetable(int item) const override;
  // A change left unfinished in the last level leaves no step open.
  void AfterLoad() override { changeStepOpen_ = false; }

 private:
  // The plain layout's kind rule, with its groups.
  bool PlainMatch(int kindA, int kindB) const { return Layout_t::KindsMatch(kindA, kindB, true); }
  bool AreNeighbours(int a, int b) const;
  // A random one of the tiles that match the kind by the plain rule; -1 when none does.
  int RandomMatching(const std::vector<int>& tiles, int kind);
  // Removes the tiles left without neighbours, each with the first other tile of its kind;
  // the removed tiles are appended.
  void RemoveStrandedTiles(std::vector<TileCell*>& removed);
  void ScoreCollection(const std::vector<TileCell*>& collected, const std::vector<TileCell*>& stranded);
  void RunCollectionPass();
  void PlanCollectMoves();
  void RecordMove(const CollectMove& move);

  // The deal's steps.
  void SetDealtKind(int item, int kind);
  // The first pool kind that matches none of the dealt kinds around the tiles; 0 if none.
  int KindAvoiding(const std::vector<int>& around);
  std::vector<int> DealtKindsAround(int item) const;
  void Spread(int a, int b);
  // Re-deals matching neighbours of a layer apart; false when it cannot.
  bool SeparateMatchingNeighbours(const std::vector<int>& layerTiles);
  bool IsGoodDeal();

  std::vector<int> kindPool_;
  int partnerA_ = -1;
  int partnerB_ = -1;
  std::vector<CollectMove> collectMoves_;
  int arrived_ = 0;
  // A change tool's step waits for the collections it made before it is stored.
  bool changeStepOpen_ = false;
};

}  // namespace Lumo
