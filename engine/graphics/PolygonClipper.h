#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/IntRect.h"

namespace Lumo {

// A vertex as the 3-D path builds it: position in frame pixels with pixel centres on whole
// numbers (so a pixel's square spans -0.5 .. +0.5 about its centre), depth 0 and reciprocal
// depth 1 (flat), a packed ARGB colour, and texture coordinates as fractions of the texture.
struct ScreenVertex {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float rhw = 1.0f;
  uint32_t diffuse = 0;
  uint32_t specular = 0;
  float u = 0.0f;
  float v = 0.0f;

  // The coordinates a clip can cut along: 0 x, 1 y, 2 z, 3 u, 4 v.
  float Coordinate(int index) const;
};

using VertexList = std::vector<ScreenVertex>;

// The point on P's way to Q at t: x, y, u and v move linearly; depth, reciprocal depth and
// specular stay P's; each colour channel moves by its signed difference times t, truncated
// toward zero (equal colours stay as they are).
ScreenVertex InterpolateVertex(const ScreenVertex& p, const ScreenVertex& q, float t);

enum class ClipKeep { kAtLeast, kAtMost };

// One Sutherland-Hodgman pass: keeps the part of the polygon whose coordinate is at least (or
// at most) the limit. Fewer than 2 vertices give nothing.
VertexList ClipPolygonAgainst(int coordinate, float limit, ClipKeep keep, const VertexList& polygon);
// Keeps 0 <= u, v <= 1: the part of a triangle that one texture piece holds.
VertexList ClipPolygonToTexture(const VertexList& polygon);
// Keeps left <= x <= left + width and top <= y <= top + height.
VertexList ClipPolygonToRect(const VertexList& polygon, const IntRect& rect);

}  // namespace Lumo
