#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ScopedEnvironment.h"
#include "platform/RendererProbe.h"
#include "platform/headless/HeadlessPresenter.h"

namespace {

using Platform::FrameChanges;
using Platform::WindowRect;

FrameChanges Exact(const WindowRect& part) { return {.exact = {part}, .toCompare = {}}; }
FrameChanges ToCompare(const WindowRect& part) { return {.exact = {}, .toCompare = {part}}; }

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
  ASSERT_TRUE(presenter.Present(reinterpret_cast<uint8_t*>(frame.data()), 32, ToCompare({2, 2, 100, 1})));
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
  EXPECT_TRUE(presenter->Present(reinterpret_cast<uint8_t*>(frame.data()), 128, ToCompare({0, 0, 64, 48})));
  EXPECT_FALSE(presenter->RendererName().empty());
  const Platform::WindowRect view = presenter->Viewport();
  EXPECT_EQ(view.width, 64);
  EXPECT_EQ(view.height, 48);
}

// A way the presenter shows frames: the window's own pixels, which it takes where the answer kept
// says no accelerator is to be had, from a frame of the window's layout or of another it
// converts from; or the texture, which it takes when the renderer was chosen outside.
struct ShowingWay {
  const char* name;
  const char* renderDriver;
  Platform::FrameFormat format;
};

// What the settings keep after a first start on SDL's dummy video driver: no accelerated
// renderer.
class NoAccelerator : public Platform::RendererAnswers {
 public:
  std::optional<std::string> Recall(const std::string&) override { return ""; }
  void Keep(const std::string&, const std::string&) override {}
};

// The desktop renderer on SDL's dummy video driver, whose window shows what SDL holds as the
// window's surface: the test reads it, and paints over it as a window system that lost part of
// what the window showed would. The colours keep their values in every frame format.
class DesktopPresenterTest : public ::testing::TestWithParam<ShowingWay> {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;
  static constexpr uint32_t kBackground = 0x0000FF;
  static constexpr uint32_t kMarker = 0xFF0000;
  static constexpr uint32_t kLost = 0x00FF00;

  void SetUp() override {
    window_ = Platform::Window::Create("Presenter", {0, 0, kWidth, kHeight}, false);
    ASSERT_TRUE(window_);
    presenter_ = Platform::MakeSdlPresenter(&noAccelerator_);
    if (!presenter_->Open(*window_, kWidth, kHeight, GetParam().format, false)) {
      GTEST_SKIP() << "no renderer here: " << presenter_->LastError();
    }
    Paint({0, 0, kWidth, kHeight}, kBackground);
    ASSERT_TRUE(Present(ToCompare({0, 0, kWidth, kHeight})));
    ASSERT_EQ(Shown(10, 10), kBackground);
  }
  void TearDown() override {
    if (presenter_) presenter_->Close();
  }

  int BytesPerPixel() const { return GetParam().format == Platform::FrameFormat::kXrgb8888 ? 4 : 2; }
  void Paint(const WindowRect& rect, uint32_t rgb) {
    const auto rgb565 = static_cast<uint16_t>((rgb >> 19 & 0x1F) << 11 | (rgb >> 10 & 0x3F) << 5 | (rgb >> 3 & 0x1F));
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
      for (int x = rect.x; x < rect.x + rect.width; ++x) {
        uint8_t* pixel = frame_.data() + (static_cast<size_t>(y) * kWidth + x) * BytesPerPixel();
        BytesPerPixel() == 4 ? std::memcpy(pixel, &rgb, 4) : std::memcpy(pixel, &rgb565, 2);
      }
    }
  }
  bool PresentFrom(const std::vector<uint8_t>& frame, const FrameChanges& changes) {
    return presenter_->Present(frame.data(), kWidth * BytesPerPixel(), changes);
  }
  bool Present(const FrameChanges& changes) { return PresentFrom(frame_, changes); }
  SDL_Surface* WindowSurface() { return SDL_GetWindowSurface(static_cast<SDL_Window*>(window_->NativeHandle())); }
  uint32_t Shown(int x, int y) {
    SDL_Surface* surface = WindowSurface();
    if (!surface || surface->format->BytesPerPixel != 4) return 0xDEADBEEF;
    uint32_t pixel = 0;
    std::memcpy(&pixel, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
  }
  void LoseFromTheWindow(const WindowRect& rect) {
    SDL_Surface* surface = WindowSurface();
    ASSERT_NE(surface, nullptr);
    const SDL_Rect lost{rect.x, rect.y, rect.width, rect.height};
    ASSERT_EQ(SDL_FillRect(surface, &lost, SDL_MapRGB(surface->format, 0x00, 0xFF, 0x00)), 0);
  }

  const Lumo::Testing::ScopedEnvironment renderDriver_{"SDL_RENDER_DRIVER", GetParam().renderDriver};
  NoAccelerator noAccelerator_;
  std::unique_ptr<Platform::Window> window_;
  std::unique_ptr<Platform::ScreenPresenter> presenter_;
  std::vector<uint8_t> frame_ = std::vector<uint8_t>(kWidth * kHeight * 4, 0);
};

// The window lost the part's pixels and the frame there did not change: a part to compare is
// found unchanged and sends nothing, which keeps a still frame from sending anything; an exact
// part is sent as it is, without being compared.
TEST_P(DesktopPresenterTest, AnExactPartIsSentAsItIsAndAPartToCompareOnlyWhereItChanged) {
  const WindowRect part{8, 8, 16, 16};
  const struct {
    const char* name;
    FrameChanges changes;
    uint32_t shown;
  } cases[] = {
      {"compared", ToCompare(part), kLost},
      {"exact", Exact(part), kBackground},
  };
  for (const auto& c : cases) {
    LoseFromTheWindow(part);
    ASSERT_TRUE(Present(c.changes)) << c.name;
    EXPECT_EQ(Shown(10, 10), c.shown) << c.name;
  }
}

// The presenter's copy of what it showed holds the background where the marker was then sent
// without being compared: the marker taken away again must still reach the window.
TEST_P(DesktopPresenterTest, APictureBackWhereAnExactPartWasSentIsShownWhenCompared) {
  const WindowRect marker{8, 8, 16, 16};
  Paint(marker, kMarker);
  ASSERT_TRUE(Present(Exact(marker)));
  // Its corners and the pixels beside them: the part lands where it lies in the frame.
  for (const auto& [x, y, shown] :
       {std::tuple{8, 8, kMarker}, std::tuple{23, 23, kMarker}, std::tuple{7, 8, kBackground},
        std::tuple{24, 23, kBackground}, std::tuple{8, 7, kBackground}, std::tuple{23, 24, kBackground}}) {
    EXPECT_EQ(Shown(x, y), shown) << x << ", " << y;
  }
  Paint(marker, kBackground);
  ASSERT_TRUE(Present(ToCompare(marker)));
  EXPECT_EQ(Shown(10, 10), kBackground);
  EXPECT_EQ(Shown(30, 30), kBackground);
}

// The presenter keeps what it made to show the frame from between presents: a frame handed from
// other pixels is shown from those.
TEST_P(DesktopPresenterTest, AFrameHandedFromOtherPixelsIsShownFromThem) {
  const std::vector<uint8_t> background = frame_;
  Paint({0, 0, kWidth, kHeight}, kMarker);
  const std::vector<uint8_t> marker = frame_;
  const WindowRect whole{0, 0, kWidth, kHeight};
  const struct {
    const std::vector<uint8_t>& frame;
    FrameChanges changes;
    uint32_t shown;
  } cases[] = {
      {marker, ToCompare(whole), kMarker},
      {background, Exact(whole), kBackground},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(PresentFrom(c.frame, c.changes));
    EXPECT_EQ(Shown(40, 30), c.shown) << (c.changes.exact.empty() ? "compared" : "exact");
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, DesktopPresenterTest,
                         ::testing::Values(ShowingWay{"WindowPixels", nullptr, Platform::FrameFormat::kXrgb8888},
                                           ShowingWay{"WindowPixelsFrom16Bits", nullptr,
                                                      Platform::FrameFormat::kRgb565},
                                           ShowingWay{"Texture", "software", Platform::FrameFormat::kXrgb8888}),
                         [](const ::testing::TestParamInfo<ShowingWay>& tested) { return tested.param.name; });

}  // namespace
