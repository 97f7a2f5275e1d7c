#include "engine/raster/SoftRasterClipper.h"

#include <algorithm>
#include <cstdint>

namespace Lumo {

namespace {

// The vertex where the edge from the outside vertex a to the inside vertex b meets the side at
// `side`. Always starting from the outside vertex gives an edge the same cut point whichever way
// it is walked, so triangles that share an edge are cut alike. The cut coordinate itself is
// interpolated like the others, not set to the side.
template <float StripVertex::*Axis>
void SoftRasterLerp(const StripVertex& a, const StripVertex& b, StripVertex& cut, float side) {
  const double t = (static_cast<double>(side) - a.*Axis) / (static_cast<double>(b.*Axis) - a.*Axis);
  const auto lerp = [t](float from, float to) {
    return static_cast<float>(from + (static_cast<double>(to) - from) * t);
  };
  cut.x = lerp(a.x, b.x);
  cut.y = lerp(a.y, b.y);
  cut.u = lerp(a.u, b.u);
  cut.v = lerp(a.v, b.v);
  uint32_t colour = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const int from = static_cast<int>((a.colour >> shift) & 0xFF);
    const int to = static_cast<int>((b.colour >> shift) & 0xFF);
    const double channel = from + (to - from) * t;
    colour |= (channel > 0.0 ? static_cast<uint32_t>(std::min(channel, 255.0)) : 0u) << shift;
  }
  cut.colour = colour;
}

// One pass against one side. The outside test is strict, so a point on the side is inside; a
// coordinate that is not a number fails it and counts as inside.
template <float StripVertex::*Axis, bool KeepsAbove>
int SoftRasterClipSide(const StripVertex** output, const StripVertex* const* input, float side,
                       SoftRasterClipPool& pool) {
  const auto outside = [side](const StripVertex& vertex) {
    return KeepsAbove ? vertex.*Axis < side : vertex.*Axis > side;
  };
  int written = 0;
  for (int index = 0; input[index] != nullptr; ++index) {
    const StripVertex& current = *input[index];
    const StripVertex& next = *(input[index + 1] != nullptr ? input[index + 1] : input[0]);
    const bool currentOutside = outside(current);
    const bool nextOutside = outside(next);
    if (!currentOutside) output[written++] = &current;
    if (currentOutside != nextOutside) {
      StripVertex& cut = pool.vertices[pool.count++];
      if (currentOutside) {
        SoftRasterLerp<Axis>(current, next, cut, side);
      } else {
        SoftRasterLerp<Axis>(next, current, cut, side);
      }
      output[written++] = &cut;
    }
  }
  output[written] = nullptr;
  return written;
}

}  // namespace

int SoftRasterClipTriangle(const StripVertex* const triangle[3], const StripVertex* output[kSoftRasterClipCapacity],
                           const SoftRasterClipRect& rect, SoftRasterClipPool& pool) {
  pool.count = 0;
  const StripVertex* const input[4] = {triangle[0], triangle[1], triangle[2], nullptr};
  const StripVertex* temporary[kSoftRasterClipCapacity];
  if (SoftRasterClipSide<&StripVertex::x, true>(temporary, input, rect.left, pool) < 3) return 0;
  if (SoftRasterClipSide<&StripVertex::x, false>(output, temporary, rect.right, pool) < 3) return 0;
  if (SoftRasterClipSide<&StripVertex::y, true>(temporary, output, rect.top, pool) < 3) return 0;
  return SoftRasterClipSide<&StripVertex::y, false>(output, temporary, rect.bottom, pool);
}

}  // namespace Lumo
