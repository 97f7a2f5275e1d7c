#pragma once

#include <optional>

#include "platform/RenderDevice.h"

namespace Platform {

// Triangles that together make one upright rectangle with an upright texture on it, in one
// colour: most of what the 3-D path draws (image blits, clipped blits, fills). SDL's software
// renderer turns such triangles into a rectangle copy itself, cutting its position and its
// size to whole pixels each on its own, so that a rectangle starting or ending between pixels
// loses a column or a row, and a seam opens between it and the next. Drawn as a copy of the
// pixels it covers, with the texels that land on them, the rectangle meets its neighbours
// exactly on every renderer.
struct UprightQuad {
  // Edges in target pixels, left < right and top < bottom.
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  // Texture positions along the edges (a mirrored texture runs backwards).
  float uLeft = 0.0f;
  float uRight = 0.0f;
  float vTop = 0.0f;
  float vBottom = 0.0f;
  uint32_t colour = 0;
};

// The rectangle the indexed triangles make, or none when they make anything else. Triangles
// that cover nothing (a clipped polygon can repeat a corner) are passed over.
std::optional<UprightQuad> FindUprightQuad(const DeviceVertex* vertices, int vertexCount, const int* indices,
                                           int indexCount);

// The pixels whose centres the quad holds; an edge through a centre covers it on the left and
// top and not on the right and bottom, so quads that share an edge share no pixel and leave
// none out. Empty when the quad holds no centre.
WindowRect CoveredPixels(const UprightQuad& quad);

// Texels of a texture, as SDL copies them: a mirrored run is flipped.
struct TexelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool flipX = false;
  bool flipY = false;
};

// The texels that land on the covered pixels, for a texture of that size. When the quad's
// texture positions there are not on texel edges (a picture standing between pixels), the
// nearest edges are taken where rounding is allowed, else there is no answer; none either when
// they reach outside the texture.
std::optional<TexelRect> TexelsOver(const UprightQuad& quad, const WindowRect& pixels, int textureWidth,
                                    int textureHeight, bool roundToTexels);

}  // namespace Platform
