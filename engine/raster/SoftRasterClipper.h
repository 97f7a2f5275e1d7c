#pragma once

#include "engine/raster/SoftRaster.h"

// Clips one triangle to a closed rectangle in floating point, one Sutherland-Hodgman pass per
// side (left, right, top, bottom). The result is a convex polygon for the driver to draw as a
// fan. Vertices that survive a pass are passed on by pointer; cut vertices come from a pool.

namespace Lumo {

// Room for every cut vertex of one triangle (at most 20) and for every polygon (at most 13
// vertices), so neither ever fills up and no bound test is made.
constexpr int kSoftRasterClipCapacity = 64;

// The cut vertices of the triangle being clipped. The caller owns it, so drawing on several
// threads at once needs no lock; it is valid until the next triangle is clipped with it.
struct SoftRasterClipPool {
  StripVertex vertices[kSoftRasterClipCapacity];
  int count;
};

// The closed clip rectangle; a vertex on a side is inside.
struct SoftRasterClipRect {
  float left;
  float right;
  float top;
  float bottom;
};

// Clips the triangle and returns the polygon's vertex count n, 0 or at least 3; `output` then
// holds n pointers (to the caller's vertices or the pool's) followed by a null. The caller's
// vertices are never written.
int SoftRasterClipTriangle(const StripVertex* const triangle[3], const StripVertex* output[kSoftRasterClipCapacity],
                           const SoftRasterClipRect& rect, SoftRasterClipPool& pool);

}  // namespace Lumo
