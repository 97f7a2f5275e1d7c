// Taking back the last action.

#include "fx/Truncate.h"
#include "game/board/Layout.h"
#include "game/board/LayoutListener.h"

namespace Lumo {

void Layout_t::Undo() {
  if (history_.empty()) return;
  currentStep_.clear();
  for (const LayoutHistoryRecord& record : history_.back()) {
    currentStep_.push_back(record);
    TileCell& first = Item(record.item).First();
    const bool wasPresent = first.present;
    MakePresent(record.item);
    SetTileKind(record.item, record.kind);
    if (!wasPresent && record.type == LayoutHistoryRecord::kInstantTool) {
      TileCell* tool = &first;
      Notify([&](LayoutListener& l) { l.OnToolCancelled(4, tool); });
    }
    if (record.type == LayoutHistoryRecord::kMoved) {
      grid_.SetTile(first.layer, first.row, first.column, false);
      PlaceItem(record.item, TruncateToInt(record.oldLayer), TruncateToInt(record.oldRow),
                TruncateToInt(record.oldColumn));
    }
    // An instant tool tile brought back lies on the board again like any other, so the
    // tiles under it are covered and a click can find it.
    grid_.SetTile(first.layer, first.row, first.column, true);
  }
  history_.pop_back();
  // The counts the play screen shows follow the tiles brought back.
  RecountTiles();
  FindFreePairs();
  UpdateVisibility();
}

}  // namespace Lumo
