// The presenter in a full-screen window on a 1280 x 1024 virtual X server with no window
// manager: nobody is there to grant the full-screen request, so the window takes the whole
// screen itself, and the frame fills 1280 x 960 between bars, blended at 1.25. Then the test
// gives the window its 1024 x 768 back behind SDL's back, as a window manager that undid the
// request would: the same frame must then fill exactly that window. Both screens are written
// as pictures beside the test.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xutil.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PngFile.h"
#include "StallWatch.h"
#include "platform/ScreenPresenter.h"
#include "platform/Window.h"

namespace {

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kTop = 0xFF0000;
constexpr uint32_t kBottom = 0x00FF00;
constexpr uint32_t kLeft = 0x0000FF;
constexpr uint32_t kRight = 0xFFFF00;

// Grey with a one-pixel edge of a colour on each side, and a patch of one-pixel lines to look
// at how strokes come out.
std::vector<uint32_t> TestFrame() {
  std::vector<uint32_t> frame(kFrameWidth * kFrameHeight, kGrey);
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      uint32_t& pixel = frame[y * kFrameWidth + x];
      if (x >= 400 && x < 624 && y >= 300 && y < 468 && (x % 4 == 0 || y % 4 == 0)) pixel = 0x000000;
      if (x == 0) pixel = kLeft;
      if (x == kFrameWidth - 1) pixel = kRight;
      if (y == 0) pixel = kTop;
      if (y == kFrameHeight - 1) pixel = kBottom;
    }
  }
  return frame;
}

bool SameColour(uint32_t shown, uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((shown >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 8) {
      return false;
    }
  }
  return true;
}

class FullScreenPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Holding one video reference to the end keeps the X libraries loaded for the leak check.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    screen_ = XOpenDisplay(nullptr);
    ASSERT_NE(screen_, nullptr);
    ASSERT_EQ(DisplayWidth(screen_, 0), kScreenWidth);
    std::filesystem::create_directories(FULLSCREEN_SHOTS);
  }

  void TearDown() override {
    if (screen_) XCloseDisplay(screen_);
  }

  ::Window XWindowOf(Platform::Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window.NativeHandle()), &info)) return 0;
    return info.info.x11.window;
  }

  // Presents the same frame, as the frame loop does at a still screen, until the screen shows the
  // colour at that place; then the screen as it is. The server may take its time to place the
  // window and show the frame: the presenting goes on while the screen changes, and gives up
  // once it has stood still for the stall limit without the colour, a failure of its own.
  void PresentUntilShown(Platform::Window& window, Platform::ScreenPresenter& presenter, int x, int y,
                         uint32_t colour) {
    Lumo::Testing::StallWatch watch("the colour at " + std::to_string(x) + "," + std::to_string(y),
                                    "a hash of the screen's pixels", [this] { return ScreenHash(); });
    do {
      std::vector<Platform::WindowMessage> messages;
      window.PumpMessages(messages);
      ASSERT_TRUE(presenter.Present(reinterpret_cast<const uint8_t*>(frame_.data()), kFrameWidth * 4,
                                    {.exact = {}, .toCompare = {{0, 0, kFrameWidth, kFrameHeight}}}));
      ReadScreen();
      if (SameColour(Shown(x, y), colour)) return;
    } while (watch.Advancing());
    ADD_FAILURE() << watch.Stalled();
  }

  // A hash of the screen as last read: it changes with any pixel.
  long long ScreenHash() const {
    if (!image_) return 0;
    const std::string_view bytes(image_->data, static_cast<size_t>(image_->bytes_per_line) * image_->height);
    return static_cast<long long>(std::hash<std::string_view>{}(bytes));
  }

  void ReadScreen() {
    XSync(screen_, False);
    image_.reset(XGetImage(screen_, DefaultRootWindow(screen_), 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap));
  }

  uint32_t Shown(int x, int y) { return image_ ? static_cast<uint32_t>(XGetPixel(image_.get(), x, y)) & 0xFFFFFF : 0; }

  void WriteScreen(const std::string& name) {
    Lumo::Testing::PngPicture picture{kScreenWidth, kScreenHeight, {}};
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) picture.pixels.push_back(Shown(x, y) | 0xFF000000u);
    }
    EXPECT_TRUE(Lumo::Testing::WritePng(std::string(FULLSCREEN_SHOTS) + "/" + name + ".png", picture));
  }

  struct ImageFree {
    void operator()(XImage* image) const { XDestroyImage(image); }
  };

  Display* screen_ = nullptr;
  std::unique_ptr<XImage, ImageFree> image_;
  std::vector<uint32_t> frame_ = TestFrame();
};

TEST_F(FullScreenPresenterTest, TheFrameFillsTheWindowItReallyHasWhateverBecameOfTheRequest) {
  auto window = Platform::Window::Create("Full screen", {0, 0, kFrameWidth, kFrameHeight}, true);
  ASSERT_TRUE(window);
  window->Show(true);
  auto presenter = Platform::MakeSdlPresenter();
  ASSERT_TRUE(presenter->Open(*window, kFrameWidth, kFrameHeight, Platform::FrameFormat::kXrgb8888, true))
      << presenter->LastError();
  const ::Window xWindow = XWindowOf(*window);
  ASSERT_NE(xWindow, 0u);

  PresentUntilShown(*window, *presenter, 640, 32, kTop);
  WriteScreen("1-no-window-manager");
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(screen_, xWindow, &attributes));
  ASSERT_EQ((std::vector<int>{attributes.x, attributes.y, attributes.width, attributes.height}),
            (std::vector<int>{0, 0, kScreenWidth, kScreenHeight}))
      << "without a window manager the window takes the whole screen itself";
  EXPECT_EQ(Shown(640, 31), 0u) << "the bar above";
  EXPECT_TRUE(SameColour(Shown(640, 32), kTop)) << std::hex << Shown(640, 32);
  EXPECT_TRUE(SameColour(Shown(640, 991), kBottom)) << std::hex << Shown(640, 991);
  EXPECT_EQ(Shown(640, 992), 0u) << "the bar below";
  EXPECT_TRUE(SameColour(Shown(0, 512), kLeft)) << std::hex << Shown(0, 512);
  EXPECT_TRUE(SameColour(Shown(1279, 512), kRight)) << std::hex << Shown(1279, 512);
  // Row 33 samples the frame 1.2 rows down: blended, 70 % of the grey row below the top row.
  // Repeating pixels would show the grey row alone.
  EXPECT_TRUE(SameColour(Shown(640, 33), 0xA65A5A)) << std::hex << Shown(640, 33);
  const Platform::WindowRect scaled = presenter->Viewport();
  EXPECT_EQ((std::vector<int>{scaled.x, scaled.y, scaled.width, scaled.height}), (std::vector<int>{0, 32, 1280, 960}));

  // The window back at the frame's size. The frame itself has not changed.
  XMoveResizeWindow(screen_, xWindow, 0, 0, kFrameWidth, kFrameHeight);
  XSync(screen_, False);
  PresentUntilShown(*window, *presenter, 512, 0, kTop);
  WriteScreen("2-window-of-the-frame-size");
  EXPECT_EQ(Shown(512, 0), kTop) << "the frame's top row on the window's top row";
  EXPECT_EQ(Shown(512, 767), kBottom);
  EXPECT_EQ(Shown(0, 384), kLeft);
  EXPECT_EQ(Shown(1023, 384), kRight);
  EXPECT_EQ(Shown(512, 1), kGrey) << "unscaled";
  EXPECT_EQ(Shown(1100, 500), 0u) << "nothing outside the window";
  const Platform::WindowRect view = presenter->Viewport();
  EXPECT_EQ((std::vector<int>{view.x, view.y, view.width, view.height}), (std::vector<int>{0, 0, 1024, 768}));
  presenter->Close();
}

}  // namespace
