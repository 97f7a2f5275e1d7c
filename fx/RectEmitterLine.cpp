/*
 * Walks a point around a box and lets an editor resize or move it by its edge midpoints. The
 * centre, width and height are the source; RebuildRect derives points, sides and perimeter from
 * them and must run after they change, as Evaluate, HitTest and DrawDebug read the derived values.
 * A drag starts with HitTest, which stores the anchor that MovePoint measures from.
 */
#include "fx/RectEmitterLine.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/RgbaColor.h"
#include "fx/EmitterLineText.h"
#include "fx/Truncate.h"
#include "fx/Vec2.h"

namespace Lumo {
namespace {

constexpr double kRectHitRadius = 20.0;
constexpr RgbaColor kRectLight(170, 255, 170);
constexpr RgbaColor kRectDark(170, 0, 170);
constexpr int kHandleSize = 8;

}  // namespace

// Makes the default box ready to evaluate before any text is parsed.
RectEmitterLine::RectEmitterLine() { RebuildRect(); }

// The sums are made in 64 bits and clamped, so extreme boxes do not overflow. The default box
// gives left 300, right 500, top 225, bottom 375 and perimeter 700. An odd size loses a pixel in
// the corners: width 25 puts them 24 apart, while sides keeps 25.
void RectEmitterLine::RebuildRect() {
  const int64_t halfWidth = width / 2;
  const int64_t halfHeight = height / 2;
  const int left = ClampToInt(centreX - halfWidth);
  const int right = ClampToInt(centreX + halfWidth);
  const int top = ClampToInt(centreY - halfHeight);
  const int bottom = ClampToInt(centreY + halfHeight);
  points = {IntPoint{left, top},     {centreX, top},    {right, top},   {right, centreY},
            IntPoint{right, bottom}, {centreX, bottom}, {left, bottom}, {left, centreY}};
  // Same order as the corners: top, right, bottom, left.
  sides = {width, height, width, height};
  perimeter = ClampToInt(2 * (int64_t{width} + height));
}

void RectEmitterLine::ParsePoints(const std::string& text) {
  const BoxText box = ParseBoxText(text);
  speed = box.speed;
  centreX = box.centreX;
  centreY = box.centreY;
  width = box.width;
  height = box.height;
  RebuildRect();
}

std::string RectEmitterLine::FormatPoints() const { return FormatBoxText({speed, centreX, centreY, width, height}); }

void RectEmitterLine::Evaluate(float progress, bool /*useOffset*/) {
  lastProgress = progress;
  const float around = static_cast<float>(perimeter);
  float distance = 0.0f;
  // fmod by 0 would give NaN.
  if (around != 0.0f) {
    distance = std::fmod(around * speed * progress, around);
    if (distance < 0.0f) distance += around;
  }
  // A distance no side absorbs (rounding at exactly the perimeter, or no perimeter at all)
  // starts again at the first corner.
  int side = 0;
  bool absorbed = false;
  for (; side < 4; ++side) {
    // On the default box a distance of 350 uses up 200 on the top and 150 on the right, so the
    // point is the bottom right corner.
    distance -= static_cast<float>(sides[side]);
    if (distance < 0.0f) {
      distance += static_cast<float>(sides[side]);
      absorbed = true;
      break;
    }
  }
  if (!absorbed) {
    side = 0;
    distance = 0.0f;
  }
  const IntPoint& from = points[2 * side];
  // Corners have the even indices, and the modulo brings the left side back to point 0.
  const IntPoint& to = points[2 * ((side + 1) % 4)];
  const Vec2 direction =
      Vec2{static_cast<float>(to.x) - static_cast<float>(from.x), static_cast<float>(to.y) - static_cast<float>(from.y)}
          .Normalized();
  x = TruncateToInt(static_cast<float>(from.x) + distance * direction.x);
  y = TruncateToInt(static_cast<float>(from.y) + distance * direction.y);
}

int RectEmitterLine::HitTest(int px, int py) {
  int nearest = -1;
  double nearestDistance = kRectHitRadius;
  for (int handle = 1; handle < 8; handle += 2) {
    const double distance =
        std::hypot(static_cast<double>(points[handle].x) - px, static_cast<double>(points[handle].y) - py);
    if (distance < nearestDistance) {
      nearest = handle;
      nearestDistance = distance;
    }
  }
  // Handles 3 and 5 move the box by the distance from this anchor; a miss leaves the old one.
  if (nearest >= 0) anchor = {px, py};
  return nearest;
}

void RectEmitterLine::MovePoint(int index, int px, int py) {
  switch (index) {
    case 1:
      // The centre stays put and the edge follows the mouse: centre 300 and mouse 250 give height
      // 100. The absolute value keeps the height positive when the drag crosses the centre.
      height = ClampToInt(2 * std::llabs(int64_t{centreY} - py));
      break;
    case 3:
    case 5:
      centreX = ClampToInt(int64_t{centreX} + px - anchor.x);
      centreY = ClampToInt(int64_t{centreY} + py - anchor.y);
      // The anchor follows the mouse, so the next call adds only the new movement.
      anchor = {px, py};
      break;
    case 7:
      width = ClampToInt(2 * std::llabs(int64_t{centreX} - px));
      break;
    default:
      return;
  }
  RebuildRect();
}

void RectEmitterLine::DrawDebug(Graphics& graphics, bool highlight, int selected) const {
  graphics.SetPaintColor(highlight ? kRectLight : kRectDark);
  graphics.PaintBoxOutlineRect({points[0].x, points[0].y, width, height});
  for (int k = 0; k < 4; ++k) {
    graphics.SetPaintColor(highlight && k == selected ? kRectDark : kRectLight);
    const IntPoint& handle = points[2 * k + 1];
    graphics.PaintBox(handle.x - kHandleSize / 2, handle.y - kHandleSize / 2, kHandleSize, kHandleSize);
  }
}

}  // namespace Lumo
