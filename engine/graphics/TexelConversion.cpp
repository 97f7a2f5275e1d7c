/*
 * Converts pixels between 32-bit ARGB pictures and packed texture bytes. Both copy routines go row
 * by row, one pixel at a time: filling a texture runs through ArgbToTexel and then WriteTexel,
 * reading back through ReadTexel and then TexelToArgb. No state is kept between calls.
 */
#include "engine/graphics/TexelConversion.h"

#include <algorithm>
#include <cstring>

namespace Lumo {
namespace {

uint32_t ReadTexel(const uint8_t* at, int bytes) {
  if (bytes == 4) {
    uint32_t word;
    std::memcpy(&word, at, 4);
    return word;
  }
  uint16_t half;
  std::memcpy(&half, at, 2);
  return half;
}

void WriteTexel(uint8_t* at, int bytes, uint32_t texel) {
  if (bytes == 4) {
    std::memcpy(at, &texel, 4);
    return;
  }
  // Both 16-bit layouts fill only the low 16 bits, so the cut loses nothing.
  const auto half = static_cast<uint16_t>(texel);
  std::memcpy(at, &half, 2);
}

}  // namespace

int BytesPerTexel(int textureClass) { return textureClass == kTextureClassArgb8888 ? 4 : 2; }

uint32_t ArgbToTexel(uint32_t argb, int textureClass) {
  const uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  switch (textureClass) {
    case kTextureClassArgb4444:
      return (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
    case kTextureClassRgb565:
      // 0xFF8347C5 gives the fields 16, 17 and 24, packed as 0x8238, which TexelToArgb turns back
      // into 0xFF8044C0.
      return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    default:
      return argb;
  }
}

uint32_t TexelToArgb(uint32_t texel, int textureClass) {
  switch (textureClass) {
    case kTextureClassArgb4444:
      return ((texel >> 12) & 0xF) << 28 | ((texel >> 8) & 0xF) << 20 | ((texel >> 4) & 0xF) << 12 | (texel & 0xF) << 4;
    case kTextureClassRgb565:
      return 0xFF000000u | ((texel >> 11) & 0x1F) << 19 | ((texel >> 5) & 0x3F) << 10 | (texel & 0x1F) << 3;
    default:
      return texel;
  }
}

void CopyPictureToTexels(const PictureView& picture, int x, int y, int textureWidth, int textureHeight,
                         int textureClass, std::vector<uint8_t>& texels) {
  const int bytes = BytesPerTexel(textureClass);
  const size_t pitch = static_cast<size_t>(textureWidth) * bytes;
  // Growing adds zero bytes; a buffer already this long keeps its old texels.
  texels.resize(pitch * textureHeight);
  const int width = std::min(picture.width - x, textureWidth);
  const int height = std::min(picture.height - y, textureHeight);
  // Also guards the edge copies below, which read column width - 1 and row height - 1.
  if (width <= 0 || height <= 0) return;
  const bool rightEdge = width < textureWidth;
  const bool bottomEdge = height < textureHeight;
  for (int row = 0; row < height; ++row) {
    uint8_t* out = texels.data() + row * pitch;
    for (int column = 0; column < width; ++column) {
      WriteTexel(out + column * bytes, bytes, ArgbToTexel(picture.At(x + column, y + row), textureClass));
    }
    // With a picture 100 wide, x = 64 and a texture 64 wide, 36 columns are filled and column 36
    // repeats column 35.
    if (rightEdge) std::memcpy(out + width * bytes, out + (width - 1) * bytes, bytes);
  }
  // Done after the rows are complete, so the copied row brings its repeated column along and fills
  // the corner.
  if (bottomEdge) std::memcpy(texels.data() + height * pitch, texels.data() + (height - 1) * pitch, pitch);
}

void CopyTexelsToPicture(const std::vector<uint8_t>& texels, int textureWidth, int textureHeight, int textureClass,
                         int x, int y, uint32_t* pixels, int width, int height) {
  const int bytes = BytesPerTexel(textureClass);
  const size_t pitch = static_cast<size_t>(textureWidth) * bytes;
  // Cutting at the picture's edge leaves out the repeated column and row; a start beyond the edge
  // copies nothing.
  const int columns = std::min(textureWidth, width - x);
  const int rows = std::min(textureHeight, height - y);
  for (int row = 0; row < rows; ++row) {
    const uint8_t* in = texels.data() + row * pitch;
    uint32_t* out = pixels + static_cast<size_t>(y + row) * width + x;
    for (int column = 0; column < columns; ++column) {
      out[column] = TexelToArgb(ReadTexel(in + column * bytes, bytes), textureClass);
    }
  }
}

}  // namespace Lumo
