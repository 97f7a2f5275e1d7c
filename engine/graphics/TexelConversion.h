#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Lumo {

// The texel layouts of the 3-D path's textures, as a bit set of the layouts a device holds.
enum TextureClass : int {
  kTextureClassNone = 0,
  kTextureClassArgb8888 = 1,
  kTextureClassArgb4444 = 2,
  kTextureClassRgb565 = 4,
};

int BytesPerTexel(int textureClass);
// One ARGB pixel as a texel: 4444 and 565 keep the top bits of each channel; 565 has no alpha.
uint32_t ArgbToTexel(uint32_t argb, int textureClass);
// Back to ARGB: each channel's bits move to the top of its byte, the low bits 0; alpha is 255
// without an alpha channel.
uint32_t TexelToArgb(uint32_t texel, int textureClass);

// A picture as the textures take it: ARGB pixels, or a palette form's colour table and indices.
struct PictureView {
  const uint32_t* pixels = nullptr;
  const uint32_t* colourTable = nullptr;
  const uint8_t* indices = nullptr;
  int width = 0;
  int height = 0;

  uint32_t At(int x, int y) const {
    const size_t i = static_cast<size_t>(y) * width + x;
    return colourTable ? colourTable[indices[i]] : pixels[i];
  }
};

// Fills a texture of textureWidth x textureHeight texels (rows tightly packed) with the part of
// the picture from (x, y). Where the part is narrower or shorter than the texture, its last
// column and last row are repeated once, so that filtering at the edge does not reach into
// texels that belong to nothing; texels beyond keep what they held.
void CopyPictureToTexels(const PictureView& picture, int x, int y, int textureWidth, int textureHeight,
                         int textureClass, std::vector<uint8_t>& texels);
// The reverse: the texels that hold picture pixels go back to (x, y) of a width x height picture.
void CopyTexelsToPicture(const std::vector<uint8_t>& texels, int textureWidth, int textureHeight, int textureClass,
                         int x, int y, uint32_t* pixels, int width, int height);

}  // namespace Lumo
