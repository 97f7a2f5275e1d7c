// The small scene drawn onto a display's frame image, as the widget manager paints: the
// frame locked once around the whole paint, every sprite a surface image of the display.
#include "GoldenScene.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/NativeDisplay.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

struct SceneCase {
  const char* name;
  PixelFormat format;
  const char* golden;
};

class SurfaceSceneTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SurfaceSceneTest, SceneOnTheFrameImageMatchesItsGoldenPicture) {
  NativeDisplay display;
  display.SetFormat(GetParam().format);
  DDImage frame(display, nullptr);
  frame.AdoptSurface(display.CreateSurface(200, 150));
  frame.ForceAlphaMode(false, false);

  // Sprites that can live on surfaces get theirs, as the resource manager asks for them.
  const Testing::SpriteMaker onDisplay = [&display](int width, int height, const std::vector<uint32_t>& pixels) {
    auto sprite = std::make_unique<DDImage>(display, nullptr);
    sprite->LoadPixels(pixels.data(), width, height, true);
    sprite->BuildSurface();
    return std::unique_ptr<MemoryImage>(std::move(sprite));
  };
  ASSERT_TRUE(frame.LockPixels());
  Testing::DrawScene(frame, onDisplay);
  frame.UnlockPixels();
  ASSERT_TRUE(frame.HasSurface());

  Testing::ExpectMatchesGolden(std::string(LUMO_SURFACE_GOLDEN_DIR) + "/" + GetParam().golden,
                               {200, 150, Testing::PixelsOf(frame)});
}

INSTANTIATE_TEST_SUITE_P(Layouts, SurfaceSceneTest,
                         ::testing::Values(SceneCase{"XRGB8888", PixelFormat::FromMasks(32, 0xFF0000, 0xFF00, 0xFF),
                                                     "scene_xrgb8888.png"},
                                           SceneCase{"RGB565", PixelFormat::Rgb565(), "scene_rgb565.png"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace Lumo
