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
  // The tileset entry whose picture every face-down tile shows.
  static constexpr int kBackEntry = 42;

  bool Load(const std::string& fileName) override;
  void Draw(Graphics& graphics) override;
  void Update() override;
  bool ProcessClick(int x, int y) override;
  void UpdateHover(int x, int y) override;
  bool KindsMatch(int a, int b, bool byKind) override;
  void RemoveSelectedPair() override;
  bool IsTileFree(int item) override;

  int Revealed() const { return revealed_; }
  int RevealTicks() const { return revealTicks_; }

 protected:
  bool AcceptsLayout(const LayoutFile& file, std::string& error) const override;

 private:
  int revealed_ = -1;
  int revealTicks_ = 0;
  bool matched_ = false;
  ImageObject back_;
};

}  // namespace Lumo
