// The image library: each format read from files the peer libraries (or hand-written bytes)
// made, alpha companions, and the two writers read back by the peer libraries.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/resources/ImageLib.h"
#include "tests/support/GifEncoder.h"
#include "tests/support/ImageFixtures.h"

namespace Lumo {
namespace {

using ImageLib::Image;
using Testing::PngPicture;

// Image files are made in a temporary folder, read through ImageLib and compared pixel by pixel as
// 0xAARRGGBB values. Small TGA and GIF files are put together byte by byte, with the headers from
// TgaHeader and GifStart followed by pixel data or codes; other files come from encoders in the
// test support code. The writers are checked the other way round, by decoding what they saved. One
// setting is shared between tests, the compose colour for lone alpha companions, and the test that
// changes it must put it back.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// A 32-bit top-left TGA header for the size, with the given depth and descriptor.
std::string TgaHeader(int width, int height, int depth = 32, int descriptor = 0x28) {
  return Bytes(
      {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, width & 0xFF, width >> 8, height & 0xFF, height >> 8, depth, descriptor});
}

// The GIF header with a global table of red, blue, green and white.
std::string GifStart(int width, int height, int tableFlag = 0x81) {
  return "GIF89a" + Bytes({width, 0, height, 0, tableFlag, 0, 0}) +
         Bytes({0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF});
}

// Each channel follows its own formula, so swapped channels, rows or columns would show up in a
// comparison. Alpha varies as well, which lets PNG tests check that it is kept.
std::vector<uint32_t> Gradient(int width, int height) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.push_back(static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) << 24 | (x * 9 & 0xFF) << 16 |
                       (y * 13 & 0xFF) << 8 | ((x ^ y) * 5 & 0xFF));
    }
  }
  return pixels;
}

class ImageLibTest : public ::testing::Test {
 protected:
  // Asks for alpha companions too, so a file named with an underscore beside the image changes the
  // result. Tests that want the image alone call ReadImageFile themselves.
  std::unique_ptr<Image> Read(const std::string& name) { return ImageLib::ReadImageFile(folder_ / name, true); }

  TempFolder folder_;
};

TEST_F(ImageLibTest, TgaReadsUncompressedTopLeftPixelsOnly) {
  folder_.Write("two.tga", TgaHeader(2, 1) + Bytes({0x10, 0x20, 0x30, 0x40, 0xAA, 0xBB, 0xCC, 0xDD}));
  const auto image = ImageLib::ReadTgaFile(folder_ / "two.tga");
  ASSERT_NE(image, nullptr);
  // The bytes in the file run blue, green, red, alpha, so 10 20 30 40 reads as 0x40302010.
  EXPECT_EQ(image->pixels, (std::vector<uint32_t>{0x40302010, 0xDDCCBBAA}));

  // Each of these files departs from the accepted form in one respect: 24 bits per pixel, rows
  // starting at the bottom, a width of 0, or a header one byte short. The last name in the loop
  // has no file at all.
  folder_.Write("rgb.tga", TgaHeader(1, 1, 24) + Bytes({1, 2, 3}));
  folder_.Write("bottom.tga", TgaHeader(1, 1, 32, 0x08) + Bytes({1, 2, 3, 4}));
  folder_.Write("empty.tga", TgaHeader(0, 5) + Bytes({1, 2, 3, 4}));
  folder_.Write("header.tga", TgaHeader(1, 1).substr(0, 17));
  for (const char* name : {"rgb.tga", "bottom.tga", "empty.tga", "header.tga", "missing.tga"}) {
    EXPECT_EQ(ImageLib::ReadTgaFile(folder_ / name), nullptr) << name;
  }

  // Cut short: the pixels not in the file are transparent black.
  folder_.Write("short.tga", TgaHeader(2, 2) + Bytes({1, 2, 3, 4, 5, 6}));
  const auto cut = ImageLib::ReadTgaFile(folder_ / "short.tga");
  ASSERT_NE(cut, nullptr);
  // Four pixels need 16 bytes and the file has 6. The two bytes left over for the second pixel
  // don't make a whole one, so it is 0 like the rest.
  EXPECT_EQ(cut->pixels, (std::vector<uint32_t>{0x04030201, 0, 0, 0}));
}

TEST_F(ImageLibTest, GifDecodesHandWrittenCodes) {
  // Codes of 3 bits: clear, 0, 6 (the string 0 repeated: 0 0), 1; then the table reaches 8
  // entries and the end code comes in 4 bits.
  const std::string codes = Bytes({2, 2, 0x84, 0x53, 0});
  folder_.Write("row.gif", GifStart(4, 1) + "," + Bytes({0, 0, 0, 0, 4, 0, 1, 0, 0}) + codes + ";");
  const auto row = ImageLib::ReadGifFile(folder_ / "row.gif");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->pixels, (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF}));

  // A graphic control block naming index 1 transparent, and a comment to skip.
  const std::string control = Bytes({'!', 0xF9, 4, 1, 0, 0, 1, 0}) + Bytes({'!', 0xFE, 2, 'h', 'i', 0});
  folder_.Write("clear.gif", GifStart(4, 1) + control + "," + Bytes({0, 0, 0, 0, 4, 0, 1, 0, 0}) + codes + ";");
  const auto clear = ImageLib::ReadGifFile(folder_ / "clear.gif");
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->pixels, (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0}));

  // Interlaced, one column of three rows: indices 0, 1, 2 land in rows 0, 2, 1.
  folder_.Write("tall.gif",
                GifStart(1, 3) + "," + Bytes({0, 0, 0, 0, 1, 0, 3, 0, 0x40}) + Bytes({2, 2, 0x44, 0x54, 0}) + ";");
  const auto tall = ImageLib::ReadGifFile(folder_ / "tall.gif");
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(tall->pixels, (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));
}

TEST_F(ImageLibTest, GifReadsTheFirstFrameOfALargerFile) {
  const int width = 300, height = 200;
  std::vector<uint32_t> palette;
  // The product can carry past 24 bits, for example 255 * 0x010203 = 0x010100FD. The mask removes
  // the carry, so it can't mix with the alpha added in the comparison.
  for (int i = 0; i < 256; ++i) palette.push_back(static_cast<uint32_t>(i * 0x010203) & 0xFFFFFF);
  std::vector<uint8_t> indices;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) indices.push_back(static_cast<uint8_t>((x / 7 + y * y / 50) & 0xFF));
  }
  for (bool interlaced : {false, true}) {
    std::string file = Testing::EncodeGif(width, height, palette, indices, interlaced);
    // A second frame follows: only the first is read.
    file.pop_back();
    file += "," + Bytes({0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0}) + ";";
    folder_.Write("big.gif", file);
    const auto image = ImageLib::ReadGifFile(folder_ / "big.gif");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width, width);
    ASSERT_EQ(image->height, height);
    for (size_t i = 0; i < indices.size(); ++i) {
      ASSERT_EQ(image->pixels[i], 0xFF000000 | palette[indices[i]]) << "pixel " << i << " interlaced " << interlaced;
    }
  }
}

TEST_F(ImageLibTest, PngReadsWhatLibpngWrote) {
  const PngPicture picture{7, 5, Gradient(7, 5)};
  ASSERT_TRUE(Testing::WritePng(folder_ / "plain.png", picture));
  ASSERT_TRUE(Testing::WriteInterlacedPng(folder_ / "laced.png", picture));
  for (const char* name : {"plain.png", "laced.png"}) {
    const auto image = ImageLib::ReadPngFile(folder_ / name);
    ASSERT_NE(image, nullptr) << name;
    EXPECT_EQ(image->width, 7);
    EXPECT_EQ(image->pixels, picture.pixels) << name;
  }

  // Grey without alpha comes out opaque grey.
  png_image grey{};
  grey.version = PNG_IMAGE_VERSION;
  grey.width = 3;
  grey.height = 1;
  grey.format = PNG_FORMAT_GRAY;
  const uint8_t levels[3] = {0, 0x80, 0xFF};
  ASSERT_TRUE(png_image_write_to_file(&grey, (folder_ / "grey.png").c_str(), 0, levels, 0, nullptr));
  const auto image = ImageLib::ReadPngFile(folder_ / "grey.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixels, (std::vector<uint32_t>{0xFF000000, 0xFF808080, 0xFFFFFFFF}));
}

TEST_F(ImageLibTest, JpegMatchesLibjpegsOwnDecoding) {
  std::vector<uint8_t> rgb, grey;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 24; ++x) {
      rgb.insert(rgb.end(), {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 15), 200});
      grey.push_back(static_cast<uint8_t>(x * 10 + y));
    }
  }
  ASSERT_TRUE(Testing::WriteJpeg(folder_ / "colour.jpg", 24, 16, 3, rgb));
  ASSERT_TRUE(Testing::WriteJpeg(folder_ / "grey.jpg", 24, 16, 1, grey));
  for (const char* name : {"colour.jpg", "grey.jpg"}) {
    int width = 0, height = 0;
    // JPEG loses detail, so the source pixels can't serve as the expected values. libjpeg's
    // decoding of the same file does, and it must match exactly.
    const auto expected = Testing::DecodeJpegWithLibjpeg(folder_ / name, width, height);
    const auto image = ImageLib::ReadJpegFile(folder_ / name);
    ASSERT_NE(image, nullptr) << name;
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    EXPECT_EQ(image->pixels, expected) << name;
  }
  const auto image = ImageLib::ReadJpegFile(folder_ / "grey.jpg");
  for (uint32_t pixel : image->pixels) {
    ASSERT_EQ(pixel >> 24, 0xFFu);
    ASSERT_EQ(pixel & 0xFF, (pixel >> 8) & 0xFF) << "grey pixels have equal channels";
  }
}

TEST_F(ImageLibTest, Jpeg2000ReadsLosslessFilesOpaque) {
  const int width = 4, height = 3;
  // The fourth plane is written to the .jp2 file but left out of the expected pixels, which are
  // opaque whatever it holds. Exact comparison is possible because the files are lossless.
  std::vector<std::vector<uint8_t>> planes(4);
  for (int i = 0; i < width * height; ++i) {
    planes[0].push_back(static_cast<uint8_t>(i * 20));
    planes[1].push_back(static_cast<uint8_t>(255 - i * 7));
    planes[2].push_back(static_cast<uint8_t>(i * i));
    planes[3].push_back(static_cast<uint8_t>(i * 3));
  }
  ASSERT_TRUE(Testing::WriteJ2k(folder_ / "box.jp2", width, height, planes, true));
  ASSERT_TRUE(Testing::WriteJ2k(folder_ / "stream.j2k", width, height, {planes[0]}, false));

  const auto box = ImageLib::ReadJ2kFile(folder_ / "box.jp2");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->pixels.size(), 12u);
  for (int i = 0; i < width * height; ++i) {
    EXPECT_EQ(box->pixels[i], 0xFF000000u | planes[0][i] << 16 | planes[1][i] << 8 | planes[2][i]) << i;
  }
  const auto stream = ImageLib::ReadJ2kFile(folder_ / "stream.j2k");
  ASSERT_NE(stream, nullptr);
  // A single plane is spread over red, green and blue by the multiplication: 5 * 20 = 100 = 0x64
  // gives 0xFF646464.
  EXPECT_EQ(stream->pixels[5], 0xFF000000u | planes[0][5] * 0x010101u);
}

TEST_F(ImageLibTest, ExtensionsChooseTheReader) {
  // The two files called "pic" hold different colours, so the pixel that comes back tells which
  // reader ran.
  ASSERT_TRUE(Testing::WritePng(folder_ / "pic.png", {1, 1, {0xFF112233}}));
  folder_.Write("pic.gif", GifStart(1, 1) + "," + Bytes({0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0}) + ";");
  folder_.Write("odd.bmp", "BM");

  const auto bare = Read("pic");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->pixels[0], 0xFF112233u) << "no extension: .png comes before .gif";
  const auto capital = Read("pic.PNG");
  ASSERT_NE(capital, nullptr);
  EXPECT_EQ(capital->pixels[0], 0xFF112233u);
  const auto gif = Read("pic.gif");
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(gif->pixels[0], 0xFFFF0000u);
  EXPECT_EQ(Read("odd.bmp"), nullptr);
  // A named extension is taken at its word: pic.png and pic.gif exist, but neither stands in for
  // the absent pic.tga.
  EXPECT_EQ(Read("pic.tga"), nullptr);
  folder_.Write("dir.v2/other.txt", "");
  ASSERT_TRUE(Testing::WritePng(folder_ / "dir.v2/pic.png", {1, 1, {0xFF445566}}));
  const auto inDottedFolder = Read("dir.v2/pic");
  ASSERT_NE(inDottedFolder, nullptr) << "a dot in a folder name is no extension";
  EXPECT_EQ(inDottedFolder->pixels[0], 0xFF445566u);
}

TEST_F(ImageLibTest, AlphaCompanionsGiveTheAlphaChannel) {
  ASSERT_TRUE(Testing::WritePng(folder_ / "x.png", {2, 1, {0xFF102030, 0xFF405060}}));
  ASSERT_TRUE(Testing::WritePng(folder_ / "_x.png", {2, 1, {0xFF0000AA, 0xFF000011}}));
  const auto merged = Read("x.png");
  ASSERT_NE(merged, nullptr);
  // Alpha comes from the low byte of the companion's pixel, 0xAA and 0x11; the colour stays that
  // of the main image.
  EXPECT_EQ(merged->pixels, (std::vector<uint32_t>{0xAA102030, 0x11405060}));
  EXPECT_EQ(ImageLib::ReadImageFile(folder_ / "x.png", false)->pixels[0], 0xFF102030u);

  // A companion of another size is ignored.
  ASSERT_TRUE(Testing::WritePng(folder_ / "y.png", {1, 1, {0xFF102030}}));
  ASSERT_TRUE(Testing::WritePng(folder_ / "_y.png", {2, 1, {0xFF000000, 0xFF000000}}));
  EXPECT_EQ(Read("y.png")->pixels[0], 0xFF102030u);

  // The companion alone: its alpha with the compose colour.
  ASSERT_TRUE(Testing::WritePng(folder_ / "_only.png", {2, 1, {0xFF0000AA, 0xFFFFFF00}}));
  ImageLib::AlphaComposeColor = 0x00123456;
  const auto alone = Read("only.png");
  // The default is put back before the assertions, since a failed ASSERT leaves the test at once
  // and the changed colour would carry over into later ones.
  ImageLib::AlphaComposeColor = ImageLib::kDefaultAlphaComposeColor;
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->pixels, (std::vector<uint32_t>{0xAA123456, 0x00123456}));

  // Without extension the companion is also found as "name_".
  ASSERT_TRUE(Testing::WritePng(folder_ / "z.png", {1, 1, {0xFF102030}}));
  ASSERT_TRUE(Testing::WritePng(folder_ / "z_.png", {1, 1, {0xFF000077}}));
  EXPECT_EQ(Read("z")->pixels[0], 0x77102030u);
}

TEST_F(ImageLibTest, WrittenPngAndJpegReadBackThroughThePeers) {
  Image image(9, 6);
  image.pixels = Gradient(9, 6);
  ASSERT_TRUE(ImageLib::SaveAsPng(folder_ / "out.png", image));
  PngPicture back;
  ASSERT_TRUE(Testing::ReadPng(folder_ / "out.png", back));
  EXPECT_EQ(back.pixels, image.pixels);

  // JPEG keeps the colour within its loss, and drops the alpha.
  Image flat(16, 16);
  // Two flat halves of eight rows each leave the compression little to lose, so a tolerance of 6
  // per channel is enough. The samples at 0 and 40 lie in the upper half, 200 and 255 in the
  // lower. Only shifts 0, 8 and 16 are compared, as JPEG stores no alpha.
  for (int i = 0; i < 256; ++i) flat.pixels[i] = (i < 128 ? 0x40C08020u : 0x80206090u);
  ASSERT_TRUE(ImageLib::SaveAsJpeg(folder_ / "out.jpg", flat));
  int width = 0, height = 0;
  const auto decoded = Testing::DecodeJpegWithLibjpeg(folder_ / "out.jpg", width, height);
  ASSERT_EQ(decoded.size(), 256u);
  for (int i : {0, 40, 200, 255}) {
    const uint32_t expected = flat.pixels[i];
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(static_cast<int>((decoded[i] >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), 6)
          << "pixel " << i;
    }
  }
  // Saving reports failure through its result: a missing folder isn't created, and an image
  // without pixels is refused.
  EXPECT_FALSE(ImageLib::SaveAsPng(folder_ / "no/such/folder/out.png", image));
  EXPECT_FALSE(ImageLib::SaveAsJpeg(folder_ / "empty.jpg", Image()));
}

}  // namespace
}  // namespace Lumo
