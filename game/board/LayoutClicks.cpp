// The road of a click: selection, pair removal with bridges and combos, and the tools.

#include <algorithm>

#include "game/board/Layout.h"
#include "game/board/LayoutListener.h"
#include "game/board/LayoutViewPart.h"

namespace Lumo {
namespace {

// Removals closer together than this many ticks continue a combo; the third starts a
// bonus of this many ticks, during which the first available pair blinks.
constexpr int kComboTicks = 250;
constexpr int kComboBonusCount = 3;
// Update runs 100 ticks a second, so 3000 ticks make a bonus of 30 seconds.
constexpr int kComboBonusTicks = 3000;
// The hint blink's cycle in ticks: it blinks as long as the bonus lasts.
constexpr int kHintBlinkCycle = 100;

// The listener's code of a tool tile's type; 0 for a tile that starts no tool.
int ToolCode(int type) {
  // Codes 1 to 3 equal the ToolMode values, so NotifySelection can store them in toolMode as they
  // are. Code 4, the instant tool, has no mode of its own.
  switch (type) {
    case TileType::kSwapTool:
      return 1;
    case TileType::kChangeTool:
      return 2;
    case TileType::kGatherTool:
      return 3;
    case TileType::kInstantTool:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

// Appends to currentStep_ the kind the tile has at this moment, so a caller that is about to
// change a kind must record the tile first.
void Layout_t::PushRecord(int item, int type) {
  LayoutHistoryRecord record;
  record.item = item;
  record.kind = Item(item).First().kind;
  record.type = type;
  // Undo applies a step's records in order, so a tile's last record gives it its kind. A
  // tile recorded again within the step (a swapped tile that is then left alone and taken)
  // keeps the kind of its first record: the one it had before the step.
  const auto first = std::find_if(currentStep_.begin(), currentStep_.end(),
                                  [item](const LayoutHistoryRecord& earlier) { return earlier.item == item; });
  if (first != currentStep_.end()) record.kind = first->kind;
  currentStep_.push_back(record);
}

// Announces selected_ and, when it is a tool tile, turns the selection into a tool in hand: the
// item moves to toolTile_, and both selected_ and target_ are emptied before the listener hears
// OnToolSelected. Without a listener nothing happens, so no tool is taken up either.
void Layout_t::NotifySelection() {
  if (!listener) return;
  if (selected_ < 0) {
    listener->OnTileSelected(nullptr);
    return;
  }
  TileCell& tile = Item(selected_).First();
  if (view_ && (tile.type == TileType::kPlain || tile.type == TileType::kGoal)) view_->SelectionStarted(tile);
  listener->OnTileSelected(&tile);
  const int code = ToolCode(tile.type);
  if (code == 0) return;
  // The instant tool leaves toolMode alone, so the next click is an ordinary one.
  if (code != 4) toolMode = code;
  toolTile_ = selected_;
  target_ = -1;
  selected_ = -1;
  listener->OnToolSelected(code, Tile(toolTile_));
}

// Works in two stages. With a selection and a different target, the first switch tries to act on
// the two together; a click that is not settled there goes on to the second switch, which treats
// the target as a first pick or as the tool itself.
bool Layout_t::ProcessClick(int /*x*/, int /*y*/) {
  // Only a tile the mode would let the player take is no invalid click: the modes where
  // side neighbours block nothing take any uncovered tile.
  if (toolMode == kNoTool && pointed_ >= 0 && IsUncovered(pointed_) && !IsTileFree(pointed_)) {
    Notify([](LayoutListener& l) { l.OnInvalidClick(); });
  }

  if (selected_ >= 0 && target_ >= 0 && target_ != selected_) {
    switch (toolMode) {
      case kNoTool:
        if (CanRemovePair(target_, selected_)) {
          RemoveSelectedPair();
          return true;
        }
        // The click is not over after a rejected pair: the switch below makes the target the new
        // selection when it is free.
        Notify([](LayoutListener& l) { l.OnSelectionRejected(); });
        break;
      case kSwapTool: {
        if (toolTile_ < 0) return false;
        // The two items are kept here because selected_ and target_ are emptied below, while the
        // kinds are exchanged later, in ApplySwapTool.
        swapFirst_ = selected_;
        swapSecond_ = target_;
        currentStep_.clear();
        PushRecord(toolTile_, LayoutHistoryRecord::kRemovedOrChanged);
        PushRecord(selected_, LayoutHistoryRecord::kRemovedOrChanged);
        PushRecord(target_, LayoutHistoryRecord::kRemovedOrChanged);
        // Records the tool a second time within the step; PushRecord then repeats the kind of its
        // first record, so the step stays consistent.
        RemoveTile(toolTile_, LayoutHistoryRecord::kRemovedOrChanged, true, true);
        TileCell* a = Tile(selected_);
        TileCell* b = Tile(target_);
        TileCell* tool = Tile(toolTile_);
        Notify([&](LayoutListener& l) { l.OnSwapToolUsed(a, b, tool); });
        // Both tiles stay hidden until ApplySwapTool shows them again. It has to run after this
        // click has returned: called from inside OnSwapToolUsed, its shown = true would be undone
        // by these two lines.
        a->shown = false;
        b->shown = false;
        // toolMode stays kSwapTool while toolTile_ is -1, so further clicks return false until
        // ApplySwapTool ends the mode.
        target_ = selected_ = pointed_ = hintIndex_ = toolTile_ = -1;
        return true;
      }
      case kChangeTool:
        if (toolTile_ < 0) return false;
        ApplyChangeTool();
        return true;
      default:
        break;
    }
  }

  switch (toolMode) {
    case kNoTool: {
      if (target_ < 0 || !IsTileFree(target_)) {
        Notify([](LayoutListener& l) { l.OnSelectionRejected(); });
        return false;
      }
      const int type = Item(target_).First().type;
      if (ToolCode(type) != 0) {
        currentStep_.clear();
        // An instant tool is spent by the click itself and forms a history step of its own. The
        // other tool tiles stay on the board until the tool is used, so cancelling one has nothing
        // to undo.
        if (type == TileType::kInstantTool) {
          RemoveTile(target_, LayoutHistoryRecord::kInstantTool, true, true);
          history_.push_back(currentStep_);
          // The tiles it lay on or beside may be free now.
          FindFreePairs();
        }
        // The tile is selected just long enough for NotifySelection to announce it and take up the
        // tool; a tool tile does not remain the selection.
        selected_ = target_;
        NotifySelection();
        target_ = selected_ = -1;
        return false;
      }
      selected_ = target_;
      target_ = -1;
      NotifySelection();
      return true;
    }
    case kSwapTool:
    case kChangeTool: {
      if (target_ < 0 || toolTile_ < 0) return false;
      if (target_ == toolTile_) {
        const int mode = toolMode;
        TileCell* tool = Tile(toolTile_);
        Notify([&](LayoutListener& l) { l.OnToolCancelled(mode, tool); });
        toolMode = kNoTool;
        toolTile_ = -1;
        return true;
      }
      if (toolMode == kSwapTool) {
        Notify([](LayoutListener& l) { l.OnSwapFirstPick(); });
      } else {
        Notify([](LayoutListener& l) { l.OnChangeFirstPick(); });
      }
      // target_ keeps the same tile here. The target_ != selected_ test at the top holds the tool
      // back until the hover has moved the target to another tile.
      selected_ = target_;
      NotifySelection();
      return true;
    }
    case kGatherTool: {
      if (target_ < 0 || toolTile_ < 0) return false;
      TileCell* tool = Tile(toolTile_);
      if (target_ == toolTile_) {
        Notify([&](LayoutListener& l) { l.OnToolCancelled(kGatherTool, tool); });
        toolMode = kNoTool;
        toolTile_ = -1;
        return true;
      }
      // The gather tool needs a single pick. This click lists the tiles and spends the tool, but
      // leaves the listed tiles on the board. The step stays open in currentStep_, where tiles
      // taken through RemoveTileByRecord are added, until GatherDone files it.
      gatherList.clear();
      currentStep_.clear();
      PushRecord(toolTile_, LayoutHistoryRecord::kRemovedOrChanged);
      std::vector<TileCell*> gathered;
      const int kind = Item(target_).First().kind;
      for (int i = 0; i < itemCount_; ++i) {
        TileCell& first = Item(i).First();
        // Matching by kind also gathers different pictures of one matching group. The picked tile
        // is in the list too if it is plain; goal tiles are left out.
        if (first.present && first.type == TileType::kPlain && KindsMatch(first.kind, kind, true)) {
          gathered.push_back(&first);
          gatherList.push_back(i);
        }
      }
      RemoveTile(toolTile_, LayoutHistoryRecord::kRemovedOrChanged, true, true);
      Notify([&](LayoutListener& l) { l.OnGatherToolUsed(gathered, tool); });
      target_ = selected_ = pointed_ = toolTile_ = hintIndex_ = -1;
      return true;
    }
    default:
      return false;
  }
}

bool Layout_t::CanRemovePair(int a, int b) { return KindsMatch(a, b, false) && IsTileFree(a) && IsTileFree(b); }

// The item is marked absent and its grid cells are freed, but its kind, type and place stay
// readable, which ReleaseBridges and the listener calls rely on. With recount false the counts and
// the visibility are out of date until the caller refreshes them. The available pairs are not
// renewed here in either case.
void Layout_t::RemoveTile(int item, int recordType, bool record, bool recount) {
  if (record) PushRecord(item, recordType);
  TileCell& first = Item(item).First();
  first.present = false;
  if (view_) view_->EndTileEffect(item);
  grid_.SetTile(first.layer, first.row, first.column, false);
  if (!recount) return;
  RecountTiles();
  UpdateVisibility();
}

// Finds the item by the address of its first cell; null or a pointer to anything else matches no
// item and changes nothing.
void Layout_t::RemoveTileByRecord(TileCell* cell) {
  for (int i = 0; i < itemCount_; ++i) {
    if (&Item(i).First() == cell) {
      RemoveTile(i, LayoutHistoryRecord::kRemovedOrChanged, true, true);
      return;
    }
  }
}

// Does not test the pair itself; ProcessClick asks CanRemovePair first. The two tiles and the
// bridge decks they release share one step, so they are undone together.
void Layout_t::RemoveSelectedPair() {
  currentStep_.clear();
  RemoveTile(selected_, LayoutHistoryRecord::kRemovedOrChanged, true, true);
  RemoveTile(target_, LayoutHistoryRecord::kRemovedOrChanged, true, true);
  // Both tiles must be gone by now, since a bridge is held as long as a tile of its pillar type is
  // present.
  const int unlocked = ReleaseBridges(selected_, target_);
  TileCell* first = Tile(selected_);
  TileCell* second = Tile(target_);
  Notify([&](LayoutListener& l) { l.OnTileRemoved(first); });
  if (unlocked > 0) Notify([](LayoutListener& l) { l.OnTilesUnlocked(); });
  history_.push_back(currentStep_);
  target_ = selected_ = pointed_ = hintIndex_ = -1;
  // Has to follow the bridge release, which can free more tiles, and precede ShowHintBlink, which
  // reads the first pair of the new list.
  FindFreePairs();

  if (!comboBonusOn_) {
    // Removals at ticks 1000, 1200, 1400 and 1600 count 0, 1, 2 and 3, so the last of them starts
    // the bonus. A gap of exactly 250 ticks already resets the count to 0.
    comboCount = tick_ - lastRemovalTick_ < kComboTicks ? comboCount + 1 : 0;
  } else {
    // While the bonus runs each removal lowers the count by one, down to 0, however quickly it
    // comes.
    comboCount = comboCount > 0 ? comboCount - 1 : 0;
  }
  if (!comboBonusOn_) {
    if (comboCount >= 2) {
      const int count = comboCount;
      Notify([&](LayoutListener& l) { l.OnComboCount(count, second); });
    }
    if (comboCount == kComboBonusCount) {
      comboBonusOn_ = true;
      comboBonusTicks_ = kComboBonusTicks;
      Notify([&](LayoutListener& l) { l.OnComboBonus(second); });
    }
  }
  // Runs for the removal that starts the bonus and again for each later one during it, because the
  // pairs have just been listed anew.
  if (comboBonusOn_) ShowHintBlink();
  lastRemovalTick_ = tick_;
  Notify([](LayoutListener& l) { l.OnRemovalFinished(); });
}

// Ends the effects on the other present tiles, so that an earlier hint stops, and blinks the pair
// for the rest of the bonus: 3000 ticks left give 30 cycles, 1250 give 12.
void Layout_t::ShowHintBlink() {
  if (availablePairs_.empty() || !view_) return;
  const auto [a, b] = availablePairs_.front();
  for (int i = 0; i < itemCount_; ++i) {
    if (Item(i).First().present && i != a && i != b) view_->EndTileEffect(i);
  }
  for (const int item : {a, b}) {
    view_->BlinkTile(item, comboBonusTicks_ / kHintBlinkCycle);
    if (a == b) break;
  }
}

// The deck of a bridge has the type of its pillars plus one. Once no pillar of a type is present
// and the deck is whole, all present deck tiles go into the current step. Returns how many were
// removed.
int Layout_t::ReleaseBridges(int a, int b) {
  int removed = 0;
  const auto release = [this, &removed](int start, int type) {
    for (int i = 0; i < itemCount_; ++i) {
      if (Item(i).First().present && Item(i).First().type == type) return;
    }
    if (!IsBridgeComplete(start, type)) return;
    for (int i = 0; i < itemCount_; ++i) {
      if (Item(i).First().present && Item(i).First().type == type + 1) {
        RemoveTile(i, LayoutHistoryRecord::kBridgeDeck, true, true);
        ++removed;
      }
    }
  };
  const int typeA = Item(a).First().type;
  const int typeB = Item(b).First().type;
  if (typeA != 0) release(a, typeA);
  // Two pillars of the same type belong to one release, which the first call has handled.
  if (typeB != 0 && typeB != typeA) release(b, typeB);
  return removed;
}

// Looks for a second item of the pillar type, present or not, and checks that the deck between the
// two is still there. A pillar without a second one counts as complete.
bool Layout_t::IsBridgeComplete(int start, int type) const {
  int other = -1;
  for (int i = 0; i < itemCount_ && other < 0; ++i) {
    if (i != start && Item(i).First().type == type) other = i;
  }
  if (other < 0) return true;
  const TileCell& s = Item(start).First();
  const TileCell& o = Item(other).First();
  const auto isDeck = [this, type](int item) {
    return item >= 0 && Item(item).First().present && Item(item).First().type == type + 1;
  };
  if (s.centreY == o.centreY) {
    // Along a row: the deck's items are listed between the two pillars.
    const int left = o.column < s.column ? other : start;
    const int right = left == start ? other : start;
    // Goes by item number, not by place: pillars 10 and 14 need items 11, 12 and 13 to be present
    // deck tiles. Neighbouring numbers leave nothing to check.
    for (int i = left + 1; i <= right - 1; ++i) {
      if (!isDeck(i)) return false;
    }
    return true;
  }
  // Along a column, on the start pillar's layer unless only the other one is present.
  const int layer = s.present || !o.present ? s.layer : o.layer;
  const TileCell& top = s.row <= o.row ? s : o;
  const TileCell& bottom = s.row <= o.row ? o : s;
  // Pillars at rows 4 and 10 have rows 6, 7 and 8 checked in the top pillar's column. A place
  // without an item gives -1, which isDeck refuses.
  for (int row = top.row + 2; row <= bottom.row - 2; ++row) {
    if (!isDeck(FindItemAt(layer, row, top.column))) return false;
  }
  return true;
}

// Second half of the swap begun in ProcessClick. It files the step opened there, so currentStep_
// must not be cleared in between. Both kinds are read before either is set, or the two tiles would
// end up alike.
void Layout_t::ApplySwapTool() {
  const int kindFirst = Item(swapFirst_).First().kind;
  const int kindSecond = Item(swapSecond_).First().kind;
  SetTileKind(swapFirst_, kindSecond);
  SetTileKind(swapSecond_, kindFirst);
  for (const int item : {swapFirst_, swapSecond_}) Item(item).First().shown = true;
  history_.push_back(currentStep_);
  FindFreePairs();
  toolMode = kNoTool;
  Notify([](LayoutListener& l) { l.OnSwapDone(); });
  UpdateVisibility();
}

// Tiles matching the target's kind take the kind of the selected tile: with kind 7 selected and
// kind 3 as target, the 3s become 7s. Unlike the swap, the change is complete and in the history
// when this returns.
void Layout_t::ApplyChangeTool() {
  const int picked = selected_;
  const int model = target_;
  currentStep_.clear();
  PushRecord(toolTile_, LayoutHistoryRecord::kRemovedOrChanged);
  const int newKind = Item(picked).First().kind;
  // Copied before the loop because the model tile is itself changed there, and later tiles must
  // still be compared with its old kind.
  const int modelKind = Item(model).First().kind;
  std::vector<TileCell*> changed;
  for (int i = 0; i < itemCount_; ++i) {
    TileCell& first = Item(i).First();
    if (i == picked || !first.present || !KindsMatch(first.kind, modelKind, true)) continue;
    changed.push_back(&first);
    // Recorded before SetTileKind, so that the step holds the old kind.
    PushRecord(i, LayoutHistoryRecord::kRemovedOrChanged);
    SetTileKind(i, newKind);
  }
  RemoveTile(toolTile_, LayoutHistoryRecord::kRemovedOrChanged, true, true);
  TileCell* tool = Tile(toolTile_);
  Notify([&](LayoutListener& l) { l.OnChangeToolUsed(changed, tool); });
  history_.push_back(currentStep_);
  target_ = selected_ = pointed_ = toolTile_ = hintIndex_ = -1;
  FindFreePairs();
  toolMode = kNoTool;
  Notify([](LayoutListener& l) { l.OnChangeDone(); });
}

// Closes the step that the gather click opened, and ends the tool mode, which had kept clicks from
// acting since then.
void Layout_t::GatherDone() {
  gatherList.clear();
  history_.push_back(currentStep_);
  FindFreePairs();
  toolMode = kNoTool;
  Notify([](LayoutListener& l) { l.OnGatherDone(); });
  UpdateVisibility();
}

}  // namespace Lumo
