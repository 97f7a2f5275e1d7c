#pragma once

#include <functional>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/DrawRecorder.h"
#include "engine/graphics/FrameDamage.h"
#include "engine/graphics/FrameUnderlay.h"
#include "engine/graphics/Graphics.h"

namespace Lumo::Testing {

// Frames painted onto a frame image as the widget manager paints them: each frame's drawing
// recorded, compared with the last frame's record, and painted again only where the two
// differ, split along the opaque covers, over the parts the underlay kept. A frame on a surface
// is locked for the paint; one in memory is painted without the underlay.
class LoopRepaint {
 public:
  explicit LoopRepaint(Image& frame) : frame_(frame), surfaceFrame_(dynamic_cast<DDImage*>(&frame)) {
    lists_[1].Reset(frame.PixelWidth(), frame.PixelHeight());
  }

  void Paint(const std::function<void(Graphics&)>& draw) {
    const int width = frame_.PixelWidth();
    const int height = frame_.PixelHeight();
    DrawList& last = lists_[1 - recording_];
    DrawList& now = lists_[recording_];
    now.Reset(width, height);
    const bool locked = surfaceFrame_ && surfaceFrame_->LockPixels();
    DrawRecorder recorder(now, width, height, false);
    Graphics graphics(&recorder);
    draw(graphics);
    if (!now.Empty()) {
      damage_.Find(last, now);
      underlay_.KeepOnlyBelow(damage_.UnchangedOperations());
      recording_ = 1 - recording_;
      damage_.CoverUnclippable(now);
      if (!damage_.Empty() && !locked) {
        damage_.Repaint(now, frame_);
      } else if (!damage_.Empty() && damage_.Repaint(now, frame_, underlay_, surfaceFrame_->Description())) {
        surfaceFrame_->DropSoftwareCopies();
      }
    }
    if (locked) surfaceFrame_->UnlockPixels();
  }

 private:
  Image& frame_;
  DDImage* surfaceFrame_;
  DrawList lists_[2];
  int recording_ = 0;
  FrameDamage damage_;
  FrameUnderlay underlay_;
};

}  // namespace Lumo::Testing
