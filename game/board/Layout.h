#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/IntRect.h"
#include "game/board/LayoutHistoryRecord.h"
#include "game/board/TileCell.h"
#include "game/board/TileGrid.h"

class LayoutListener;
class LayoutViewPart;
struct LayoutFile;
class Tileset;
class TilesetList;

namespace Lumo {

class Graphics;

// The board of one game: the tiles of a level on a grid of layers, the rule that says
// which tile may be taken, the selection, the undo history and the deal. The play screen
// drives it and hears from it through its listener. The plain layout plays the classic
// mode; the other modes override some of its virtual operations.
//
// Geometry: 10 layers of 24 x 40 half-cells; a tile covers 2 x 2 half-cells of one layer
// and its position is its top-left half-cell. On screen a half-cell is 24 pixels wide and
// 31 high, each higher layer 6 pixels to the right and 5 up; a tile's picture (58 x 69)
// is centred at its position plus (29, 34), so neighbouring faces abut.
//
// The rules (free tiles, matching, deal, removal, undo) need no picture. The pictures, the
// glows and the effects on the tiles live in the view part the layout owns once one is
// attached (LayoutView); without one the layout plays the same and draws nothing.
class Layout_t {
 public:
  static constexpr int kMaxItems = 500;
  static constexpr int kTileWidth = 58;
  static constexpr int kTileHeight = 69;
  static constexpr int kImageCentreX = 29;
  static constexpr int kImageCentreY = 34;
  // The tileset entry whose picture a face-down tile shows.
  static constexpr int kBackEntry = 42;

  enum ToolMode : int { kNoTool = 0, kSwapTool = 1, kChangeTool = 2, kGatherTool = 3 };
  enum ShuffleMode : int { kNoShuffle = 0, kFullShuffle = 1, kPairShuffle = 2 };
  enum FadeMode : int { kFadingIn = 0, kFadingOut = 1, kSteady = 2 };

  Layout_t();
  virtual ~Layout_t();
  Layout_t(const Layout_t&) = delete;
  Layout_t& operator=(const Layout_t&) = delete;

  // Reads "Layouts/" + the name. False, the tiles as they were, when the file cannot be
  // read or breaks the file's limits; LastLoadError then says why.
  virtual bool Load(const std::string& fileName);
  // The selected tile, then the tiles of the available pairs that match it.
  virtual void CollectSelectionHints(std::vector<TileCell*>& out);
  virtual void Undo();
  // The tiles through the view part; nothing without one.
  virtual void Draw(Graphics& graphics);
  // One tick (100 per second): combo bonus, fade, the view part's glows, shuffle, tile
  // effects.
  virtual void Update();
  // Gives the ordinary tiles their kinds so that the board can be cleared.
  virtual void DealTiles(bool requirePair);
  // Acts on the tile of the last hover update; the position is not read. True when the
  // click was used.
  virtual bool ProcessClick(int x, int y);
  // The pointed tile becomes the target when the mode lets it be one (IsTargetable).
  virtual void UpdateHover(int x, int y);
  // Items, or 1-based kinds when byKind: equal kinds match, and so do any two pictures of
  // the tileset's group 1 and any two of its group 2.
  virtual bool KindsMatch(int a, int b, bool byKind) const;
  virtual void FindFreePairs();
  virtual bool CanRemovePair(int a, int b);
  virtual bool IsCleared() const;
  virtual void SetTileKind(int item, int kind);
  // The swap tool's two tiles exchange kinds (after the play screen's swap animation).
  virtual void ApplySwapTool();
  // The index of the last entry of the current tileset with this type; 0 when none has.
  virtual int FindEntryByType(int type) const;
  virtual void RemoveSelectedPair();
  // Nothing on it, and nothing directly to its left or to its right.
  virtual bool IsTileFree(int item) const;
  virtual bool ShouldShadeTile(const TileCell& cell, int item) const;
  virtual void ApplyChangeTool();
  // The current tileset of the tileset list; null without one.
  virtual Tileset* CurrentTileset() const;
  // Swap-collection mode: the collections the change tool made leave the board.
  virtual void ResolveSwapCollections() {}
  // Swap-collection mode: the play screen's animation of move entry index has arrived.
  virtual void CollectionDone(int /*index*/) {}

  // Once, when the application has its data: the items reset and the view part's pictures
  // loaded.
  void InitResources();
  // The view part that draws this layout from now on; attached before InitResources.
  void AttachView(std::unique_ptr<LayoutViewPart> view);
  void ClearTiles();
  void ResetSelection();
  // 0 fades in from alpha 0, 1 fades out from 255, 2 is steady.
  void StartFade(int mode);
  // Every present tile shows the level preview picture (entry 49).
  void SetPreviewPictures();
  // The other layout's tiles go to the bottom and the current ones settle on top of them.
  void MergeLayout(Layout_t& other);
  // Nothing can be undone any more.
  void ClearHistory() { history_.clear(); }
  void StartShuffle();
  // Re-deals the kinds that have an odd number of tiles; false when none has.
  bool StartParityShuffle();
  // Steps to the next available pair; false when there is none.
  bool NextHint();
  TileCell* HintTile(bool second);
  // The other tile of the first available pair holding the selected tile.
  TileCell* SelectedPartner();
  // The tile of record i of the last history step.
  TileCell* LastStepTile(int i);
  void GatherDone();
  void RemoveTile(int item, int recordType, bool record, bool recount);
  void RemoveTileByRecord(TileCell* cell);
  void BuildAppearOrder();

  int ItemCount() const { return itemCount_; }
  int CountNonGoalTiles() const;
  int CountRemainingTiles() const;
  bool HasToolTiles() const;

  // The rules of the grid, by item (its first cell) or by place.
  bool IsUncovered(int layer, int row, int column) const;
  bool IsUncovered(int item) const;
  bool IsSideOpen(int item) const;
  bool IsHidden(int item) const;
  bool IsTopExposed(int item) const;
  // The lowest item whose first, second or third cell lies there, present or not; -1.
  int FindItemAt(int layer, int row, int column) const;
  // The present tile whose picture holds the point, the highest layer first; -1.
  int TileAt(int x, int y) const;
  // Where a half-cell's tile is drawn: its picture's top-left corner.
  static IntRect ScreenPosition(int layer, int row, int column);

  // What the view part shows. Whether the tile shows its own face; when not, it lies face
  // down and shows the back (entry kBackEntry).
  virtual bool ShowsOwnFace(int /*item*/) const { return true; }
  // Whether the selected tile wears the selection glow.
  virtual bool ShowsSelectionGlow() const { return true; }

  TileItem& Item(int item) { return items_[static_cast<std::size_t>(item)]; }
  const TileItem& Item(int item) const { return items_[static_cast<std::size_t>(item)]; }
  // The first cell of an item, or null for -1.
  TileCell* Tile(int item);

  const std::string& LayoutName() const { return layoutName_; }
  const std::string& LastLoadError() const { return loadError_; }
  int LayerCount() const { return layerCount_; }
  int RowCount() const { return rowCount_; }
  int ColumnCount() const { return columnCount_; }
  int TilesPresent() const { return tilesPresent_; }
  int TilesToClear() const { return tilesToClear_; }
  const std::vector<std::pair<int, int>>& AvailablePairs() const { return availablePairs_; }
  int Selected() const { return selected_; }
  int Target() const { return target_; }
  int Pointed() const { return pointed_; }
  int HintIndex() const { return hintIndex_; }
  int ToolTile() const { return toolTile_; }
  int ShuffleModeNow() const { return shuffleMode_; }
  int FadeModeNow() const { return fadeMode_; }
  int Tick() const { return tick_; }
  // Nothing on the board moves by itself: no fade, glow, shuffle, tile effect or combo
  // count runs, and no tool is in hand.
  bool Still() const;
  bool ComboBonusOn() const { return comboBonusOn_; }
  int ComboBonusTicks() const { return comboBonusTicks_; }
  std::size_t HistorySize() const { return history_.size(); }
  // The records of the step last undone.
  const std::vector<LayoutHistoryRecord>& CurrentStep() const { return currentStep_; }
  // The view part drawing the layout; null without one.
  LayoutViewPart* View() const { return view_.get(); }
  // Per layer, the first cells of its tiles in drawing order.
  const std::vector<std::vector<TileCell*>>& DrawLists() const { return drawLists_; }

  // Set and read by the play screen.
  LayoutListener* listener = nullptr;
  TilesetList* tilesets = nullptr;  // whose current tileset gives the pictures; not owned
  int toolMode = kNoTool;
  bool shadeOn = false;
  int comboCount = 0;
  float fadeAlpha = 255.0f;
  float fadeStep = 12.0f;
  std::vector<int> gatherList;
  std::vector<int> appearOrder;

 protected:
  // After Load has read the items, before the counts and the draw order.
  virtual void AfterLoad() {}
  // Whether the mode can play the file's tiles, checked before any tile changes; why not
  // in the error. The plain mode plays every layout.
  virtual bool AcceptsLayout(const LayoutFile& /*file*/, std::string& /*error*/) const { return true; }
  // The kinds the deal hands out, one entry per pair; an empty pool deals nothing.
  virtual std::vector<int> MakeKindPool();
  // The kind the second tile of a pair gets when the first gets this one.
  virtual int CompanionKind(int kind) const { return kind; }
  // Whether the pointed tile may be the target: in normal play a free tile, with a tool
  // any tile without a type, covered or not.
  virtual bool IsTargetable(int item) const;

  // Calls the listener's operation when one is set.
  template <typename Call>
  void Notify(Call call) {
    if (listener) call(*listener);
  }

  void ResetItems();
  void RebuildGrid();
  // Tiles present and tiles to clear counted afresh.
  void RecountTiles();
  void UpdateVisibility();
  void BuildDrawOrder();
  void ApplyTypePictures();
  // The item becomes present at the place, its picture centred on it.
  void PlaceItem(int item, int layer, int row, int column);
  void MakePresent(int item);
  void DeleteTileEffects();
  void NotifySelection();
  // The hover glow moves to the new target and the listener hears of it.
  void ShowHover(TileCell& tile);
  int ReleaseBridges(int a, int b);
  bool IsBridgeComplete(int start, int type) const;
  void ShowHintBlink();
  std::vector<int> CollectFreePlainTiles() const;
  void RedealListedPairs();
  void PushRecord(int item, int type);
  // The view part's snow on each listed tile that is top exposed; how many got one.
  int HandOutShuffleEffects(const std::vector<int>& tiles);
  void ClearShuffleEffects();
  void UpdateShuffle();

  TileGrid grid_;
  std::array<TileItem, kMaxItems> items_;
  int itemCount_ = 0;
  int layerCount_ = 0;
  int rowCount_ = 0;
  int columnCount_ = 0;
  std::string layoutName_;
  std::string loadError_;
  int tilesPresent_ = 0;
  int tilesToClear_ = 0;
  std::vector<std::pair<int, int>> availablePairs_;
  std::vector<std::vector<LayoutHistoryRecord>> history_;
  std::vector<LayoutHistoryRecord> currentStep_;
  int selected_ = -1;
  int target_ = -1;
  int pointed_ = -1;
  int hintIndex_ = -1;
  int tick_ = 0;
  int fadeMode_ = kSteady;
  int shuffleMode_ = kNoShuffle;
  bool halfwayReached_ = false;
  int toolTile_ = -1;
  int swapFirst_ = -1;
  int swapSecond_ = -1;
  std::vector<int> redealList_;
  int lastRemovalTick_ = 0;
  bool comboBonusOn_ = false;
  int comboBonusTicks_ = 0;
  std::vector<std::vector<TileCell*>> drawLists_;
  std::unique_ptr<LayoutViewPart> view_;
};

}  // namespace Lumo
