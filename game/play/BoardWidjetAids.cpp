/*
 * Answers the board screen's buttons and the reports about tiles, tools and shuffles that come
 * back from the layout. A press acts on the current layout and tells session_ what happened, while
 * markers and tool cursors are left to effects_. The state of the buttons is then worked out
 * afresh from session and layout. partnerHintUsed_ ties selecting to hinting, so a selected tile's
 * partner is marked once before a whole pair is shown.
 */
#include "engine/widgets/Checkbox.h"
#include "game/app/TilesetEntry.h"
#include "game/board/LayoutForGameType.h"
#include "game/play/BoardWidjet.h"
#include "game/play/ButtonHint.h"

namespace Lumo {

// The states are computed from scratch, so this can be called after any change. Without a layout
// toolIdle is false and the shuffle button goes inactive. The shuffle and undo buttons may be
// null, but hintButton_ must exist.
void BoardWidjet_t::UpdateControls() {
  Layout_t* layout = CurrentLayout();
  const bool toolIdle = layout && layout->toolMode == Layout_t::kNoTool;
  if (shuffle_) {
    shuffle_->SetInactive(
        !(layout && session_.ShuffleAvailable(toolIdle, layout->ShuffleModeNow() == Layout_t::kFullShuffle,
                                              layout->CountNonGoalTiles())));
  }
  hintButton_->countingOn = session_.HintRecharging();
  if (undo_) undo_->SetInactive(!session_.UndoAvailable(toolIdle));
}

void BoardWidjet_t::ShowTools(bool shown) {
  // A braced list needs one element type, hence the casts to Widget*. Controls the screen does not
  // have are null and are skipped.
  for (Widget* tool : {shuffle_, static_cast<Widget*>(hintButton_.get()), undo_, static_cast<Widget*>(freeTiles_)}) {
    if (tool) tool->SetShown(shown);
  }
}

void BoardWidjet_t::OnButtonClicked(int buttonId) {
  // Shuffle and hint play cues of their own, so they and the id -1 get no click sound.
  if (buttonId != kShuffleButtonId && buttonId != kHintButtonId && buttonId != -1) PlayCue("MouseDown");
  if (OnMiniGameButton(buttonId)) return;
  Layout_t* layout = CurrentLayout();
  switch (buttonId) {
    case kShuffleButtonId:
      PlayCue("Shuffle");
      UpdateControls();
      ClearHintMarkers();
      if (layout) layout->StartShuffle();
      break;
    case kHintButtonId:
      ShowHint();
      break;
    case kUndoButtonId:
      PlayCue("undo");
      if (layout) layout->Undo();
      // The penalty reads CurrentStep as Undo leaves it, so swapping the two calls could charge
      // for a different step.
      ApplyUndoPenalty();
      UpdateControls();
      CheckAfterMove();
      break;
    case kMenuButtonId:
      OpenGameMenu();
      break;
    default:
      host_.CloseTipDialog(false);
      break;
  }
}

void BoardWidjet_t::ShowHint() {
  Layout_t* layout = CurrentLayout();
  if (!layout || !layout->NextHint()) return;
  PlayCue("Hint");
  UpdateControls();
  ClearHintMarkers();
  TileCell* partner = layout->SelectedPartner();
  // With a tile selected, the first hint marks just its partner and the next press marks both
  // tiles of the hint. OnTileSelected and StartLevel clear the flag.
  if (partner && !partnerHintUsed_) {
    effects_.MarkTile(partner);
    partnerHintUsed_ = true;
    return;
  }
  effects_.MarkTile(layout->HintTile(false));
  effects_.MarkTile(layout->HintTile(true));
}

void BoardWidjet_t::OnButtonTimeout(int /*buttonId*/) { PlayCue("hint"); }

void BoardWidjet_t::ApplyUndoPenalty() {
  Layout_t* layout = CurrentLayout();
  if (!layout) return;
  std::vector<int> groups;
  for (const LayoutHistoryRecord& record : layout->CurrentStep()) {
    const TileCell* tile = layout->Tile(record.item);
    if (tile && tile->entry) groups.push_back(tile->entry->group);
  }
  // The count is sent apart from the groups because tiles without an entry add no group: a step of
  // 3 records, one of them without an entry, gives 2 groups and a count of 3.
  session_.Handle(PlayInput::Undone{gameType_, groups, static_cast<int>(layout->CurrentStep().size())});
}

void BoardWidjet_t::ClearHintMarkers() { effects_.ClearHintMarkers(); }

void BoardWidjet_t::OnTileSelected(TileCell* tile) {
  if (tile) {
    PlayCue("SelectColl");
    Layout_t* layout = CurrentLayout();
    if (session_.ShowPartnersCountdown() > 0 && layout) {
      ClearHintMarkers();
      std::vector<TileCell*> hints;
      layout->CollectSelectionHints(hints);
      // The combo is lost even when fewer than two hints come back and nothing gets marked.
      layout->comboCount = 0;
      if (hints.size() >= 2) {
        for (TileCell* hinted : hints) effects_.MarkTile(hinted);
      }
    }
  }
  partnerHintUsed_ = false;
}

void BoardWidjet_t::OnToolSelected(int mode, TileCell* toolTile) {
  effects_.ShowToolSelected(mode, toolTile);
  session_.Handle(PlayInput::ToolSelected{mode});
}

void BoardWidjet_t::OnToolCancelled(int mode, TileCell* /*toolTile*/) {
  session_.Handle(PlayInput::ToolCancelled{mode});
  // The instant tool leaves hint markers to remove; other modes have a tool cursor instead.
  if (mode == PlaySession::kInstantToolMode) {
    ClearHintMarkers();
  } else {
    effects_.DeleteToolCursor();
  }
}

void BoardWidjet_t::OnSwapToolUsed(TileCell* a, TileCell* b, TileCell* toolTile) { effects_.ShowSwap(a, b, toolTile); }

void BoardWidjet_t::OnChangeToolUsed(const std::vector<TileCell*>& tiles, TileCell* toolTile) {
  effects_.ShowChange(tiles, toolTile, gameType_ == kGameSwapColl);
}

void BoardWidjet_t::OnGatherToolUsed(const std::vector<TileCell*>& tiles, TileCell* toolTile) {
  effects_.ShowGather(tiles, toolTile);
}

void BoardWidjet_t::OnSwapDone() {
  SetCustomPointer();
  UpdateControls();
  ClearHintMarkers();
}

void BoardWidjet_t::OnChangeDone() { OnSwapDone(); }

void BoardWidjet_t::OnGatherDone() {
  progress_.Save();
  ClearHintMarkers();
}

void BoardWidjet_t::OnShuffleFinished() {
  overlayAnimation_.Kill();
  CheckAfterMove();
}

void BoardWidjet_t::OnLayerCleared(const std::vector<TileCell*>& tiles, const std::vector<TileCell*>& second) {
  effects_.ShowLayerCleared(tiles, second);
  ClearHintMarkers();
}

void BoardWidjet_t::OnCollectionTiles(const std::vector<TileCell*>& tiles) { OnChangeToolUsed(tiles, nullptr); }

void BoardWidjet_t::OnCollectMoves(const std::vector<CollectMove>& moves) { effects_.ShowCollectMoves(moves); }

void BoardWidjet_t::CancelTool() {
  // The mode is reset first, since UpdateControls derives toolIdle from it.
  if (Layout_t* layout = CurrentLayout()) layout->toolMode = Layout_t::kNoTool;
  UpdateControls();
  SetCustomPointer();
  effects_.DeleteToolCursor();
}

}  // namespace Lumo
