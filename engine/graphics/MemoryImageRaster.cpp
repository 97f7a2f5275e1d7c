// Drawing under a matrix and triangle lists: both become triangle strips for the software
// rasterizer, which gets the texture and the destination as plain records.
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/StripDrawer.h"

namespace Lumo {

namespace {

RasterTextureSource TextureSourceOf(MemoryImage& texture) {
  // The scan runs on every call, before the flags are read below, so the rasterizer's choice does
  // not rest on flags from an earlier draw. The pixels can still come back null, which both
  // callers test.
  texture.RescanAlpha();
  return {texture.AccessPixels(), texture.PixelWidth(), texture.PixelHeight(), texture.HasTransparency(),
          texture.HasAlpha()};
}

RasterCallColour CallColourOf(const RgbaColor& colour) { return {colour.red, colour.green, colour.blue, colour.alpha}; }

RasterClipRect ClipOf(const IntRect& clip, const MemoryImage::StripTarget& target) {
  // A clip of (-10, 5, 50, 20) on a 32 by 32 target becomes (0, 5, 32, 20). The rasterizer gets
  // raw memory, so this is what keeps its writes inside the destination.
  const IntRect inside = clip.Overlap(IntRect(0, 0, target.width, target.height));
  return {inside.x, inside.y, inside.width, inside.height};
}

}  // namespace

MemoryImage::StripTarget MemoryImage::OwnStripTarget() {
  // The pitch is in bytes, four per pixel, so a width of 100 gives 400. The record borrows the
  // pixels and is meant for one draw.
  return {AccessPixels(), PixelWidth() * 4, RasterFormat(), PixelWidth(), PixelHeight()};
}

void MemoryImage::BlitImageMatrix(Image& source, float x, float y, const Matrix3x3& matrix, const IntRect& clip,
                                  const RgbaColor& colour, int mode, const IntRect& sourceRect, bool bilinear) {
  source.MarkDrawn();
  const StripTarget target = OwnStripTarget();
  if (!target.pixels) return;
  DrawMatrixStrip(source, x, y, matrix, clip, colour, mode, sourceRect, bilinear, target);
  // The change is counted even if the strip was not drawn, for example because the source is not a
  // memory image.
  MarkPixelsChanged();
}

void MemoryImage::BlitTriangles(Image* texture, const TexturedVertex* vertices, int count, const IntRect& clip,
                                const RgbaColor& colour, int mode, float dx, float dy, bool bilinear) {
  // A null texture is allowed and gives untextured triangles.
  if (texture) texture->MarkDrawn();
  const StripTarget target = OwnStripTarget();
  if (!target.pixels) return;
  DrawTriangleList(texture, vertices, count, clip, colour, mode, dx, dy, bilinear, target);
  MarkPixelsChanged();
}

void MemoryImage::DrawMatrixStrip(Image& source, float x, float y, const Matrix3x3& matrix, const IntRect& clip,
                                  const RgbaColor& colour, int mode, const IntRect& sourceRect, bool bilinear,
                                  const StripTarget& target) {
  auto* texture = dynamic_cast<MemoryImage*>(&source);
  if (!texture) return;
  // Texture coordinates are fractions of the whole texture, not of the source rectangle: in a
  // texture 128 wide, a rectangle at x 32 with width 64 spans 0.25 to 0.75.
  const auto textureWidth = static_cast<float>(texture->PixelWidth());
  const auto textureHeight = static_cast<float>(texture->PixelHeight());
  const auto halfWidth = static_cast<float>(sourceRect.width) / 2;
  const auto halfHeight = static_cast<float>(sourceRect.height) / 2;
  const float left = static_cast<float>(sourceRect.x) / textureWidth;
  const float top = static_cast<float>(sourceRect.y) / textureHeight;
  const float right = static_cast<float>(sourceRect.x + sourceRect.width) / textureWidth;
  const float bottom = static_cast<float>(sourceRect.y + sourceRect.height) / textureHeight;
  // The matrix acts about the centre of the source rectangle, which lands at (x, y); the
  // half pixel moves pixel centres onto pixel corners.
  StripVertex strip[4] = {{-halfWidth, -halfHeight, left, top, 0xFFFFFFFFu},
                          {halfWidth, -halfHeight, right, top, 0xFFFFFFFFu},
                          {-halfWidth, halfHeight, left, bottom, 0xFFFFFFFFu},
                          {halfWidth, halfHeight, right, bottom, 0xFFFFFFFFu}};
  for (StripVertex& vertex : strip) {
    // Both coordinates are mapped before either is overwritten. With an identity matrix, a width
    // of 64 and x = 100, the left corner becomes -32 + 100 - 0.5 = 67.5. The third component of
    // the result is not used, so there is no perspective division.
    const auto mapped = matrix.MapVector(vertex.x, vertex.y, 1.0f);
    vertex.x = mapped[0] + x - 0.5f;
    vertex.y = mapped[1] + y - 0.5f;
  }
  const RasterTextureSource textureSource = TextureSourceOf(*texture);
  if (!textureSource.pixels) return;
  // The final false is the argument that DrawTriangleList uses for vertex colours; here the tint
  // comes from the call colour alone.
  CurrentStripDrawer()(strip, 4, &textureSource, CallColourOf(colour), mode, ClipOf(clip, target), target.pixels,
                       target.pitch, target.format, bilinear, false);
}

void MemoryImage::DrawTriangleList(Image* texture, const TexturedVertex* vertices, int count, const IntRect& clip,
                                   const RgbaColor& colour, int mode, float dx, float dy, bool bilinear,
                                   const StripTarget& target) {
  // The cast gives null both for a null texture and for an image of another class, and either way
  // the triangles are drawn without a texture.
  auto* memoryTexture = dynamic_cast<MemoryImage*>(texture);
  RasterTextureSource textureSource{};
  if (memoryTexture) {
    textureSource = TextureSourceOf(*memoryTexture);
    if (!textureSource.pixels) return;
  }
  const StripDrawFunction draw = CurrentStripDrawer();
  for (int t = 0; t < count; ++t) {
    // The count is in triangles, so the array must hold three times as many vertices; triangle 2
    // starts at vertex 6. No vertices are shared between neighbours.
    const TexturedVertex* triangle = vertices + 3 * t;
    StripVertex strip[3];
    bool vertexColours = false;
    for (int i = 0; i < 3; ++i) {
      const TexturedVertex& vertex = triangle[i];
      strip[i] = {vertex.x + dx, vertex.y + dy, vertex.u, vertex.v, vertex.colour};
      // A colour of 0 means none was given. One nonzero vertex switches vertex colours on for the
      // whole triangle, and its other vertices then pass their 0 as it is.
      vertexColours = vertexColours || vertex.colour != 0;
    }
    // Each triangle is a strip of its own, so the vertex colour flag can differ from one to the
    // next within a list.
    draw(strip, 3, memoryTexture ? &textureSource : nullptr, CallColourOf(colour), mode, ClipOf(clip, target),
         target.pixels, target.pitch, target.format, bilinear, vertexColours);
  }
}

}  // namespace Lumo
