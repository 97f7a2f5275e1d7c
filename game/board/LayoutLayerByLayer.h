#pragma once

#include <vector>

#include "game/board/Layout.h"

namespace Lumo {

// What the two layer-by-layer modes share: the layout is played one layer at a time from
// the highest down, and one correct pick of two tiles clears the whole layer. Only the
// tiles of the current layer can be targeted, kinds match when equal (no groups), and
// the level is cleared once layer 0 is gone.
//
// Each layer is dealt kinds from the kind table, all different but for the pairs the mode
// asks for, so a layer holds at least two and at most as many tiles as the table has
// kinds, every layer from 0 to the highest holds tiles, and the tiles are all ordinary:
// other layouts are refused.
class LayoutLayerByLayer_t : public Layout_t {
 public:
  void Undo() override;
  // The argument is not used: every deal can be played to its end.
  void DealTiles(bool requirePair) override;
  void UpdateHover(int x, int y) override;
  bool KindsMatch(int a, int b, bool byKind) const override;
  void FindFreePairs() override;
  bool IsCleared() const override;
  void RemoveSelectedPair() override;
  // Not hidden under the layer above.
  bool IsTileFree(int item) const override;
  bool ShouldShadeTile(const TileCell& cell, int item) const override;

  // The layer being played; -1 when all are done.
  int CurrentLayer() const { return currentLayer_; }
  // The highest layer that held a tile after loading; 0 when none did.
  int HighestLayer() const { return highestLayer_; }
  int HighestTileLayer() const;
  // How many different kinds the kind table holds: the most tiles a layer can be dealt.
  static int DistinctTileKinds();

 protected:
  void AfterLoad() override;
  bool AcceptsLayout(const LayoutFile& file, std::string& error) const override;
  // Whether the deal can make the mode's layer of this many tiles (at most the number of
  // different kinds).
  virtual bool LayerSizeAllowed(int tiles) const = 0;
  // Gives the layer's tiles, in a random order, their kinds from n different kinds.
  virtual void DealLayer(const std::vector<int>& tiles, const std::vector<int>& kinds) = 0;
  // Whether two tiles of the current layer are the pick that clears it.
  virtual bool IsLayerPair(int a, int b) const = 0;

 private:
  int currentLayer_ = -1;
  int highestLayer_ = 0;
};

}  // namespace Lumo
