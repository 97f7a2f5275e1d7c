// Image files of random bytes, cut short, or claiming absurd sizes: every reader answers
// (an image or null) without reading out of bounds or allocating beyond the size limit.
#include <gtest/gtest.h>

#include <zlib.h>

#include <random>

#include "TempFolder.h"
#include "engine/resources/ImageLib.h"
#include "tests/support/GifEncoder.h"
#include "tests/support/ImageFixtures.h"

namespace Lumo {
namespace {

using Reader = std::unique_ptr<ImageLib::Image> (*)(const std::string&);

struct Format {
  const char* name;
  Reader read;
};

const Format kFormats[] = {
    {"tga", ImageLib::ReadTgaFile}, {"jpg", ImageLib::ReadJpegFile}, {"png", ImageLib::ReadPngFile},
    {"gif", ImageLib::ReadGifFile}, {"j2k", ImageLib::ReadJ2kFile},  {"jp2", ImageLib::ReadJ2kFile},
};

void PutBigEndian(std::string& bytes, std::size_t at, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (count - 1 - i)));
}

class ImageBadInputTest : public ::testing::Test {
 protected:
  // Valid small files of every format, made by the peer libraries.
  void SetUp() override {
    std::vector<uint32_t> pixels(64 * 48);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000 | static_cast<uint32_t>(i * 2654435761u >> 8);
    ASSERT_TRUE(Testing::WritePng(folder_ / "good.png", {64, 48, pixels}));
    std::vector<uint8_t> rgb;
    for (uint32_t pixel : pixels) rgb.insert(rgb.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
    ASSERT_TRUE(Testing::WriteJpeg(folder_ / "good.jpg", 64, 48, 3, rgb));
    std::vector<uint8_t> indices;
    for (size_t i = 0; i < pixels.size(); ++i) indices.push_back(static_cast<uint8_t>(pixels[i] % 16));
    std::vector<uint32_t> palette(16);
    for (int i = 0; i < 16; ++i) palette[i] = i * 0x111111u;
    folder_.Write("good.gif", Testing::EncodeGif(64, 48, palette, indices, true));
    std::vector<std::vector<uint8_t>> planes(3, std::vector<uint8_t>(64 * 48));
    for (size_t i = 0; i < pixels.size(); ++i) planes[i % 3][i] = static_cast<uint8_t>(pixels[i]);
    ASSERT_TRUE(Testing::WriteJ2k(folder_ / "good.j2k", 64, 48, planes, false));
    ASSERT_TRUE(Testing::WriteJ2k(folder_ / "good.jp2", 64, 48, planes, true));
    std::string tga = std::string("\0\0\2\0\0\0\0\0\0\0\0\0\x40\0\x30\0\x20\x28", 18);
    tga.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 4);
    folder_.Write("good.tga", tga);
  }

  TempFolder folder_;
};

TEST_F(ImageBadInputTest, TheSizeLimitSitsAt8192Squared) {
  EXPECT_TRUE(ImageLib::SizeAllowed(8192, 8192));
  EXPECT_TRUE(ImageLib::SizeAllowed(1, 1 << 26));
  EXPECT_FALSE(ImageLib::SizeAllowed(8193, 8192));
  EXPECT_FALSE(ImageLib::SizeAllowed(0, 10));
  EXPECT_FALSE(ImageLib::SizeAllowed(65535, 65535));
  EXPECT_FALSE(ImageLib::SizeAllowed(std::int64_t{1} << 40, 1));
}

TEST_F(ImageBadInputTest, GoodFilesReadAndEveryCutOfThemIsSafe) {
  for (const Format& format : kFormats) {
    const std::string name = std::string("good.") + format.name;
    const std::string whole = folder_.Read(name);
    ASSERT_NE(format.read(folder_ / name), nullptr) << name;
    // Every prefix: an image (pixels not in the file have a defined value) or null.
    const std::size_t step = whole.size() > 300 ? whole.size() / 150 : 1;
    for (std::size_t length = 0; length < whole.size(); length += step) {
      folder_.Write("cut." + std::string(format.name), whole.substr(0, length));
      const auto image = format.read(folder_ / ("cut." + std::string(format.name)));
      if (image) {
        ASSERT_EQ(image->pixels.size(), static_cast<size_t>(image->width) * image->height);
      }
    }
  }
}

TEST_F(ImageBadInputTest, RandomBytesAfterTheSignatureAreSafe) {
  std::mt19937 random(2024);
  for (const Format& format : kFormats) {
    const std::string good = folder_.Read(std::string("good.") + format.name);
    for (int round = 0; round < 150; ++round) {
      // Keep a prefix of the good file (its signature and perhaps its header), then noise;
      // or flip bytes all through the good file.
      std::string bytes = good;
      if (round % 2 == 0) {
        bytes.resize(std::min<std::size_t>(good.size(), 4 + random() % 64));
        const std::size_t noise = random() % 2000;
        for (std::size_t i = 0; i < noise; ++i) bytes += static_cast<char>(random());
      } else {
        for (int flips = 0; flips < 8; ++flips) bytes[random() % bytes.size()] = static_cast<char>(random());
      }
      const std::string name = std::string("noise.") + format.name;
      folder_.Write(name, bytes);
      const auto image = format.read(folder_ / name);
      if (image) {
        ASSERT_TRUE(ImageLib::SizeAllowed(image->width, image->height));
        ASSERT_EQ(image->pixels.size(), static_cast<size_t>(image->width) * image->height);
      }
    }
  }
}

TEST_F(ImageBadInputTest, AbsurdSizesAreRefusedBeforeAnyPixelIsAllocated) {
  // PNG: the header chunk rewritten (with its checksum) to 100000 × 100000.
  std::string png = folder_.Read("good.png");
  PutBigEndian(png, 16, 100000, 4);
  PutBigEndian(png, 20, 100000, 4);
  PutBigEndian(png, 29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(&png[12]), 17)), 4);
  folder_.Write("huge.png", png);

  // JPEG: the frame header's height and width set to 65000.
  std::string jpeg = folder_.Read("good.jpg");
  const std::size_t frame = jpeg.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  PutBigEndian(jpeg, frame + 5, 65000, 2);
  PutBigEndian(jpeg, frame + 7, 65000, 2);
  folder_.Write("huge.jpg", jpeg);

  // GIF: an image descriptor of 65535 × 65535 after a tiny header.
  folder_.Write("huge.gif",
                std::string("GIF89a\1\0\1\0\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\xFF\xFF\xFF\xFF\0\2\2\x44\1\0;", 34));

  // TGA: 65535 × 65535 and nothing else.
  folder_.Write("huge.tga", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF\x20\x28", 18));

  // JPEG 2000: the code stream's image size set to 2^31 - 1 each way.
  std::string j2k = folder_.Read("good.j2k");
  ASSERT_EQ(j2k.substr(0, 4), "\xFF\x4F\xFF\x51");
  PutBigEndian(j2k, 8, 0x7FFFFFFF, 4);
  PutBigEndian(j2k, 12, 0x7FFFFFFF, 4);
  folder_.Write("huge.j2k", j2k);

  for (const Format& format : kFormats) {
    if (std::string(format.name) == "jp2") continue;
    const std::string name = std::string("huge.") + format.name;
    EXPECT_EQ(format.read(folder_ / name), nullptr) << name;
  }
}

}  // namespace
}  // namespace Lumo
