/*
 * Finds which texture piece holds a spot of the picture, and rebuilds the whole picture from the
 * texels kept in memory. Both rely on pieces being stored row by row with columns entries per row.
 */
#include "engine/graphics/ImageTextureData.h"

#include <algorithm>

namespace Lumo {

void ImageTextureData::ReleaseTextures() {
  pieces.clear();
  textureMemory = 0;
}

// With 64-pixel pieces, x = 70 falls in column 1 at localX 6; a chunk 100 wide is cut to 64 - 6 =
// 58 pixels, and left is 6 / 64. The caller continues at x + 58 for the rest.
ImageTextureData::Chunk ImageTextureData::ChunkAt(int x, int y, int chunkWidth, int chunkHeight) {
  Piece& piece = pieces[static_cast<size_t>(y / pieceHeight) * columns + x / pieceWidth];
  const int localX = x % pieceWidth;
  const int localY = y % pieceHeight;
  const int right = std::min(localX + chunkWidth, piece.width);
  const int bottom = std::min(localY + chunkHeight, piece.height);
  const auto textureWidth = static_cast<float>(piece.width);
  const auto textureHeight = static_cast<float>(piece.height);
  return {&piece,
          right - localX,
          bottom - localY,
          static_cast<float>(localX) / textureWidth,
          static_cast<float>(localY) / textureHeight,
          static_cast<float>(right) / textureWidth,
          static_cast<float>(bottom) / textureHeight};
}

void ImageTextureData::ReadBack(uint32_t* pixels) const {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Piece& piece = pieces[static_cast<size_t>(row) * columns + column];
      CopyTexelsToPicture(piece.texels, piece.width, piece.height, formatClass, column * pieceWidth, row * pieceHeight,
                          pixels, width, height);
    }
  }
}

}  // namespace Lumo
