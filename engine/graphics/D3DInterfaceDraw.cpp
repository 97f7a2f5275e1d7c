// The renderer's drawing operations: piece blits, matrix blits and their wrappers, textured
// triangles, lines, rectangles and polygons.
#include <algorithm>
#include <cmath>

#include "engine/graphics/D3DInterface.h"
#include "engine/graphics/MemoryImage.h"

namespace Lumo {
namespace {

// Single-piece triangles go to the device in batches of this many.
constexpr int kTrianglesPerBatch = 100;

// Coordinates given here are frame positions with pixel centres on whole numbers. Draw adds the
// half pixel for the device later, so callers must not add it themselves.
ScreenVertex MakeVertex(float x, float y, uint32_t colour, float u, float v) {
  ScreenVertex vertex;
  vertex.x = x;
  vertex.y = y;
  vertex.diffuse = colour;
  vertex.u = u;
  vertex.v = v;
  return vertex;
}

// The left and top edges count as inside, the right and bottom ones as outside. A corner at x =
// 640 fails a clip that spans 0 to 640, and so does one at -0.5, so such a quad takes the clipping
// path.
bool InsideClip(const ScreenVertex& vertex, const IntRect& clip) {
  return vertex.x >= static_cast<float>(clip.x) && vertex.x < static_cast<float>(clip.x + clip.width) &&
         vertex.y >= static_cast<float>(clip.y) && vertex.y < static_cast<float>(clip.y + clip.height);
}

}  // namespace

// Goes through the rectangle row by row and left to right, offering ChunkAt all that remains to
// the right and below. With pieces 256 pixels wide, a source from x = 200 to 500 comes out as 56
// pixels and then 244. Both loops advance by the chunk's size, so a chunk must never be empty.
template <typename DrawChunk>
void D3DInterface::ForEachChunk(ImageTextureData& data, const IntRect& sourceRect, DrawChunk draw) {
  const int right = sourceRect.x + sourceRect.width;
  const int bottom = sourceRect.y + sourceRect.height;
  for (int sy = sourceRect.y; sy < bottom;) {
    // For a rectangle without width the inner loop does not run, and this starting value ends the
    // outer loop after one pass.
    int rowHeight = bottom - sy;
    for (int sx = sourceRect.x; sx < right;) {
      const ImageTextureData::Chunk chunk = data.ChunkAt(sx, sy, right - sx, bottom - sy);
      draw(chunk, sx, sy);
      sx += chunk.width;
      // The row advances by the height of its last chunk, which relies on chunks that start at the
      // same sy having the same height.
      rowHeight = chunk.height;
    }
    sy += rowHeight;
  }
}

void D3DInterface::Blt(Image& image, float x, float y, const IntRect& sourceRect, const RgbaColor& colour, int mode,
                       bool bilinear) {
  ImageTextureData* data = TexturesForDraw(image);
  if (!data) return;
  SetImageBlendMode(mode, *data, colour);
  SetLinearFilter(bilinear);
  const uint32_t argb = colour.ToPacked();
  ForEachChunk(*data, sourceRect, [&](const ImageTextureData::Chunk& chunk, int sx, int sy) {
    // The half pixel puts the quad's edges between pixel centres. Four pixels at x = 10 span 9.5
    // to 13.5 here and 10 to 14 on the device, which covers exactly the centres 10.5 to 13.5.
    const float left = x + static_cast<float>(sx - sourceRect.x) - 0.5f;
    const float top = y + static_cast<float>(sy - sourceRect.y) - 0.5f;
    const auto w = static_cast<float>(chunk.width);
    const auto h = static_cast<float>(chunk.height);
    const ScreenVertex strip[4] = {MakeVertex(left, top, argb, chunk.left, chunk.top),
                                   MakeVertex(left, top + h, argb, chunk.left, chunk.bottom),
                                   MakeVertex(left + w, top, argb, chunk.right, chunk.top),
                                   MakeVertex(left + w, top + h, argb, chunk.right, chunk.bottom)};
    DrawStrip(chunk.piece->texture.get(), strip, "DrawPrimitive (Tri) 1");
  });
}

// Common path of the mirrored, fractional, stretched and rotated blits, which differ just in the
// matrix, clip and filter they pass. A null clip draws unclipped.
void D3DInterface::BltTransformed(Image& image, const IntRect* clip, const RgbaColor& colour, int mode,
                                  const IntRect& sourceRect, const Matrix3x3& matrix, bool bilinear, float x, float y,
                                  bool centred) {
  ImageTextureData* data = TexturesForDraw(image);
  if (!data) return;
  SetImageBlendMode(mode, *data, colour);
  SetLinearFilter(bilinear);
  DrawTransformed(*data, clip, colour.ToPacked(), sourceRect, matrix, x, y, centred);
}

// Each chunk's corners are mapped on their own, measured from the source rectangle's corner or
// middle. Neighbouring chunks compute their shared edge from the same coordinates, so the pieces
// meet without a gap under the matrix.
void D3DInterface::DrawTransformed(ImageTextureData& data, const IntRect* clip, uint32_t colour,
                                   const IntRect& sourceRect, const Matrix3x3& matrix, float x, float y, bool centred) {
  // When centred, the middle of the source lies on the matrix's origin, so a rotation or scale
  // acts around it: a source 64 wide runs from -32 to 32 before mapping.
  const float originX = centred ? -0.5f * static_cast<float>(sourceRect.width) : 0.0f;
  const float originY = centred ? -0.5f * static_cast<float>(sourceRect.height) : 0.0f;
  // An uncentred draw takes the same half-pixel step back as Blt. A centred one takes none, so x
  // and y name the position of the middle itself.
  const float pixelOffset = centred ? 0.0f : 0.5f;
  ForEachChunk(data, sourceRect, [&](const ImageTextureData::Chunk& chunk, int sx, int sy) {
    const float left = originX + static_cast<float>(sx - sourceRect.x);
    const float top = originY + static_cast<float>(sy - sourceRect.y);
    const auto w = static_cast<float>(chunk.width);
    const auto h = static_cast<float>(chunk.height);
    const auto corner = [&](float cx, float cy, float u, float v) {
      float mappedX = 0.0f, mappedY = 0.0f;
      matrix.MapPoint(cx, cy, mappedX, mappedY);
      // The offset and the half pixel come after the matrix. Applied before it, a scale of 3 would
      // turn the half pixel into one and a half.
      return MakeVertex(mappedX + x - pixelOffset, mappedY + y - pixelOffset, colour, u, v);
    };
    const ScreenVertex strip[4] = {
        corner(left, top, chunk.left, chunk.top), corner(left, top + h, chunk.left, chunk.bottom),
        corner(left + w, top, chunk.right, chunk.top), corner(left + w, top + h, chunk.right, chunk.bottom)};
    Platform::DeviceTexture* texture = chunk.piece->texture.get();
    // The clip is a convex rectangle, so a quad with all four corners inside lies inside as a
    // whole and needs no clipping.
    if (!clip || std::all_of(std::begin(strip), std::end(strip),
                             [&](const ScreenVertex& vertex) { return InsideClip(vertex, *clip); })) {
      DrawStrip(texture, strip, "DrawPrimitive (Tri) 3");
      return;
    }
    // The strip holds its corners in zigzag order, while the clipper and the fan need them in
    // order around the edge. Swapping the last two keeps the outline from crossing itself.
    const VertexList outline = {strip[0], strip[1], strip[3], strip[2]};
    DrawFan(texture, ClipPolygonToRect(outline, *clip), "DrawPrimitive (Tri) 2");
  });
}

// The matrix steps act on a point in the order of the calls. For a source 10 wide drawn at x =
// 100, the left edge goes 0, -10, 10, 110 and the right edge 10, 0, 0, 100, so the mirrored image
// fills the same place as the plain one.
void D3DInterface::BltMirror(Image& image, float x, float y, const IntRect& sourceRect, const RgbaColor& colour,
                             int mode, bool bilinear) {
  Matrix3x3 matrix;
  matrix.PreTranslate(-static_cast<float>(sourceRect.width), 0.0f);
  matrix.PreScale(-1.0f, 1.0f);
  matrix.PreTranslate(x, y);
  BltTransformed(image, nullptr, colour, mode, sourceRect, matrix, bilinear, 0.0f, 0.0f, false);
}

// Linear filtering is always on here, so a position between whole pixels blends neighbouring
// texels.
void D3DInterface::BltF(Image& image, float x, float y, const IntRect& sourceRect, const IntRect& clip,
                        const RgbaColor& colour, int mode) {
  Matrix3x3 matrix;
  matrix.PreTranslate(x, y);
  BltTransformed(image, &clip, colour, mode, sourceRect, matrix, true, 0.0f, 0.0f, false);
}

void D3DInterface::StretchBlt(Image& image, const IntRect& destination, const IntRect& sourceRect, const IntRect& clip,
                              const RgbaColor& colour, int mode, bool fast, bool mirror) {
  // An empty source makes the scale infinite or not a number, but ForEachChunk then yields no
  // chunk and nothing is drawn.
  const float scaleX = static_cast<float>(destination.width) / static_cast<float>(sourceRect.width);
  const float scaleY = static_cast<float>(destination.height) / static_cast<float>(sourceRect.height);
  Matrix3x3 matrix;
  if (mirror) {
    // The shift comes before the scale and so is in source pixels. With a source 50 wide stretched
    // to 100 at x = 20, the left edge goes 0, -50, 100, 120 and the right edge ends at 20.
    matrix.PreTranslate(-static_cast<float>(sourceRect.width), 0.0f);
    matrix.PreScale(-scaleX, scaleY);
  } else {
    matrix.PreScale(scaleX, scaleY);
  }
  matrix.PreTranslate(static_cast<float>(destination.x), static_cast<float>(destination.y));
  BltTransformed(image, &clip, colour, mode, sourceRect, matrix, !fast, 0.0f, 0.0f, false);
}

// The centre is measured from the top left of the drawn source. It is moved to the origin, the
// rotation is applied, and it is moved back, so with x = 100 and centreX = 16 that point stays at
// 116 whatever the angle.
void D3DInterface::BltRotated(Image& image, float x, float y, const IntRect& clip, const RgbaColor& colour, int mode,
                              double angle, float centreX, float centreY, const IntRect& sourceRect) {
  Matrix3x3 matrix;
  matrix.PreTranslate(-centreX, -centreY);
  matrix.PreRotate(static_cast<float>(angle));
  matrix.PreTranslate(x + centreX, y + centreY);
  BltTransformed(image, &clip, colour, mode, sourceRect, matrix, true, 0.0f, 0.0f, false);
}

// Reads three vertices for each of the count triangles. A vertex colour of 0 means the vertex has
// none and takes the colour passed for the whole call.
void D3DInterface::DrawTrianglesTex(const TexturedVertex* vertices, int count, const RgbaColor& colour, int mode,
                                    Image* image, float dx, float dy, bool bilinear) {
  const uint32_t argb = colour.ToPacked();
  if (!image) {
    // Without a texture the triangles are plain colour, as in software.
    if (!BeginScene()) return;
    SetBlendMode(mode);
    VertexList list;
    for (int i = 0; i < 3 * count; ++i) {
      const TexturedVertex& vertex = vertices[i];
      list.push_back(MakeVertex(dx + vertex.x, dy + vertex.y, vertex.colour ? vertex.colour : argb, 0.0f, 0.0f));
    }
    DrawList(nullptr, list, "DrawPrimitive (TriList)");
    return;
  }
  ImageTextureData* data = TexturesForDraw(*image);
  if (!data) return;
  SetBlendMode(mode);
  SetLinearFilter(bilinear);
  DrawTexturedTriangles(*data, vertices, count, argb, dx, dy);
}

// Scaling turns image coordinates into piece units, where a step of 1 is one full piece. An image
// in a single piece can go out in batches; otherwise each triangle is cut along the piece borders
// and drawn once for each piece it touches.
void D3DInterface::DrawTexturedTriangles(ImageTextureData& data, const TexturedVertex* vertices, int count,
                                         uint32_t colour, float dx, float dy) {
  const auto toScreen = [&](const TexturedVertex& vertex) {
    return MakeVertex(dx + vertex.x, dy + vertex.y, vertex.colour ? vertex.colour : colour, vertex.u * data.uScale,
                      vertex.v * data.vScale);
  };
  if (data.uScale <= 1.0f && data.vScale <= 1.0f) {
    Platform::DeviceTexture* texture = data.pieces.front().texture.get();
    VertexList batch;
    for (int t = 0; t < count; ++t) {
      for (int corner = 0; corner < 3; ++corner) batch.push_back(toScreen(vertices[3 * t + corner]));
      // The second test sends the rest: 250 triangles go out as 100, 100 and 50. With 200, both
      // tests hold on the last triangle, so no empty batch follows.
      if ((t + 1) % kTrianglesPerBatch == 0 || t + 1 == count) {
        DrawList(texture, batch, "DrawPrimitive (TriList)");
        batch.clear();
      }
    }
    return;
  }
  const ImageTextureData::Piece& first = data.pieces.front();
  for (int t = 0; t < count; ++t) {
    const VertexList triangle = {toScreen(vertices[3 * t]), toScreen(vertices[3 * t + 1]),
                                 toScreen(vertices[3 * t + 2])};
    float minU = triangle[0].u, maxU = minU, minV = triangle[0].v, maxV = minV;
    for (const ScreenVertex& vertex : triangle) {
      minU = std::min(minU, vertex.u);
      maxU = std::max(maxU, vertex.u);
      minV = std::min(minV, vertex.v);
      maxV = std::max(maxV, vertex.v);
    }
    // The triangle's bounds select the pieces to try, with the end excluded: u from 0.2 to 1.5
    // gives columns 0 and 1, while a maximum of exactly 1.0 stops after column 0. Clamping keeps
    // the indices within the pieces when coordinates lie outside the image.
    const int firstColumn = std::clamp(static_cast<int>(std::floor(minU)), 0, data.columns);
    const int endColumn = std::clamp(static_cast<int>(std::ceil(maxU)), 0, data.columns);
    const int firstRow = std::clamp(static_cast<int>(std::floor(minV)), 0, data.rows);
    const int endRow = std::clamp(static_cast<int>(std::ceil(maxV)), 0, data.rows);
    for (int row = firstRow; row < endRow; ++row) {
      for (int column = firstColumn; column < endColumn; ++column) {
        // Pieces are stored row by row: with 3 columns, row 1 and column 2 give index 5.
        ImageTextureData::Piece& piece = data.pieces[static_cast<size_t>(row) * data.columns + column];
        // The last column's and row's textures may be smaller than a full piece's: their
        // coordinates stretch by the ratio of the sizes.
        const float uStretch =
            column == data.columns - 1 ? static_cast<float>(first.width) / static_cast<float>(piece.width) : 1.0f;
        const float vStretch =
            row == data.rows - 1 ? static_cast<float>(first.height) / static_cast<float>(piece.height) : 1.0f;
        // Every piece starts from a fresh copy, because the coordinates are rewritten relative to
        // that piece.
        VertexList local = triangle;
        for (ScreenVertex& vertex : local) {
          // With pieces 256 and 128 wide and a uScale of 1.5, the image's right edge is at 1.5. In
          // column 1 that becomes 0.5, and the stretch of 2 brings it to 1.0, the edge of the
          // smaller texture.
          vertex.u = (vertex.u - static_cast<float>(column)) * uStretch;
          vertex.v = (vertex.v - static_cast<float>(row)) * vStretch;
        }
        // The bounds may include pieces the triangle itself misses; clipping then leaves fewer
        // than three vertices and the piece is skipped.
        const VertexList clipped = ClipPolygonToTexture(local);
        if (clipped.size() > 2) DrawFan(piece.texture.get(), clipped, "DrawPrimitive (Tri) 4");
      }
    }
  }
}

// Goes to the device directly and not through Draw, so the end points get no half-pixel shift.
void D3DInterface::DrawLine(double x1, double y1, double x2, double y2, const RgbaColor& colour, bool additive) {
  if (!BeginScene()) return;
  SetBlendMode(additive ? 1 : 0);
  // The device's lines draw both end pixels themselves, with pixel centres on whole numbers.
  CheckResult(device_->DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                static_cast<float>(y2), colour.ToPacked(), blend_),
              "DrawPrimitive (Line)");
}

void D3DInterface::FillRect(const IntRect& rect, const RgbaColor& colour, bool additive) {
  if (!BeginScene()) return;
  SetBlendMode(additive ? 1 : 0);
  const uint32_t argb = colour.ToPacked();
  // Same half-pixel step as in Blt, so a rectangle covers the same pixels as an image of its size
  // at that position.
  const float left = static_cast<float>(rect.x) - 0.5f;
  const float top = static_cast<float>(rect.y) - 0.5f;
  const auto w = static_cast<float>(rect.width);
  const auto h = static_cast<float>(rect.height);
  const ScreenVertex strip[4] = {MakeVertex(left, top, argb, 0.0f, 0.0f), MakeVertex(left, top + h, argb, 0.0f, 0.0f),
                                 MakeVertex(left + w, top, argb, 0.0f, 0.0f),
                                 MakeVertex(left + w, top + h, argb, 0.0f, 0.0f)};
  DrawStrip(nullptr, strip, "DrawPrimitive (Rect)");
}

void D3DInterface::FillPoly(const IntPoint* points, int count, const IntRect* clip, const RgbaColor& colour,
                            bool additive, int dx, int dy) {
  // The count is tested first, so a polygon with too few points does not start a scene. The shape
  // is drawn as a fan from its first point, which fills it exactly when the outline is convex.
  if (count < 3 || !BeginScene()) return;
  SetBlendMode(additive ? 1 : 0);
  const uint32_t argb = colour.ToPacked();
  VertexList polygon;
  for (int i = 0; i < count; ++i) {
    polygon.push_back(
        MakeVertex(static_cast<float>(dx + points[i].x), static_cast<float>(dy + points[i].y), argb, 0.0f, 0.0f));
  }
  if (clip) {
    DrawFan(nullptr, ClipPolygonToRect(polygon, *clip), "DrawPrimitive (Tri) 2");
  } else {
    DrawFan(nullptr, polygon, "DrawPrimitive (FillPoly)");
  }
}

// Expects top left, bottom left, top right, bottom right. The two triangles share the diagonal
// between corners 1 and 2 and run in the same direction.
void D3DInterface::DrawStrip(Platform::DeviceTexture* texture, const ScreenVertex (&strip)[4], const char* step) {
  Draw(texture, VertexList(std::begin(strip), std::end(strip)), {0, 1, 2, 2, 1, 3}, step);
}

// Five vertices give the triangles 0 1 2, 0 2 3 and 0 3 4. Clipping can leave fewer than three
// vertices, and then there is nothing to draw.
void D3DInterface::DrawFan(Platform::DeviceTexture* texture, const VertexList& fan, const char* step) {
  if (fan.size() < 3) return;
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  Draw(texture, fan, indices, step);
}

// Each vertex is used once and in order, so the list's length must be a multiple of three.
void D3DInterface::DrawList(Platform::DeviceTexture* texture, const VertexList& list, const char* step) {
  std::vector<int> indices(list.size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
  Draw(texture, list, indices, step);
}

// The strips, fans and lists all end here, the one place where vertices get their half-pixel
// shift. It reads blend_ and linearFilter_ as they stand, so callers must set them first.
void D3DInterface::Draw(Platform::DeviceTexture* texture, const VertexList& vertices, const std::vector<int>& indices,
                        const char* step) {
  std::vector<Platform::DeviceVertex> deviceVertices(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const ScreenVertex& vertex = vertices[i];
    deviceVertices[i] = {vertex.x + 0.5f, vertex.y + 0.5f, vertex.diffuse, vertex.u, vertex.v};
  }
  // The filter counts only with a texture, so a setting left by an earlier image does not reach
  // plain shapes. A failure is recorded but not returned, and callers go on with their remaining
  // pieces.
  CheckResult(
      device_->DrawTriangles(texture, deviceVertices.data(), static_cast<int>(deviceVertices.size()), indices.data(),
                             static_cast<int>(indices.size()), blend_, texture != nullptr && linearFilter_),
      step);
}

}  // namespace Lumo
