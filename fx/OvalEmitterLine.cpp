/*
 * Keeps a box and derives a four-point spline from it. Parsing and dragging change the box and
 * then rebuild the spline, which evaluation, hit tests and drawing use.
 */
#include "fx/OvalEmitterLine.h"

#include <cstdint>
#include <cstdlib>

#include "fx/EmitterLineText.h"
#include "fx/SplineEmitterLine.h"

namespace Lumo {

OvalEmitterLine::OvalEmitterLine() {
  spline.SetClosed(true);
  RebuildOval();
}

void OvalEmitterLine::RebuildOval() {
  spline.ClearPoints();
  // The half is cut to a whole number, 5 giving 2, and held in 64 bits so the sums below cannot
  // overflow before the clamp.
  const int64_t halfWidth = width / 2;
  const int64_t halfHeight = height / 2;
  spline.AddPoint(ClampToInt(centreX - halfWidth), centreY);
  spline.AddPoint(centreX, ClampToInt(centreY - halfHeight));
  spline.AddPoint(ClampToInt(centreX + halfWidth), centreY);
  spline.AddPoint(centreX, ClampToInt(centreY + halfHeight));
}

void OvalEmitterLine::ParsePoints(const std::string& text) {
  const BoxText box = ParseBoxText(text);
  speed = box.speed;
  centreX = box.centreX;
  centreY = box.centreY;
  width = box.width;
  height = box.height;
  RebuildOval();
}

std::string OvalEmitterLine::FormatPoints() const { return FormatBoxText({speed, centreX, centreY, width, height}); }

void OvalEmitterLine::Evaluate(float progress, bool /*useOffset*/) {
  lastProgress = progress;
  EvaluateAlongSpline(spline, speed, progress, x, y);
}

int OvalEmitterLine::HitTest(int px, int py) {
  const int hit = spline.HitTestPoint(px, py);
  if (hit >= 0) anchor = {px, py};
  return hit;
}

void OvalEmitterLine::MovePoint(int index, int px, int py) {
  switch (index) {
    case 0:
      // The centre stays put: with it at 400, dragging to 250 or 550 gives a width of 300.
      width = ClampToInt(2 * std::llabs(int64_t{centreX} - px));
      break;
    case 1:
      height = ClampToInt(2 * std::llabs(int64_t{centreY} - py));
      break;
    case 2:
    case 3:
      centreX = ClampToInt(int64_t{centreX} + px - anchor.x);
      centreY = ClampToInt(int64_t{centreY} + py - anchor.y);
      // Moving the anchor along makes each call add only the latest step. A HitTest that hits must
      // come first to set it.
      anchor = {px, py};
      break;
    default:
      return;
  }
  RebuildOval();
}

}  // namespace Lumo
