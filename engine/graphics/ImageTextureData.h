#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/TexelConversion.h"
#include "platform/RenderDevice.h"

namespace Lumo {

// The 3-D path's textures of one image: the picture cut into a grid of pieces, each in its
// own device texture. Every piece keeps its texels in memory too, so that the picture can be
// read back after the image let its pixels go (devices cannot be read from).
struct ImageTextureData {
  struct Piece {
    std::unique_ptr<Platform::DeviceTexture> texture;
    int width = 0;  // the texture's size, at least the image part it holds
    int height = 0;
    std::vector<uint8_t> texels;
  };
  // What a spot of the picture maps to: the piece, the part of a chunk that fits in it, and
  // the chunk's texture coordinates.
  struct Chunk {
    Piece* piece = nullptr;
    int width = 0;
    int height = 0;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
  };

  std::vector<Piece> pieces;  // row by row
  int width = 0;              // the picture's size the pieces were built for
  int height = 0;
  int columns = 0;
  int rows = 0;
  int pieceWidth = 64;
  int pieceHeight = 64;
  int version = 0;        // the image's change count when the texels were last filled
  int textureMemory = 0;  // bytes the device textures take
  float uScale = 0.0f;
  float vScale = 0.0f;
  int formatClass = kTextureClassNone;  // none: no usable textures
  bool opaque = false;                  // every texel has full alpha
  uint32_t textureFlags = 0;

  void ReleaseTextures();
  // The chunk of at most width x height picture pixels from (x, y) that one piece holds.
  Chunk ChunkAt(int x, int y, int chunkWidth, int chunkHeight);
  // Fills width x height ARGB pixels from the kept texels.
  void ReadBack(uint32_t* pixels) const;
};

}  // namespace Lumo
