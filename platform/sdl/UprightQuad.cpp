#include "platform/sdl/UprightQuad.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// A clipped corner's position is worked out along an edge and can miss the edge's own value by
// a rounding step: positions this close count as one.
constexpr float kSamePlace = 1.0f / 256.0f;
constexpr float kSameTexturePosition = 1.0f / 65536.0f;
// An edge this close to a pixel centre runs through it.
constexpr double kEdgeSlack = 1.0 / 1024.0;
// A texture position this close to a texel edge is on it.
constexpr double kTexelSlack = 1.0 / 64.0;
// Pixels far outside any target; keeps the pixel arithmetic within int.
constexpr double kFarthestEdge = 1 << 28;

// 0 for the low side, 1 for the high side, -1 for neither.
int SideOf(float value, float low, float high) {
  if (std::fabs(value - low) <= kSamePlace) return 0;
  if (std::fabs(value - high) <= kSamePlace) return 1;
  return -1;
}

bool Agrees(std::optional<float>& kept, float value) {
  if (!kept) kept = value;
  return std::fabs(*kept - value) <= kSameTexturePosition;
}

// The first pixel whose centre lies at or after the edge.
int FirstCentreFrom(float edge) {
  return static_cast<int>(
      std::ceil(std::clamp(static_cast<double>(edge), -kFarthestEdge, kFarthestEdge) - 0.5 - kEdgeSlack));
}

// The texels between two texture positions, in texels, for a texture side of that size.
bool TexelRun(double from, double to, int size, bool roundToTexels, int& start, int& length, bool& flip) {
  const auto onEdge = [](double position) { return std::fabs(position - std::floor(position + 0.5)) <= kTexelSlack; };
  if (!roundToTexels && !(onEdge(from) && onEdge(to))) return false;
  flip = from > to;
  const double low = std::min(from, to);
  const double high = std::max(from, to);
  if (!(low >= -kFarthestEdge && high <= kFarthestEdge)) return false;
  // Halves round up at both ends alike, so that the run keeps its length.
  auto first = static_cast<int>(std::floor(low + 0.5));
  auto last = static_cast<int>(std::floor(high + 0.5));
  // Less than a texel, enlarged: the texel under its middle.
  if (last <= first) {
    first = static_cast<int>(std::floor((low + high) / 2.0));
    last = first + 1;
  }
  if (first < 0 || last > size) return false;
  start = first;
  length = last - first;
  return true;
}

}  // namespace

std::optional<UprightQuad> FindUprightQuad(const DeviceVertex* vertices, int vertexCount, const int* indices,
                                           int indexCount) {
  if (indexCount < 6 || indexCount % 3 != 0) return std::nullopt;
  for (int i = 0; i < indexCount; ++i) {
    if (indices[i] < 0 || indices[i] >= vertexCount) return std::nullopt;
  }
  UprightQuad quad;
  quad.left = quad.right = vertices[indices[0]].x;
  quad.top = quad.bottom = vertices[indices[0]].y;
  quad.colour = vertices[indices[0]].colour;
  for (int i = 1; i < indexCount; ++i) {
    const DeviceVertex& vertex = vertices[indices[i]];
    quad.left = std::min(quad.left, vertex.x);
    quad.right = std::max(quad.right, vertex.x);
    quad.top = std::min(quad.top, vertex.y);
    quad.bottom = std::max(quad.bottom, vertex.y);
  }
  if (!(quad.right - quad.left > kSamePlace && quad.bottom - quad.top > kSamePlace)) return std::nullopt;

  // Corners numbered 0 top left, 1 top right, 2 bottom left, 3 bottom right; -1 for a vertex
  // off the corners or unlike the others there.
  std::optional<float> u[2], v[2];
  const auto cornerOf = [&](int index) {
    const DeviceVertex& vertex = vertices[index];
    const int column = SideOf(vertex.x, quad.left, quad.right);
    const int row = SideOf(vertex.y, quad.top, quad.bottom);
    if (column < 0 || row < 0 || vertex.colour != quad.colour || !Agrees(u[column], vertex.u) ||
        !Agrees(v[row], vertex.v)) {
      return -1;
    }
    return column | row << 1;
  };
  // Two halves of the rectangle: triangles that each leave out one corner, the two opposite.
  constexpr int kAllCorners = 0 + 1 + 2 + 3;
  int halves = 0;
  int leftOut[2] = {0, 0};
  for (int i = 0; i < indexCount; i += 3) {
    const int a = cornerOf(indices[i]);
    const int b = cornerOf(indices[i + 1]);
    const int c = cornerOf(indices[i + 2]);
    if (a < 0 || b < 0 || c < 0) return std::nullopt;
    if (a == b || b == c || a == c) continue;
    if (halves == 2) return std::nullopt;
    leftOut[halves++] = kAllCorners - a - b - c;
  }
  if (halves != 2 || (leftOut[0] ^ leftOut[1]) != 3) return std::nullopt;
  quad.uLeft = *u[0];
  quad.uRight = *u[1];
  quad.vTop = *v[0];
  quad.vBottom = *v[1];
  return quad;
}

WindowRect CoveredPixels(const UprightQuad& quad) {
  const int left = FirstCentreFrom(quad.left);
  const int top = FirstCentreFrom(quad.top);
  return {left, top, std::max(0, FirstCentreFrom(quad.right) - left), std::max(0, FirstCentreFrom(quad.bottom) - top)};
}

std::optional<TexelRect> TexelsOver(const UprightQuad& quad, const WindowRect& pixels, int textureWidth,
                                    int textureHeight, bool roundToTexels) {
  // The texture position at a place, in texels, along one axis.
  const auto texelAt = [](int place, float from, float to, float positionFrom, float positionTo, int size) {
    const double along = (place - static_cast<double>(from)) / (static_cast<double>(to) - from);
    return (positionFrom + (static_cast<double>(positionTo) - positionFrom) * along) * size;
  };
  TexelRect texels;
  const bool found =
      TexelRun(texelAt(pixels.x, quad.left, quad.right, quad.uLeft, quad.uRight, textureWidth),
               texelAt(pixels.x + pixels.width, quad.left, quad.right, quad.uLeft, quad.uRight, textureWidth),
               textureWidth, roundToTexels, texels.x, texels.width, texels.flipX) &&
      TexelRun(texelAt(pixels.y, quad.top, quad.bottom, quad.vTop, quad.vBottom, textureHeight),
               texelAt(pixels.y + pixels.height, quad.top, quad.bottom, quad.vTop, quad.vBottom, textureHeight),
               textureHeight, roundToTexels, texels.y, texels.height, texels.flipY);
  if (!found) return std::nullopt;
  return texels;
}

}  // namespace Platform
