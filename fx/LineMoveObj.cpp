#include "fx/LineMoveObj.h"

#include "fx/LineMoveObjListener.h"
#include "fx/Vec2.h"

namespace Lumo {

LineMoveObj::LineMoveObj(const EffectHost& host, int fromX, int fromY, int toX, int toY, float newSpeed,
                         LineMoveObjListener* newListener)
    : AnimObject2(host),
      listener(newListener),
      speed(newSpeed),
      startX(static_cast<float>(fromX)),
      startY(static_cast<float>(fromY)),
      endX(static_cast<float>(toX)),
      endY(static_cast<float>(toY)),
      currentX(startX),
      currentY(startY) {}

void LineMoveObj::Step(float fraction) {
  const Vec2 toward = Vec2{endX - currentX, endY - currentY}.Normalized();
  currentX += toward.x * fraction * speed;
  currentY += toward.y * fraction * speed;
}

void LineMoveObj::Advance(float fraction) {
  if (dead) return;
  Step(fraction);
  // Arrived once the way from the start is at least as long as the whole line: this also
  // catches a step that overshot the end.
  const float lineX = endX - startX;
  const float lineY = endY - startY;
  const float wentX = currentX - startX;
  const float wentY = currentY - startY;
  if (lineX * lineX + lineY * lineY <= wentX * wentX + wentY * wentY) {
    currentX = endX;
    currentY = endY;
    arrived = true;
    dead = true;
    if (listener) listener->OnArrived(*this);
  }
  SetPosition(currentX, currentY);
}

void LineMoveObj::Reset() {
  AnimObject2::Reset();
  arrived = false;
}

}  // namespace Lumo
