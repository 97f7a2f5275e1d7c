/*
 * Cuts a polygon against axis-aligned limits, one limit per pass, each pass reading the vertex
 * list the one before produced. A pass walks the closed outline, beginning with the edge from the
 * last vertex to the first, and interpolates a new vertex where an edge crosses the limit. The
 * texture and rectangle clips chain four passes, so a polygon cut away entirely stays empty
 * through the remaining ones.
 */
#include "engine/graphics/PolygonClipper.h"

namespace Lumo {
namespace {

constexpr int kX = 0, kY = 1, kU = 3, kV = 4;

bool Inside(float value, float limit, ClipKeep keep) {
  return keep == ClipKeep::kAtLeast ? value >= limit : value <= limit;
}

uint32_t InterpolateColour(uint32_t p, uint32_t q, float t) {
  if (p == q) return p;
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int from = static_cast<int>((p >> shift) & 0xFF);
    const int to = static_cast<int>((q >> shift) & 0xFF);
    // The difference is signed, so a falling channel works too: 10 to 5 at t = 0.5 adds -2 and
    // gives 8.
    const int channel = from + static_cast<int>(static_cast<float>(to - from) * t);
    result |= static_cast<uint32_t>(channel & 0xFF) << shift;
  }
  return result;
}

}  // namespace

float ScreenVertex::Coordinate(int index) const {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    case 3:
      return u;
    default:
      return v;
  }
}

ScreenVertex InterpolateVertex(const ScreenVertex& p, const ScreenVertex& q, float t) {
  ScreenVertex result = p;
  result.x = p.x + (q.x - p.x) * t;
  result.y = p.y + (q.y - p.y) * t;
  result.u = p.u + (q.u - p.u) * t;
  result.v = p.v + (q.v - p.v) * t;
  result.diffuse = InterpolateColour(p.diffuse, q.diffuse, t);
  return result;
}

VertexList ClipPolygonAgainst(int coordinate, float limit, ClipKeep keep, const VertexList& polygon) {
  VertexList out;
  if (polygon.size() < 2) return out;
  const ScreenVertex* previous = &polygon.back();
  for (const ScreenVertex& current : polygon) {
    const float from = previous->Coordinate(coordinate);
    const float to = current.Coordinate(coordinate);
    const bool previousInside = Inside(from, limit, keep);
    const bool currentInside = Inside(to, limit, keep);
    // The ends lie on different sides here, so to - from cannot be zero: with limit 1, an edge
    // from 0.5 to 1.5 gives t = 0.5. An end exactly on the limit counts as inside, so an edge
    // leaving outward from it adds a second copy of that vertex at t = 0.
    if (previousInside != currentInside)
      out.push_back(InterpolateVertex(*previous, current, (limit - from) / (to - from)));
    if (currentInside) out.push_back(current);
    previous = &current;
  }
  return out;
}

VertexList ClipPolygonToTexture(const VertexList& polygon) {
  VertexList clipped = ClipPolygonAgainst(kU, 0.0f, ClipKeep::kAtLeast, polygon);
  clipped = ClipPolygonAgainst(kV, 0.0f, ClipKeep::kAtLeast, clipped);
  clipped = ClipPolygonAgainst(kU, 1.0f, ClipKeep::kAtMost, clipped);
  return ClipPolygonAgainst(kV, 1.0f, ClipKeep::kAtMost, clipped);
}

VertexList ClipPolygonToRect(const VertexList& polygon, const IntRect& rect) {
  VertexList clipped = ClipPolygonAgainst(kX, static_cast<float>(rect.x), ClipKeep::kAtLeast, polygon);
  clipped = ClipPolygonAgainst(kY, static_cast<float>(rect.y), ClipKeep::kAtLeast, clipped);
  clipped = ClipPolygonAgainst(kX, static_cast<float>(rect.x + rect.width), ClipKeep::kAtMost, clipped);
  return ClipPolygonAgainst(kY, static_cast<float>(rect.y + rect.height), ClipKeep::kAtMost, clipped);
}

}  // namespace Lumo
