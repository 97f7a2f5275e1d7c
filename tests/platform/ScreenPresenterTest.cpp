#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/RendererProbe.h"
#include "platform/headless/HeadlessPresenter.h"

namespace {

TEST(ScreenPresenterTest, PixelsOfEachFormatReadBackWithTheirTopBits) {
  const uint32_t xrgb = 0xFF123456;
  const uint16_t rgb565 = 0xF81F;  // magenta
  const uint16_t rgb555 = 0x03E0;  // green
  uint8_t bytes[4];
  std::memcpy(bytes, &xrgb, 4);
  EXPECT_EQ(Platform::FramePixelToRgb(bytes, Platform::FrameFormat::kXrgb8888), 0x123456u);
  std::memcpy(bytes, &rgb565, 2);
  EXPECT_EQ(Platform::FramePixelToRgb(bytes, Platform::FrameFormat::kRgb565), 0xF800F8u);
  std::memcpy(bytes, &rgb555, 2);
  EXPECT_EQ(Platform::FramePixelToRgb(bytes, Platform::FrameFormat::kRgb555), 0x00F800u);
}

// The 1024 x 768 frame in drawables of many sizes: the largest rectangle of its aspect, centred,
// and sharp (nearest) only at whole-number scales.
TEST(ScreenPresenterTest, TheFrameFitsTheDrawableWithBarsAndTheFilterItsScaleNeeds) {
  using Platform::ScaleFilter;
  const struct {
    int drawableWidth, drawableHeight;
    Platform::WindowRect expected;
    ScaleFilter filter;
  } cases[] = {
      {1024, 768, {0, 0, 1024, 768}, ScaleFilter::kNearest},     // 1:1
      {1280, 1024, {0, 32, 1280, 960}, ScaleFilter::kLinear},    // 1.25, bars above and below
      {1920, 1080, {240, 0, 1440, 1080}, ScaleFilter::kLinear},  // 1.40625, bars left and right
      {1280, 800, {107, 0, 1066, 800}, ScaleFilter::kLinear},    // 800 / 768, the width rounded down
      {1366, 768, {171, 0, 1024, 768}, ScaleFilter::kNearest},   // 1:1 between bars
      {2048, 1536, {0, 0, 2048, 1536}, ScaleFilter::kNearest},   // 2
      {2048, 1600, {0, 32, 2048, 1536}, ScaleFilter::kNearest},  // 2 between bars
      {3840, 2160, {480, 0, 2880, 2160}, ScaleFilter::kLinear},  // 2.8125
      {800, 600, {0, 0, 800, 600}, ScaleFilter::kLinear},        // 0.78125, smaller than the frame
      {0, 0, {0, 0, 1024, 768}, ScaleFilter::kNearest},          // no drawable: the frame as it is
  };
  for (const auto& c : cases) {
    const Platform::FramePlacement placement = Platform::PlaceFrame(1024, 768, c.drawableWidth, c.drawableHeight);
    EXPECT_EQ((std::vector<int>{placement.rect.x, placement.rect.y, placement.rect.width, placement.rect.height}),
              (std::vector<int>{c.expected.x, c.expected.y, c.expected.width, c.expected.height}))
        << c.drawableWidth << "x" << c.drawableHeight;
    EXPECT_EQ(placement.filter, c.filter) << c.drawableWidth << "x" << c.drawableHeight;
  }
}

// Descriptions as SDL and the GL drivers give them: the renderer's name, then the driver's.
TEST(ScreenPresenterTest, GlDriversThatRasteriseOnTheProcessorAreToldFromAccelerators) {
  const struct {
    const char* description;
    bool software;
  } cases[] = {
      {"opengl llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"opengles2 softpipe", true},
      {"opengl Software Rasterizer", true},
      {"opengl SWRAST", true},
      {"opengl Google SwiftShader", true},
      {"opengl NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"opengl AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false},
      {"opengl Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"opengles2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::IsSoftwareRasteriser(c.description), c.software) << c.description;
}

TEST(ScreenPresenterTest, OnlyTheChangedPartInsideTheFrameIsTaken) {
  EXPECT_EQ(Platform::ClampToFrame({-5, 2, 10, 100}, 8, 6).width, 5);
  EXPECT_EQ(Platform::ClampToFrame({-5, 2, 10, 100}, 8, 6).height, 4);
  EXPECT_EQ(Platform::ClampToFrame({9, 0, 3, 3}, 8, 6).width, 0);

  auto window = Platform::Window::Create("Headless", {0, 0, 8, 6}, false);
  ASSERT_TRUE(window);
  Platform::HeadlessPresenter presenter;
  ASSERT_TRUE(presenter.Open(*window, 8, 6, Platform::FrameFormat::kXrgb8888, true));
  std::vector<uint32_t> frame(8 * 6, 0x00FF0000);
  ASSERT_TRUE(presenter.Present(reinterpret_cast<uint8_t*>(frame.data()), 32, {{2, 2, 100, 1}}));
  EXPECT_EQ(presenter.ShownPixel(2, 2), 0xFF0000u);
  EXPECT_EQ(presenter.ShownPixel(1, 2), 0u);
  EXPECT_EQ(presenter.LastChanged().width, 6);
  EXPECT_EQ(presenter.PresentCount(), 1);
}

TEST(ScreenPresenterTest, TheDesktopRendererShowsAFrame) {
  auto window = Platform::Window::Create("Sdl", {0, 0, 64, 48}, false);
  ASSERT_TRUE(window);
  auto presenter = Platform::MakeSdlPresenter();
  if (!presenter->Open(*window, 64, 48, Platform::FrameFormat::kRgb565, false)) {
    GTEST_SKIP() << "no renderer here: " << presenter->LastError();
  }
  std::vector<uint16_t> frame(64 * 48, 0x07E0);
  EXPECT_TRUE(presenter->Present(reinterpret_cast<uint8_t*>(frame.data()), 128, {{0, 0, 64, 48}}));
  EXPECT_FALSE(presenter->RendererName().empty());
  const Platform::WindowRect view = presenter->Viewport();
  EXPECT_EQ(view.width, 64);
  EXPECT_EQ(view.height, 48);
}

}  // namespace
