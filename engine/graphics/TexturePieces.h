#pragma once

#include <cstdint>
#include <vector>

namespace Lumo {

// The texture flags of an image (the resource manifest's words), as the 3-D path reads them.
enum TextureFlag : uint32_t {
  kTextureMinSubdivide = 1,  // "minsubdivide": pieces rounded up to powers of two, fewer and larger
  kTextureA4R4G4B4 = 4,      // "a4r4g4b4": an image with alpha takes 16-bit texels where the device has them
  kTextureA8R8G8B8 = 8,      // "a8r8g8b8": an opaque image keeps 32-bit texels
};

// The texture sides a device accepts; the longer side of a texture is at most maxAspect times
// the shorter. Until a device says otherwise, every texture is 64 x 64.
struct TextureLimits {
  int minWidth = 64;
  int minHeight = 64;
  int maxWidth = 64;
  int maxHeight = 64;
  int maxAspect = 1;
};

// The piece length for an image side of that length (0 .. 1023): the side in one texture when
// rounding it up to a power of two wastes at most 64 texels; otherwise a power of two that
// leaves a remainder below 64 or a remainder that is itself a power of two.
int PieceLength(int length);

// A texture size for a piece of w x h image pixels within the limits. A remainder piece (or
// any piece of a "minsubdivide" image) is rounded up to powers of two; a full piece takes
// the piece lengths.
void RoundTextureSize(int& width, int& height, bool remainder, uint32_t flags, const TextureLimits& limits);

// How an image is cut into textures: full pieces of pieceWidth x pieceHeight image pixels,
// the last column and row holding what is left, each piece with its own texture size.
struct PieceGrid {
  struct TextureSize {
    int width = 0;
    int height = 0;
  };
  int pieceWidth = 0;
  int pieceHeight = 0;
  int columns = 0;
  int rows = 0;
  std::vector<TextureSize> textures;  // row by row
  // The image's size in piece sizes: texture coordinates of the whole image grow to these.
  float uScale = 0.0f;
  float vScale = 0.0f;
};
PieceGrid BuildPieceGrid(int width, int height, uint32_t flags, const TextureLimits& limits);

}  // namespace Lumo
