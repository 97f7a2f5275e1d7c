#pragma once

#include "engine/widgets/Widget.h"
#include "fx/BackShadow.h"
#include "fx/Vec2.h"

namespace Lumo {

class EffectHost;
class IceWidgetListener;

// The curtain that hides a change of screens: a black layer over the whole window that
// darkens by 3 per update to opaque (85 updates), tells its listener to swap the screens,
// clears again by 3 per update (85 more) and tells the listener that it has gone. It paints
// as an overlay, above every screen and dialog.
class IceWidget : public Widget {
 public:
  // The listener must outlive the curtain; it may be null. The host gives the window's size
  // and outlives the curtain.
  IceWidget(IceWidgetListener* curtainListener, const EffectHost& host);

  // Starts a cycle from the darkness the layer has now: a start while a cycle runs darkens
  // again from there.
  void Start();
  bool Done() const { return done_; }
  int Updates() const { return updates_; }
  float Darkness() const { return shade_.alpha; }

  void Tick() override;
  // Until it has opened, its listener may hear of it at any update.
  int PlainUpdates() const override { return done_ ? kQuietForever : 0; }
  void Paint(Graphics& graphics) override;
  void PaintOverlay(Graphics& graphics) override;

 private:
  enum Phase : int { kClosing = 0, kOpening = 1 };

  IceWidgetListener* listener_;
  const EffectHost& host_;
  // Updates since the last start.
  int updates_ = 0;
  bool done_ = false;
  // A random point of the window drawn from the game's generator by each start; the curtain
  // draws nothing with it, but the draw keeps the game's random sequence as it expects.
  Vec2 origin_;
  BackShadow shade_;
  Phase phase_ = kClosing;
};

}  // namespace Lumo
