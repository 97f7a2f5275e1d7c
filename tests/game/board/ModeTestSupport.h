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
};

}  // namespace BoardTesting
