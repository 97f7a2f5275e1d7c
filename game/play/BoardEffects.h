#pragma once

#include <memory>
#include <vector>

#include "fx/BonusChangeListener.h"
#include "fx/EffectGoListener.h"
#include "fx/EffectRemoverListener.h"
#include "fx/LineMoveObjListener.h"
#include "fx/ObjectsManager.h"
#include "fx/SwapListener.h"
#include "game/board/CollectMove.h"

struct TileCell;

namespace Lumo {

class DrawObject;
class EffectHost;
class EffectChange3One;
class Graphics;
class Layout_t;

// What the effects ask of the play screen.
class BoardEffectsHost {
 public:
  virtual ~BoardEffectsHost() = default;
  // The layout of the current game type, looked up afresh at every use; null for none.
  virtual Layout_t* CurrentLayout() = 0;
  // A change tool's effect ended: the screen resolves and checks the board.
  virtual void OnChangeEffectFinished() = 0;
  // An EffectGo (the combo picture, the level-end pictures) finished.
  virtual void OnBigPictureFinished(EffectGo* effect) = 0;
};

// The play screen's effects around the tiles: the four effect lists and the tool cursor,
// and what the layout's reports show in them. The screen keeps the score, the cues that are
// its own and the state; it forwards the layout's reports here, and the effects' arrivals
// come back here, where the layout operation each one stands for is applied.
//
// Tiles are the first cells of their items; a null tile is skipped wherever one may be
// missing.
class BoardEffects : public SwapListener,
                     public BonusChangeListener,
                     public EffectRemoverListener,
                     public LineMoveObjListener,
                     public EffectGoListener {
 public:
  // The effects are made over the effect host; both outlive them.
  BoardEffects(BoardEffectsHost& host, EffectHost& effectHost);
  ~BoardEffects() override;
  BoardEffects(const BoardEffects&) = delete;
  BoardEffects& operator=(const BoardEffects&) = delete;

  // Fading copies, particle bursts, tool effects; its listener is set by the screen.
  ObjectsManager& RemovalEffects() { return removal_; }
  // Flying numbers, big centred pictures.
  ObjectsManager& ScoreEffects() { return score_; }
  ObjectsManager& PickupEffects() { return pickups_; }
  // Read only: the markers are the hint effects MarkTile adds, and nothing else.
  const ObjectsManager& HintMarkers() const { return markers_; }
  // The marker on a selected tool tile; null when none.
  DrawObject* ToolCursor() const;
  // How many of the coming updates leave the effects' pictures as they are: while only hint
  // markers run, those before the first of them changes (HintEffect::QuietUpdates); 0 while
  // anything else runs; kQuietForever when nothing does.
  int QuietUpdates() const;
  // An effect other than the hint markers runs, or the tool cursor shows: those end in listener
  // calls and cues, where a marker only changes its picture and goes.
  bool BeyondMarkersRunning() const;

  // A pair was removed: clears the hint markers, two fading copies, two bursts by the
  // tileset entry's "type", two flying numbers of the pair score (second tile first).
  void ShowPairEffects(int pairScore, TileCell* first, TileCell* second);
  // A collection left the board: a fading copy of the tile when given, then a fading copy
  // and a flying number of the amount for each listed tile.
  void ShowCollectionScored(const std::vector<TileCell*>& tiles, TileCell* tile, int amountPerTile);
  // "IMAGE_TIME_BONUS" centred on the window, hold 100, vanish 100.
  void ShowComboBonus();
  // The table image of that name centred on the window, hold 100, vanish 100, in the score
  // list; its end is reported to the host. The effect stays the list's.
  EffectGo* ShowBigPicture(const char* imageName);
  // A flying number, or a rising one.
  void ShowScore(int amount, float x, float y, bool rising);
  void AddFadingCopy(TileCell* tile, int delay = 0, int updates = 20);
  // A hint marker at (centre x + 5, centre y - 5).
  void MarkTile(TileCell* tile);
  void ClearHintMarkers();

  // A tool tile was selected: cue and cursor for 1 to 3, a fading copy of the tool tile for 4.
  void ShowToolSelected(int mode, TileCell* toolTile);
  void DeleteToolCursor();
  void ShowSwap(TileCell* a, TileCell* b, TileCell* toolTile);
  void ShowChange(const std::vector<TileCell*>& tiles, TileCell* toolTile, bool swapCollectionMode);
  void ShowGather(const std::vector<TileCell*>& tiles, TileCell* toolTile);
  void ShowLayerCleared(const std::vector<TileCell*>& tiles, const std::vector<TileCell*>& second);
  void ShowCollectMoves(const std::vector<CollectMove>& moves);

  // The score, removal and hint lists cleared, the cursor deleted. Effects cut off here
  // report nothing: the board they belonged to is gone.
  void ClearForLevelStart();
  // The hint markers take the layout's fade alpha: they lie on its tiles.
  void FadeHintMarkers(float layoutFadeAlpha);
  // The score, removal and pickup lists and the markers step.
  void Update();
  void AdvanceToolCursor(float fraction);
  // The removal, score and pickup lists.
  void Advance(float fraction);
  // Hint markers, score effects, removal effects; not the pickups.
  void Draw(Graphics& graphics);
  // The tool cursor when it stands on that layer.
  void DrawLayerEffects(int layer, Graphics& graphics);
  // Steps the tool cursor and deletes it once done; true when it was deleted.
  bool StepToolCursor();

  // A change tool's effect has ended: cue "ChangeDone", the layout's collections resolved,
  // then the screen checks the board.
  void OnChangeFinished();

  // The effects' reports. The remover operations serve the gather's sparks only (draw
  // mode 0): a pickup's sparks need a listener of their own, since their end would end the
  // gather here.
  void OnSwapDone() override;
  void OnBonusChangeDone() override;
  void OnItemArrived(EffectRemover* remover, int index) override;
  void OnRemoverDone() override;
  void OnArrived(LineMoveObj& object) override;
  void OnGoFinished(EffectGo& effect) override;

 private:
  // Every cue goes through the shared description "base".
  void PlayCue(const char* cue);

  BoardEffectsHost& host_;
  EffectHost& effectHost_;
  ObjectsManager removal_;
  ObjectsManager score_;
  ObjectsManager pickups_;
  ObjectsManager markers_;
  std::unique_ptr<EffectChange3One> toolCursor_;
  // Set while lists are emptied on purpose: the effects' reports from their destructors
  // are not acted on.
  bool silenced_ = false;
};

}  // namespace Lumo
