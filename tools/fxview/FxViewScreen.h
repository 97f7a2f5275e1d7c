#pragma once

#include <memory>
#include <string>

#include "engine/resources/SysFont.h"
#include "fx/AnimObject2.h"
#include "tools/fxview/ViewerScreen.h"

namespace Lumo {

// The viewer's one screen: an animation playing in the middle of a checkerboard, with a
// status line. Keys: R restarts, P or Space pauses and resumes, S or Right steps one
// update while paused, T switches between the plain and the transformed draw, Escape quits.
class FxViewScreen : public ViewerScreen {
 public:
  // The animation is placed in the middle of the screen and restarted. With an update
  // limit it stops after that many updates (a screenshot's frame).
  FxViewScreen(std::unique_ptr<AnimObject2> animation, std::string name, int screenWidth, int screenHeight,
               int updateLimit);

  void Tick() override;
  void Paint(Graphics& graphics) override;
  void OnKeyPressed(int keyCode) override;

  // Updates the animation has had since the start.
  int Updates() const override { return updates_; }
  void SetTransformed(bool transformed) { transformed_ = transformed; }

 private:
  void Restart();
  void Step();
  std::wstring Status() const;

  std::unique_ptr<AnimObject2> animation_;
  std::string name_;
  SysFont font_;
  int updateLimit_;
  int updates_ = 0;
  bool paused_ = false;
  bool transformed_ = true;
};

}  // namespace Lumo
