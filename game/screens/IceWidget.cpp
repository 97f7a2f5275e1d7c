#include "game/screens/IceWidget.h"

#include "fx/EffectHost.h"
#include "game/screens/IceWidgetListener.h"
#include "lib/CRandom.h"

namespace Lumo {
namespace {

constexpr float kStep = 3.0f;
constexpr float kIceOpaque = 255.0f;
// Painted after the widget tree and the other overlays.
constexpr int kIceOverlayPriority = 2;

// A coordinate drawn over 0..size, the size itself taken as 0.
float RandomCoordinate(int size) {
  const int coordinate = static_cast<int>(static_cast<double>(crt::rand()) * size / crt::kRandMax);
  return static_cast<float>(coordinate == size ? 0 : coordinate);
}

}  // namespace

IceWidget::IceWidget(IceWidgetListener* curtainListener, const EffectHost& host)
    : listener_(curtainListener), host_(host), shade_(host) {
  flagAdjust.add |= kFlagTick | kFlagInvalidate;
  // It covers nothing: what lies behind is painted with it.
  hasTransparency = true;
  hasAlpha = true;
}

void IceWidget::Start() {
  const IntPoint window = host_.FrameSize();
  origin_.x = RandomCoordinate(window.x);
  origin_.y = RandomCoordinate(window.y);
  phase_ = kClosing;
  updates_ = 0;
  done_ = false;
  shade_.maximum = kIceOpaque;
  shade_.step = kStep;
  shade_.finished = false;
}

void IceWidget::Tick() {
  Widget::Tick();
  if (done_) return;
  ++updates_;
  shade_.Update();
  if (phase_ == kClosing) {
    if (shade_.alpha < shade_.maximum) return;
    phase_ = kOpening;
    shade_.StartFadeOut();
    shade_.step = -kStep;
    if (listener_) listener_->OnCurtainClosed();
  } else if (shade_.alpha <= 0.0f) {
    done_ = true;
    if (listener_) listener_->OnCurtainOpened();
  }
}

void IceWidget::Paint(Graphics&) { QueueOverlay(kIceOverlayPriority); }

void IceWidget::PaintOverlay(Graphics& graphics) {
  if (!done_) shade_.Draw(graphics);
}

}  // namespace Lumo
