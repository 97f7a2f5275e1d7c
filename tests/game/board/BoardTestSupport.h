#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "fx/EffectHost.h"
#include "game/app/TilesetList.h"
#include "game/board/Layout.h"
#include "game/board/LayoutFile.h"
#include "game/board/LayoutListener.h"

namespace BoardTesting {

// The fixture tileset's entries: the classic set's groups (27 to 30 group 1, 35 to 38
// group 2, the winds and dragons group 3), then entries of the special types 1 to 6 and
// of the bridge types 7 and 8.
inline constexpr int kEntryOfType[] = {0, 50, 51, 52, 53, 54, 55, 56, 57};
// The kind a tile of that special type gets: its entry + 1.
inline int KindOfType(int type) { return kEntryOfType[type] + 1; }

// Every notice, one line each, tiles named by item index ("-" for none).
class RecordingListener : public LayoutListener {
 public:
  void OnTileRemoved(TileCell* tile) override { Note("Removed", tile); }
  void OnSelectionRejected() override { notes.push_back("Rejected"); }
  void OnTileSelected(TileCell* tile) override { Note("Selected", tile); }
  void OnHoverChanged(TileCell* tile) override { Note("Hover", tile); }
  void OnKindsRedealt(TileCell* a, TileCell* b) override { notes.push_back("Redealt " + Name(a) + " " + Name(b)); }
  void OnInvalidClick() override { notes.push_back("Invalid"); }
  void OnTilesUnlocked() override { notes.push_back("Unlocked"); }
  void OnRemovalFinished() override { notes.push_back("Finished"); }
  void OnSwapToolUsed(TileCell* a, TileCell* b, TileCell* tool) override {
    notes.push_back("SwapUsed " + Name(a) + " " + Name(b) + " " + Name(tool));
  }
  void OnGatherToolUsed(const std::vector<TileCell*>& tiles, TileCell* tool) override {
    notes.push_back("GatherUsed " + Names(tiles) + " " + Name(tool));
  }
  void OnChangeToolUsed(const std::vector<TileCell*>& tiles, TileCell* tool) override {
    notes.push_back("ChangeUsed " + Names(tiles) + " " + Name(tool));
  }
  void OnSwapFirstPick() override { notes.push_back("SwapPick"); }
  void OnChangeFirstPick() override { notes.push_back("ChangePick"); }
  void OnShuffleMidpoint() override { notes.push_back("Midpoint"); }
  void OnSwapDone() override { notes.push_back("SwapDone"); }
  void OnChangeDone() override { notes.push_back("ChangeDone"); }
  void OnGatherDone() override { notes.push_back("GatherDone"); }
  void OnShuffleFinished() override { notes.push_back("ShuffleFinished"); }
  void OnToolSelected(int mode, TileCell* tool) override { Note("Tool " + std::to_string(mode), tool); }
  void OnToolCancelled(int mode, TileCell* tool) override { Note("Cancelled " + std::to_string(mode), tool); }
  void OnComboCount(int count, TileCell* tile) override { Note("Combo " + std::to_string(count), tile); }
  void OnComboBonus(TileCell* tile) override { Note("Bonus", tile); }

  static std::string Name(const TileCell* tile) { return tile ? std::to_string(tile->itemIndex) : "-"; }
  static std::string Names(const std::vector<TileCell*>& tiles);
  // The notes so far, joined with ", ", and forgotten.
  std::string Take();

  std::vector<std::string> notes;

 private:
  void Note(const std::string& what, const TileCell* tile) { notes.push_back(what + " " + Name(tile)); }
};

// A tile of a layout file: layer, row and column of its top-left half-cell, and its
// special type (its line's A is the type + 1).
struct Place {
  int layer;
  int row;
  int column;
  int type = 0;
};

// The text of a layout file (CR LF) with these tiles and counts; the counts default to
// the smallest that hold the tiles.
std::string LayoutText(const std::vector<Place>& tiles, int layers = 0, int rows = 0, int columns = 0);

// Each test runs in a game folder of its own (the current folder) holding the fixture
// tileset; the layout reads its tiles from there and reports to the recording listener.
// The layout has no view part: the rules alone, with no application to load or draw
// pictures.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes "Layouts/<name>" and loads it; the test fails when the load does.
  void LoadTiles(const std::vector<Place>& tiles, int layers = 0, int rows = 0, int columns = 0);
  // The shipped layout file copied into the folder and loaded.
  void LoadShipped(const std::string& name);
  // Moves the pointer to the tile's picture centre, and clicks there when asked.
  void PointAt(int item);
  bool ClickAt(int item);
  // Removes the pair through two clicks; false when it was not removed.
  bool RemovePair(int a, int b);
  void Updates(int count);
  // Tiles present, by item index.
  std::vector<int> PresentTiles() const;
  // The tiles' kinds, item by item.
  std::vector<int> Kinds() const;
  // Gives the tiles these kinds, item by item, and lists the pairs afresh.
  void SetKinds(const std::vector<int>& kinds);
  // A row of 16 tiles side by side, kinds 1 to 8 mirrored about its middle, whose four
  // outer pairs are removed 10 ticks apart: the third combo starts the bonus.
  void StartComboBonus();

  TempFolder folder_;
  const Lumo::EffectHost noApplication_{};
  TilesetList tilesets_{noApplication_};
  RecordingListener listener_;
  std::unique_ptr<Lumo::Layout_t> layout_;

 private:
  std::filesystem::path startFolder_;
};

// Plays the dealt layout to its end through the layout's own pair list and clicks, round
// by round: among the tiles that were free when the round began it first uses the tool
// tiles (as the deal's backwards game took them away), then takes pairs only among the
// others, as that game paired them. Fails the test at the first point where no pair is available
// although tiles remain; answers whether the layout was cleared.
bool PlayToTheEnd(Lumo::Layout_t& layout);

}  // namespace BoardTesting
