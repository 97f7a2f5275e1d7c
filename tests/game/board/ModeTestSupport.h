#pragma once

#include <memory>

#include "BoardTestSupport.h"

namespace BoardTesting {

// The board fixture with the layout of one mode in place of the plain one.
template <typename Mode>
class ModeTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    layout_ = std::make_unique<Mode>();
    layout_->tilesets = &tilesets_;
    layout_->listener = &listener_;
    layout_->InitResources();
  }

  Mode& mode() { return static_cast<Mode&>(*layout_); }

  // Gives the tiles these kinds, item by item, and lists the pairs afresh.
  void SetKinds(const std::vector<int>& kinds) {
    for (std::size_t i = 0; i < kinds.size(); ++i) layout_->SetTileKind(static_cast<int>(i), kinds[i]);
    layout_->FindFreePairs();
  }
};

}  // namespace BoardTesting
