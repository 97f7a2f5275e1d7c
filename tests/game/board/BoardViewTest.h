#pragma once

#include "BoardTestSupport.h"
#include "fx/SpriteCache.h"
#include "game/board/LayoutView.h"

namespace BoardTesting {

// The board fixture with the view part attached to the layout: the pictures, the glows and
// the effects on the tiles.
class BoardViewTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    view_ = &Lumo::LayoutView::AttachTo(*layout_, noApplication_);
    layout_->InitResources();
  }
  void TearDown() override {
    layout_.reset();
    Lumo::FreeAllCachedSprites();
    BoardTest::TearDown();
  }

  // A snow animation of four frames of two updates each that ends: its middle is frame 2.
  void WriteShuffleAnimation() {
    folder_.Write("data/Shuffle.anim",
                  "[Main]\r\nSprite=Snow\r\nFrames=0,0,0,0\r\nFrameDelay=2\r\nNeverEnding=0\r\n"
                  "[Snow]\r\nImageFile=images/snow.png\r\nRects=0,0,8,8\r\n");
  }

  Lumo::LayoutView* view_ = nullptr;
};

}  // namespace BoardTesting
