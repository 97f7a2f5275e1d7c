/*
 * Checks texel packing in both directions against literal values: single colours first, then part
 * of a picture copied into a larger texture and back, then a palette picture. A picture reaches
 * the converter as a PictureView, with either direct pixels or indices plus a colour table, and
 * its texels land in a plain byte vector that the tests read back by hand.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/TexelConversion.h"

namespace Lumo {
namespace {

TEST(TexelConversionTest, TexelsKeepTheTopBitsAndComeBackWithLowBitsZero) {
  struct Case {
    const char* name;
    int textureClass;
    uint32_t argb;
    uint32_t texel;
    uint32_t back;
  };
  // For 565, 0x12345678 packs red 0x34 >> 3 = 6, green 0x56 >> 2 = 21 and blue 0x78 >> 3 = 15 into
  // 0x32AF; the alpha is lost and comes back as 0xFF.
  const Case cases[] = {
      {"8888 as it is", kTextureClassArgb8888, 0x80402010u, 0x80402010u, 0x80402010u},
      {"4444 nibbles", kTextureClassArgb4444, 0x8F4F2F1Fu, 0x8421u, 0x80402010u},
      {"4444 white", kTextureClassArgb4444, 0xFFFFFFFFu, 0xFFFFu, 0xF0F0F0F0u},
      {"565 full red", kTextureClassRgb565, 0xFFFF0000u, 0xF800u, 0xFFF80000u},
      {"565 drops alpha and low bits", kTextureClassRgb565, 0x12345678u, 0x32AFu, 0xFF305478u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArgbToTexel(c.argb, c.textureClass), c.texel) << c.name;
    EXPECT_EQ(TexelToArgb(c.texel, c.textureClass), c.back) << c.name;
  }
}

// Copies the four bytes out, since a byte vector gives no typed access to 32-bit words.
uint32_t Word(const std::vector<uint8_t>& texels, int index) {
  uint32_t word;
  std::memcpy(&word, texels.data() + index * 4, 4);
  return word;
}

TEST(TexelConversionTest, APartSmallerThanItsTextureRepeatsItsLastColumnAndRowOnce) {
  // A 3 x 2 picture; its part from (1, 0) is 2 x 2 in a 4 x 4 texture.
  const uint32_t pixels[] = {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u, 0xFF000005u, 0xFF000006u};
  PictureView picture;
  picture.pixels = pixels;
  picture.width = 3;
  picture.height = 2;
  // The 0xEE filler shows which texels the copy leaves alone: column 3 and row 3 must still hold
  // it.
  std::vector<uint8_t> texels(4 * 4 * 4, 0xEE);
  CopyPictureToTexels(picture, 1, 0, 4, 4, kTextureClassArgb8888, texels);
  const uint32_t kept = 0xEEEEEEEEu;
  const uint32_t expected[16] = {0xFF000002u, 0xFF000003u, 0xFF000003u, kept,  //
                                 0xFF000005u, 0xFF000006u, 0xFF000006u, kept,  //
                                 0xFF000005u, 0xFF000006u, 0xFF000006u, kept,  //
                                 kept,        kept,        kept,        kept};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Word(texels, i), expected[i]) << "texel " << i;

  // Only the texels that hold the picture go back.
  uint32_t back[6] = {};
  CopyTexelsToPicture(texels, 4, 4, kTextureClassArgb8888, 1, 0, back, 3, 2);
  const uint32_t expectedBack[6] = {0, 0xFF000002u, 0xFF000003u, 0, 0xFF000005u, 0xFF000006u};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(back[i], expectedBack[i]) << "pixel " << i;
}

TEST(TexelConversionTest, APaletteFormIsReadThroughItsColourTable) {
  const uint32_t table[256] = {0xFF112233u, 0x80FFFFFFu};
  const uint8_t indices[] = {1, 0};
  PictureView picture;
  picture.colourTable = table;
  picture.indices = indices;
  picture.width = 2;
  picture.height = 1;
  // Starts empty, so the copy itself has to size it: 2 texels of 2 bytes.
  std::vector<uint8_t> texels;
  CopyPictureToTexels(picture, 0, 0, 2, 1, kTextureClassArgb4444, texels);
  ASSERT_EQ(texels.size(), 4u);
  // Low byte first. Index 1 leads, so 0x80FFFFFF arrives as 0x8FFF.
  EXPECT_EQ(texels[0] | texels[1] << 8, 0x8FFF);
  EXPECT_EQ(texels[2] | texels[3] << 8, 0xF123);
}

}  // namespace
}  // namespace Lumo
