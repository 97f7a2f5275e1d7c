#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/IntPoint.h"
#include "engine/resources/SysFont.h"
#include "fx/CollBlowEffect.h"
#include "fx/ObjectsManager.h"
#include "fx/SimpleParticleSystem.h"
#include "tools/fxview/ViewerScreen.h"

namespace Lumo {

// The viewer's particle stage: what a click does depends on the mode.
// - File: a particle scene (".ini" of emitters) starts at the pointer on every click; a
//   simple description (one "Default" section) is fired at the click and follows the
//   pointer while it emits.
// - Swap: every second click flies a swap's sparkles from the click before to it.
// - Removal: the first click is the start, later clicks are targets; Enter launches the
//   removal sparks from the start to every target.
// - Burst: a collecting burst of stars at every click.
// Keys: 1 file, 2 swap, 3 removal, 4 burst; Enter launches; R clears; P or Space pauses;
// S or Right steps one update while paused; Escape quits.
class ParticleScreen : public ViewerScreen {
 public:
  enum class Mode { kFile, kSwap, kRemoval, kBurst };

  // `name` is the description played in file mode, empty for none. With an update limit
  // the stage stops after that many updates (a screenshot's frame). The host serves the
  // effects and outlives the stage.
  ParticleScreen(EffectHost& host, std::string name, Mode mode, int screenWidth, int screenHeight, int updateLimit);

  void Tick() override;
  void Paint(Graphics& graphics) override;
  void OnKeyPressed(int keyCode) override;
  void OnButtonDown(int px, int py, int button, int clicks) override;
  void OnPointerMove(int px, int py) override;
  int Updates() const override { return updates_; }

  // A click of the current mode at (x, y).
  void ClickAt(int px, int py);
  // Starts the removal from the first point to the others; nothing in the other modes.
  void Launch();

 private:
  void Step();
  void Clear();
  std::wstring Status() const;

  EffectHost& host_;
  std::string name_;
  bool simpleDescription_ = false;
  Mode mode_;
  SysFont font_;
  int updateLimit_;
  int updates_ = 0;
  bool paused_ = false;
  ObjectsManager effects_;
  std::vector<std::unique_ptr<CollBlowEffect>> bursts_;
  std::unique_ptr<SimpleParticleSystem> simple_;
  std::vector<IntPoint> points_;
};

}  // namespace Lumo
