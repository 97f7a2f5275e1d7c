#pragma once

#include "game/board/Layout.h"

namespace Lumo {

// The logical-pair mode: a pair is two different pictures that belong together, entry 1
// with entry 2, 3 with 4 and so on, of the last tileset of the list, which holds its
// pictures in companion order. Two goal tiles pair with each other. The change and
// gather tools have no use here: their tiles become ordinary ones.
class LayoutLogicPair_t : public Layout_t {
 public:
  bool KindsMatch(int a, int b, bool byKind) const override;
  // The last tileset of the list.
  Tileset* CurrentTileset() const override;
  // The odd kinds 1, 3, 5 ... of the ordinary entries' pairs; empty without such entries.
  std::vector<int> MakeKindPool() override;

 protected:
  void AfterLoad() override;
  int CompanionKind(int kind) const override { return kind + 1; }

 private:
  // The type of the last tileset's entry for a kind; 0 for a kind without an entry.
  int EntryType(int kind) const;
};

}  // namespace Lumo
