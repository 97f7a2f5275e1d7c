/*
 * Checks what D3DInterface asks of a render device by running it on a fake one that records draws,
 * lines and target changes, and that can be told to refuse calls. The fixture starts the renderer
 * on a 16 x 12 frame; a test then draws and looks either at the frame's pixels or at the recorded
 * calls. The first draw of a scene sets the target, and EndScene closes the scene, so that the
 * next draw sets it again and errors are reported afresh. Images are cut into textures held with
 * the image, which the tests count, read back and drop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "FakeRenderDevice.h"
#include "FileTest3DSettings.h"
#include "TempFolder.h"
#include "engine/graphics/D3DInterface.h"
#include "engine/graphics/MemoryImage.h"

namespace Lumo {
namespace {

using Platform::TexelFormat;
using Testing::FakeRenderDevice;

constexpr RgbaColor kWhite{255, 255, 255, 255};
constexpr RgbaColor kRed{255, 0, 0, 255};

std::unique_ptr<MemoryImage> ImageOf(int width, int height, uint32_t (*pixel)(int, int)) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
  }
  auto image = std::make_unique<MemoryImage>(nullptr);
  image->LoadPixels(pixels.data(), width, height, true);
  return image;
}

// The value gives a texel's place: (3, 2) is 2 * 16 + 3 = 0x23. It is unique only within 16
// columns, since (16, 0) equals (0, 1); the wider images are checked by their draws instead.
uint32_t Numbered(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(y * 16 + x); }
uint32_t Translucent(int, int) { return 0x80FF8040u; }

// Members are destroyed in reverse order, so the renderer goes first, while the lock, images,
// device and settings it was given still exist. The folder comes before the settings, whose path
// is built from it.
class D3DInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer.SetSettings(&settings);
    ASSERT_TRUE(renderer.InitFromDevice(device, 16, 12)) << renderer.ErrorText();
  }

  // The frame's pixel, once a scene has set the target.
  uint32_t FramePixel(int x, int y) const { return device.target->argb[static_cast<size_t>(y) * 16 + x]; }

  TempFolder folder;
  Testing::FileTest3DSettings settings{folder / "settings"};
  FakeRenderDevice device;
  std::vector<std::unique_ptr<MemoryImage>> images;
  std::recursive_mutex lock;
  D3DInterface renderer{lock};
};

TEST_F(D3DInterfaceTest, ARectangleFillCoversExactlyItsPixels) {
  renderer.FillRect({0, 0, 4, 2}, kRed, false);
  // The loop goes one column and one row past the 4 x 2 rectangle to catch a fill that spills over
  // its edge.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(FramePixel(x, y), x < 4 && y < 2 ? 0xFFFF0000u : 0xFF000000u) << x << "," << y;
    }
  }
}

TEST_F(D3DInterfaceTest, AnImageBlitPutsEachTexelOnItsPixel) {
  images.push_back(ImageOf(4, 3, Numbered));
  // Three by two texels from (1, 1) fill columns 5 to 7 and rows 6 to 7, so the last one, (3, 2),
  // lands on (7, 7). The black pixels checked lie just left of, right of and below that area.
  renderer.Blt(*images.back(), 5.0f, 6.0f, {1, 1, 3, 2}, kWhite, 0, false);
  EXPECT_EQ(FramePixel(4, 6), 0xFF000000u);
  EXPECT_EQ(FramePixel(5, 6), Numbered(1, 1));
  EXPECT_EQ(FramePixel(7, 7), Numbered(3, 2));
  EXPECT_EQ(FramePixel(8, 7), 0xFF000000u);
  EXPECT_EQ(FramePixel(5, 8), 0xFF000000u);
}

TEST_F(D3DInterfaceTest, ASceneSetsItsTargetOnceAndStartsEachFrameWithPointSampling) {
  images.push_back(ImageOf(4, 4, Numbered));
  // Counted from here because starting the renderer may already have changed the target.
  const int before = device.targetChanges;
  renderer.Blt(*images.back(), 0, 0, {0, 0, 4, 4}, kWhite, 0, true);
  renderer.FillRect({0, 0, 1, 1}, kRed, true);
  EXPECT_EQ(device.targetChanges, before + 1);
  ASSERT_EQ(device.draws.size(), 2u);
  EXPECT_TRUE(device.draws[0].linear);
  EXPECT_EQ(device.draws[1].blend, Platform::DeviceBlend::kAdditive);

  renderer.EndScene();
  renderer.BltRotated(*images.back(), 2, 2, {0, 0, 16, 12}, kWhite, 0, 0.5, 2, 2, {0, 0, 4, 4});
  // The rotated draw before this one switched filtering on; a plain blit in the same scene has to
  // switch it off again.
  renderer.Blt(*images.back(), 0, 0, {0, 0, 4, 4}, kWhite, 0, false);
  EXPECT_EQ(device.targetChanges, before + 2);
  EXPECT_TRUE(device.draws[2].linear) << "rotation always filters";
  EXPECT_FALSE(device.draws[3].linear);
}

TEST_F(D3DInterfaceTest, AMatrixBlitInsideItsClipIsAQuadAndOnePartlyOutsideAClippedFan) {
  images.push_back(ImageOf(4, 4, Numbered));
  Matrix3x3 identity;
  const IntRect clip{0, 0, 16, 12};
  renderer.BltTransformed(*images.back(), &clip, kWhite, 0, {0, 0, 4, 4}, identity, false, 8, 6, true);
  // At x = 15 the picture crosses the clip's right edge at 16, so it has to be cut.
  renderer.BltTransformed(*images.back(), &clip, kWhite, 0, {0, 0, 4, 4}, identity, false, 15, 6, true);
  ASSERT_EQ(device.draws.size(), 2u);
  EXPECT_EQ(device.draws[0].vertices.size(), 4u);
  EXPECT_EQ(device.draws[0].indices, (std::vector<int>{0, 1, 2, 2, 1, 3}));
  const auto& fan = device.draws[1];
  ASSERT_GE(fan.vertices.size(), 3u);
  // A fan of n corners is n - 2 triangles of three indices each: four corners give 6 indices, five
  // give 9.
  EXPECT_EQ(fan.indices.size(), 3 * (fan.vertices.size() - 2));
  for (const auto& vertex : fan.vertices) EXPECT_LE(vertex.x, 16.5f) << "clipped at the clip's right edge";
}

TEST_F(D3DInterfaceTest, LinesGoToTheDeviceAsTheyAreAndTwoPointPolygonsDrawNothing) {
  renderer.DrawLine(1, 2, 7, 3, kRed, false);
  ASSERT_EQ(device.lines.size(), 1u);
  EXPECT_EQ(device.lines[0], (std::vector<float>{1, 2, 7, 3}));
  const IntPoint points[] = {{0, 0}, {5, 5}};
  renderer.FillPoly(points, 2, nullptr, kRed, false, 0, 0);
  EXPECT_TRUE(device.draws.empty());
  const IntPoint triangle[] = {{0, 0}, {8, 0}, {0, 8}};
  // The last two arguments shift the polygon: corner 0 moves by 1 and then by half a pixel to its
  // centre, giving 1.5.
  renderer.FillPoly(triangle, 3, nullptr, kRed, false, 1, 1);
  ASSERT_EQ(device.draws.size(), 1u);
  EXPECT_FLOAT_EQ(device.draws[0].vertices[0].x, 1.5f) << "a polygon's corners are pixel centres";
}

TEST_F(D3DInterfaceTest, TheTexelLayoutFollowsTheImageTheDeviceAndTheFlags) {
  struct Case {
    const char* name;
    uint32_t (*pixel)(int, int);
    std::set<TexelFormat> formats;
    uint32_t flags;
    TexelFormat expected;
  };
  // An opaque picture can take 565, which stores no alpha; a translucent one needs a layout with
  // alpha bits. The flags change the choice among the layouts the device offers, and where 32 bits
  // are not offered the picture falls back to 4444.
  const Case cases[] = {
      {"opaque takes 565", Numbered, {TexelFormat::kArgb8888, TexelFormat::kRgb565}, 0, TexelFormat::kRgb565},
      {"a8r8g8b8 keeps 32 bits", Numbered, {TexelFormat::kArgb8888, TexelFormat::kRgb565}, 8, TexelFormat::kArgb8888},
      {"alpha without 565", Translucent, {TexelFormat::kArgb8888, TexelFormat::kRgb565}, 0, TexelFormat::kArgb8888},
      {"a4r4g4b4 asked", Translucent, {TexelFormat::kArgb8888, TexelFormat::kArgb4444}, 4, TexelFormat::kArgb4444},
      {"no 32-bit layout", Translucent, {TexelFormat::kArgb4444}, 0, TexelFormat::kArgb4444},
  };
  for (const Case& c : cases) {
    // Each case has its own device and renderer, because the layouts on offer must be set before
    // the renderer starts.
    FakeRenderDevice caseDevice;
    caseDevice.formats = c.formats;
    std::recursive_mutex caseLock;
    auto image = ImageOf(4, 4, c.pixel);
    image->SetTextureFlags(c.flags);
    D3DInterface caseRenderer(caseLock);
    ASSERT_TRUE(caseRenderer.InitFromDevice(caseDevice, 8, 8));
    ASSERT_TRUE(caseRenderer.EnsureTextures(*image)) << c.name;
    const auto* texture =
        static_cast<const FakeRenderDevice::Texture*>(image->TextureData()->pieces.front().texture.get());
    EXPECT_EQ(texture->format, c.expected) << c.name;
    // Releases the textures while the image and the device that made them are still alive.
    caseRenderer.ReleaseAll();
  }
}

TEST_F(D3DInterfaceTest, ALargeImageIsDrawnPieceByPiece) {
  images.push_back(ImageOf(600, 130, Numbered));
  ASSERT_TRUE(renderer.EnsureTextures(*images.back()));
  // The width is 600 = 9 * 64 + 24, ten columns, and two rows of them make 20 textures. Draw 9
  // below is therefore the last column of the first row.
  EXPECT_EQ(device.texturesMade, 20);
  renderer.Blt(*images.back(), 0, 0, {0, 0, 600, 130}, kWhite, 0, false);
  // One draw is made for each piece, even for those that lie beyond the 16 x 12 frame.
  EXPECT_EQ(device.draws.size(), 20u);
  // The last column's 24 pixels sit in a 32-wide texture: their coordinates end at 0.75.
  EXPECT_FLOAT_EQ(device.draws[9].vertices[3].u, 0.75f);
}

TEST_F(D3DInterfaceTest, TexturesReadBackOnlyWhileTheyHoldTheCurrentPicture) {
  images.push_back(ImageOf(5, 3, Numbered));
  MemoryImage& image = *images.back();
  ASSERT_TRUE(renderer.EnsureTextures(image));
  std::vector<uint32_t> back(15);
  ASSERT_TRUE(renderer.ReadBackTextures(image, back.data()));
  // The buffer is filled row by row, five to a row: index 7 is texel (2, 1).
  for (int i = 0; i < 15; ++i) EXPECT_EQ(back[i], Numbered(i % 5, i / 5)) << i;
  // Marking a change makes the textures out of date, so reading them back is refused even though
  // they still exist.
  image.MarkPixelsChanged();
  EXPECT_FALSE(renderer.ReadBackTextures(image, back.data()));
  renderer.DropImageTextures(image);
  EXPECT_EQ(image.TextureData(), nullptr);
}

TEST_F(D3DInterfaceTest, ATriangleAcrossTwoPiecesIsDrawnAsTwoFansInTheirOwnTextures) {
  images.push_back(ImageOf(640, 4, Numbered));
  // Across, 0.7 to 0.9 of 640 is about texel 448 to 576, which reaches into two pieces.
  const TexturedVertex triangle[] = {{0, 0, 0.7f, 0.0f, 0}, {8, 0, 0.9f, 0.0f, 0}, {0, 4, 0.7f, 1.0f, 0}};
  renderer.DrawTrianglesTex(triangle, 1, kWhite, 0, images.back().get(), 0, 0, false);
  ASSERT_EQ(device.draws.size(), 2u);
  EXPECT_NE(device.draws[0].texture, device.draws[1].texture);
  for (const auto& draw : device.draws) {
    for (const auto& vertex : draw.vertices) {
      // Coordinates are rescaled to each piece's own texture, so they must lie within 0 to 1 but
      // for float rounding.
      EXPECT_GE(vertex.u, -1e-5f);
      EXPECT_LE(vertex.u, 1.0f + 1e-5f);
    }
  }
}

TEST_F(D3DInterfaceTest, SinglePieceTrianglesGoInBatchesOfAHundred) {
  images.push_back(ImageOf(8, 8, Numbered));
  std::vector<TexturedVertex> vertices;
  for (int t = 0; t < 150; ++t) vertices.insert(vertices.end(), {{0, 0, 0, 0, 0}, {4, 0, 1, 0, 0}, {0, 4, 0, 1, 0}});
  renderer.DrawTrianglesTex(vertices.data(), 150, kWhite, 0, images.back().get(), 0, 0, false);
  // The 150 triangles go as 100 and 50, with three indices each: 300 and 150.
  ASSERT_EQ(device.draws.size(), 2u);
  EXPECT_EQ(device.draws[0].indices.size(), 300u);
  EXPECT_EQ(device.draws[1].indices.size(), 150u);
}

TEST_F(D3DInterfaceTest, AFailingCallIsRecordedAndWrittenToTheSettingsOnceAFrame) {
  device.failing = {"Draw"};
  renderer.FillRect({0, 0, 2, 2}, kRed, false);
  // The second failure in the same scene neither replaces the text nor writes the setting again.
  renderer.FillRect({0, 0, 2, 2}, kRed, false);
  EXPECT_EQ(renderer.ErrorText(), "DrawPrimitive (Rect): refused by the test");
  EXPECT_EQ(settings.writes, 1);
  EXPECT_EQ(settings.Text("RuntimeError"), "DrawPrimitive (Rect): refused by the test");
  renderer.EndScene();
  EXPECT_EQ(renderer.ErrorText(), "");
  // The device still refuses, and since EndScene cleared the error, this failure counts as new and
  // brings the writes to 2.
  renderer.FillRect({0, 0, 2, 2}, kRed, false);
  EXPECT_EQ(settings.writes, 2);
}

TEST_F(D3DInterfaceTest, AFrameThatCannotSetItsTargetDrawsNothingAndIsMarked) {
  // Ending the scene makes the next draw set the target again, which is the call told to fail.
  renderer.EndScene();
  device.failing = {"SetTarget"};
  renderer.FillRect({0, 0, 2, 2}, kRed, false);
  EXPECT_TRUE(renderer.SceneFailed());
  EXPECT_TRUE(device.draws.empty());
}

TEST_F(D3DInterfaceTest, TextureLimitsComeFromTheDeviceWithin1024) {
  EXPECT_EQ(renderer.Limits().maxWidth, 1024);
  FakeRenderDevice tall;
  tall.maxTextureWidth = 512;
  tall.maxTextureHeight = 4096;
  // A device's own limit holds when it is below 1024, as 512 is; a larger one, such as 4096, is
  // cut to 1024.
  ASSERT_TRUE(renderer.InitFromDevice(tall, 8, 8));
  EXPECT_EQ(renderer.Limits().maxWidth, 512);
  EXPECT_EQ(renderer.Limits().maxHeight, 1024);
  EXPECT_EQ(renderer.Limits().minWidth, 1);
  FakeRenderDevice silent;
  silent.maxTextureWidth = 0;
  // A device that reports a width of 0 gets a fallback of 64 and square textures.
  ASSERT_TRUE(renderer.InitFromDevice(silent, 8, 8));
  EXPECT_EQ(renderer.Limits().maxWidth, 64);
  EXPECT_EQ(renderer.Limits().maxAspect, 1);
}

TEST_F(D3DInterfaceTest, ATargetThatCannotBeMadeFailsTheStart) {
  FakeRenderDevice refusing;
  refusing.failing = {"CreateTarget"};
  // SetUp had already started this renderer, so the failed restart must also leave it no longer
  // initialised.
  EXPECT_FALSE(renderer.InitFromDevice(refusing, 8, 8));
  EXPECT_EQ(renderer.ErrorText(), "Query DrawSurface: refused by the test");
  EXPECT_FALSE(renderer.IsInitialised());
}

}  // namespace
}  // namespace Lumo
