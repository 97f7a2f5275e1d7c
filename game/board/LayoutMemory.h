#pragma once

#include "game/board/Layout.h"

namespace Lumo {

// The memory mode: the tiles lie face down. The first pick turns a tile up; the second
// shows its tile for half a second, after which the two leave the board when they match
// and turn face down again when they do not. Any uncovered tile can be picked. Layouts for
// this mode hold no tool tiles.
class LayoutMemory_t : public Layout_t {
 public:
  static constexpr int kRevealTicks = 50;

  bool Load(const std::string& fileName) override;
  void Update() override;
  bool ProcessClick(int x, int y) override;
  // While the second pick is shown the pointer changes nothing.
  void UpdateHover(int x, int y) override;
  bool KindsMatch(int a, int b, bool byKind) const override;
  void RemoveSelectedPair() override;
  bool IsTileFree(int item) const override;
  // Only the selected tile and the shown second pick lie face up; the face-up picture
  // marks the selection, which wears no glow.
  bool ShowsOwnFace(int item) const override { return item == selected_ || item == revealed_; }
  bool ShowsSelectionGlow() const override { return false; }

  int Revealed() const { return revealed_; }
  int RevealTicks() const { return revealTicks_; }

 protected:
  bool AcceptsLayout(const LayoutFile& file, std::string& error) const override;
  // Any tile can be the target but, with a tool, a tile with a type other than the tool
  // tile.
  bool IsTargetable(int item) const override;

 private:
  int revealed_ = -1;
  int revealTicks_ = 0;
  bool matched_ = false;
};

}  // namespace Lumo
