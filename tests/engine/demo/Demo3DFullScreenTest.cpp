// The demo drawn in 3-D, full screen on a virtual X server larger than its frame (1280 x 1024,
// no window manager), through leaving full screen for a window and coming back, as Alt+Enter
// twice does. Each full screen shows the frame scaled to 1280 x 960 between bars, the pointer
// mapped through that placement. The screens are written as pictures beside the test.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xutil.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FrameLoopWatch.h"
#include "FreshXdgFolders.h"
#include "PngFile.h"
#include "TempFolder.h"
#include "engine/demo/DemoApp.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/Desktop.h"

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// The frame's placement and where the pointer lands in the frame at a few places of the
// screen: its corners and centre.
struct Placement {
  Lumo::IntRect viewport;
  std::vector<std::pair<int, int>> pointerInFrame;

  bool operator==(const Placement& other) const {
    return viewport == other.viewport && pointerInFrame == other.pointerInFrame;
  }
};

std::ostream& operator<<(std::ostream& out, const Placement& placement) {
  const Lumo::IntRect& v = placement.viewport;
  out << "viewport " << v.x << "," << v.y << " " << v.width << "x" << v.height << ", pointer";
  for (const auto& [x, y] : placement.pointerInFrame) out << " (" << x << "," << y << ")";
  return out;
}

class Demo3DFullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the X libraries loaded to the end, so that only their own leak suppressions apply.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    UseFreshXdgFolders(home_.Path());
    app_.startFolder = std::filesystem::path(LUMO_DEMO_PROGRAM).parent_path().string();
    screen_ = XOpenDisplay(nullptr);
    ASSERT_NE(screen_, nullptr);
    ASSERT_EQ(DisplayWidth(screen_, 0), kScreenWidth);
    ASSERT_EQ(DisplayHeight(screen_, 0), kScreenHeight);
    std::filesystem::create_directories(DEMO_3D_SHOTS);
  }

  void TearDown() override {
    if (screen_) XCloseDisplay(screen_);
  }

  // Runs the loop until it has presented twice more: the first present after a mode change may
  // still show the window as it was made, the second shows it as the desktop left it. Frames
  // are presented at least once a second, so the loop always gets there while it updates or
  // draws; it gives up once it has done neither for the stall limit.
  void RunTwoPresents() {
    const int target = app_.Timing().presentCount + 2;
    Lumo::Testing::StallWatch watch = Lumo::Testing::FrameLoopWatch(app_, "two more frames presented");
    bool updated = false;
    while (app_.Timing().presentCount < target) {
      ASSERT_TRUE(watch.Advancing()) << watch.Stalled();
      ASSERT_TRUE(app_.PumpStep(updated));
    }
  }

  Placement Current() {
    Placement placement{app_.DisplayInterface()->Viewport(), {}};
    const std::array<std::pair<int, int>, 3> places = {
        {{0, 32}, {kScreenWidth / 2, kScreenHeight / 2}, {kScreenWidth - 1, kScreenHeight - 33}}};
    for (auto [x, y] : places) {
      app_.widgetManager->MapPointer(x, y);
      placement.pointerInFrame.emplace_back(x, y);
    }
    return placement;
  }

  // The root window's pixels, 0x00RRGGBB.
  std::vector<uint32_t> ReadScreen() {
    XSync(screen_, False);
    std::vector<uint32_t> pixels;
    XImage* image =
        XGetImage(screen_, DefaultRootWindow(screen_), 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
    if (!image) return pixels;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return pixels;
  }

  // Writes the screen beside the test and checks that the frame fills it between the bars:
  // black above and below, the picture everywhere from the left edge to the right one.
  void ExpectFrameFillsTheScreen(const std::string& name) {
    const std::vector<uint32_t> pixels = ReadScreen();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kScreenWidth) * kScreenHeight);
    Lumo::Testing::PngPicture picture{kScreenWidth, kScreenHeight, {}};
    for (const uint32_t pixel : pixels) picture.pixels.push_back(pixel | 0xFF000000u);
    EXPECT_TRUE(Lumo::Testing::WritePng(std::string(DEMO_3D_SHOTS) + "/" + name + ".png", picture));
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * kScreenWidth + x]; };
    int barsLit = 0;
    int frameColumnsBlack = 0;
    for (int x = 0; x < kScreenWidth; ++x) {
      for (int y : {0, 31, 992, 1023}) barsLit += at(x, y) != 0 ? 1 : 0;
      bool lit = false;
      for (int y = 32; y < 992 && !lit; y += 8) lit = at(x, y) != 0;
      frameColumnsBlack += lit ? 0 : 1;
    }
    EXPECT_EQ(barsLit, 0) << name << ": the bars hold nothing of the frame";
    EXPECT_EQ(frameColumnsBlack, 0) << name << ": the frame reaches across the screen";
  }

  // The application ends in 3-D that the tester does not recommend, and asks at its end whether
  // to keep it: the test answers, where a box on the virtual server would wait for a click. Made
  // before the application, this goes after it.
  struct BoxesAnswered {
    BoxesAnswered() {
      Platform::SetMessageBoxHandler([](const std::string&, const std::string&, unsigned) { return Platform::kIdNo; });
    }
    ~BoxesAnswered() { Platform::SetMessageBoxHandler(nullptr); }
    BoxesAnswered(const BoxesAnswered&) = delete;
    BoxesAnswered& operator=(const BoxesAnswered&) = delete;
  };

  TempFolder home_;
  BoxesAnswered boxesAnswered_;
  Lumo::DemoApp app_;
  Display* screen_ = nullptr;
};

TEST_F(Demo3DFullScreenTest, FullScreenAfterAWindowPlacesTheFrameAndThePointerAsTheFirstFullScreen) {
  app_.ScreenModeState().windowed = false;
  app_.SetUpApplication();
  ASSERT_NE(app_.MainWindow(), nullptr);
  app_.MainWindow()->Show(true);
  app_.inMainLoop = true;
  Lumo::DDInterface* display = app_.DisplayInterface();
  // Options: 3-D ticked, OK.
  app_.SwitchHardwareRendering(true, true);
  ASSERT_TRUE(display->Is3D()) << display->LastError();
  RunTwoPresents();
  const Placement first = Current();
  ASSERT_EQ(first, (Placement{{0, 32, 1280, 960}, {{0, 0}, {512, 384}, {1023, 767}}}))
      << "the first full screen is scaled to fit";
  ExpectFrameFillsTheScreen("1-first-full-screen");

  for (const char* round : {"2-full-screen-again", "3-and-again"}) {
    app_.ChangeScreenMode(true);
    RunTwoPresents();
    ASSERT_TRUE(display->Is3D()) << display->LastError();
    EXPECT_EQ(Current().viewport, (Lumo::IntRect{0, 0, 1024, 768})) << "the window shows the frame as it is";

    app_.ChangeScreenMode(false);
    RunTwoPresents();
    ASSERT_TRUE(display->Is3D()) << display->LastError();
    EXPECT_EQ(Current(), first) << round;
    ExpectFrameFillsTheScreen(round);
  }
}

}  // namespace
