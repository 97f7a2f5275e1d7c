// Which renderer the presenter shows frames with on a real X server (a virtual one, whose GL is
// Mesa's software rasteriser unless the machine's driver says otherwise), with nothing in the
// environment choosing for it, as the game runs with the probe's answer; and that the frame and
// then a changed part of it reach the window.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xutil.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ScopedEnvironment.h"
#include "StallWatch.h"
#include "platform/RendererProbe.h"
#include "platform/ScreenPresenter.h"
#include "platform/Window.h"
#include "platform/WindowSystemSize.h"

namespace {

using Lumo::Testing::ScopedEnvironment;

// The libraries a GL driver brings into a process: Mesa's drivers and the compiler library
// its software rasteriser uses.
std::set<std::string> GlDriverLibrariesLoaded() {
  std::set<std::string> found;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    for (const char* library : {"_dri.so", "libLLVM", "libgallium"}) {
      if (line.find(library) != std::string::npos) found.insert(line.substr(line.find('/')));
    }
  }
  return found;
}

// What the X server shows at that place of the window.
uint32_t WindowPixel(Platform::Window& window, int x, int y) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window.NativeHandle()), &info)) return 0xDEADBEEF;
  XSync(info.info.x11.display, False);
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xDEADBEEF;
  const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

// The answer each start of the program takes, as a start after the first finds it kept, and what
// a start keeps in its place.
class KeptAnswer : public Platform::RendererAnswers {
 public:
  explicit KeptAnswer(std::string kept) : answer(std::move(kept)) {}
  std::optional<std::string> Recall(const std::string&) override { return answer; }
  void Keep(const std::string&, const std::string& kept) override { answer = kept; }

  std::string answer;
};

TEST(RendererChoiceTest, ASoftwareGlDriverIsNotChosenWhereTheWindowsOwnPixelsCanShowTheFrame) {
  const ScopedEnvironment noDriver("SDL_RENDER_DRIVER", nullptr);
  const ScopedEnvironment noFramebufferChoice("SDL_FRAMEBUFFER_ACCELERATION", nullptr);
  // The probe's copy starts the GL driver: on a loaded machine and under a sanitizer that takes
  // far longer than the game waits for it at its first start. The test waits for the answer
  // while the copy works.
  Platform::RendererProbe probe;
  probe.Start();
  Lumo::Testing::StallWatch watch = Lumo::Testing::ProgramWatch(probe.Copy(), "the probe's answer");
  std::optional<std::string> accelerated;
  Lumo::Testing::WaitWhileAdvancing(
      watch,
      [&] {
        accelerated = probe.Answer(std::chrono::milliseconds(100));
        return accelerated || probe.Finished();
      },
      std::chrono::milliseconds(0));
  ASSERT_TRUE(accelerated) << "the probe gave no answer; " << (probe.Finished() ? "its copy ended" : watch.Stalled());
  const bool software = accelerated->empty() || Platform::IsSoftwareRasteriser(*accelerated);

  auto window = Platform::Window::Create("Renderer choice", {0, 0, 64, 48}, false);
  ASSERT_TRUE(window);
  window->Show(true);
  KeptAnswer kept(*accelerated);
  auto presenter = Platform::MakeSdlPresenter(&kept);
  ASSERT_TRUE(presenter->Open(*window, 64, 48, Platform::FrameFormat::kXrgb8888, true)) << presenter->LastError();
  std::vector<uint32_t> frame(64 * 48, 0x00336699);
  const auto present = [&](const Platform::WindowRect& part) {
    std::vector<Platform::WindowMessage> messages;
    window->PumpMessages(messages);
    return presenter->Present(reinterpret_cast<const uint8_t*>(frame.data()), 64 * 4,
                              {.exact = {}, .toCompare = {part}});
  };
  EXPECT_TRUE(present({0, 0, 64, 48}));
  EXPECT_EQ(WindowPixel(*window, 5, 5), 0x336699u);
  for (int y = 10; y < 20; ++y) {
    for (int x = 30; x < 40; ++x) frame[static_cast<size_t>(y) * 64 + x] = 0x00FF8000;
  }
  EXPECT_TRUE(present({30, 10, 10, 10}));
  EXPECT_EQ(WindowPixel(*window, 35, 15), 0xFF8000u);
  EXPECT_EQ(WindowPixel(*window, 5, 5), 0x336699u);

  if (software) {
    EXPECT_EQ(presenter->RendererName(), "software") << "SDL's accelerated renderer here: " << *accelerated;
    EXPECT_EQ(GlDriverLibrariesLoaded(), std::set<std::string>{});
  } else {
    EXPECT_EQ(accelerated->rfind(presenter->RendererName(), 0), 0u) << "a real accelerator keeps presenting";
  }
  presenter->Close();
}

// The processes this one has started that still run.
std::set<std::string> LiveChildren() {
  std::set<std::string> children;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream list(task.path() / "children");
    std::string child;
    while (list >> child) children.insert(child);
  }
  return children;
}

// Xvfb offers no way to draw on graphics hardware (no DRI3, DRI2 or NV-GLX): its GL could only
// rasterise in software, so the presenter shows the frames through the window's own pixels
// without starting the probe. An answer kept for this place from a server that had a graphics
// card (the same display number on another day) is stale: it loads no GL driver, and the start
// keeps the server's own answer in its place.
TEST(RendererChoiceTest, ADesktopWithoutDirectRenderingIsNotProbedAndReplacesAStaleAnswer) {
  const ScopedEnvironment noDriver("SDL_RENDER_DRIVER", nullptr);
  const ScopedEnvironment noFramebufferChoice("SDL_FRAMEBUFFER_ACCELERATION", nullptr);
  auto window = Platform::Window::Create("No probe", {0, 0, 64, 48}, false);
  ASSERT_TRUE(window);
  window->Show(true);
  ASSERT_TRUE(Platform::NoDirectRendering(static_cast<SDL_Window*>(window->NativeHandle())))
      << "the virtual server offers direct rendering";
  const std::set<std::string> before = LiveChildren();
  for (const char* kept : {"", "opengl AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7, DRM 3.49, 6.1.0)"}) {
    SCOPED_TRACE(kept);
    KeptAnswer answers(kept);
    auto presenter = Platform::MakeSdlPresenter(&answers);
    ASSERT_TRUE(presenter->Open(*window, 64, 48, Platform::FrameFormat::kXrgb8888, true)) << presenter->LastError();
    std::vector<uint32_t> frame(64 * 48, 0x00336699);
    for (int shown = 0; shown < 3; ++shown) {
      std::vector<Platform::WindowMessage> messages;
      window->PumpMessages(messages);
      EXPECT_TRUE(presenter->Present(reinterpret_cast<const uint8_t*>(frame.data()), 64 * 4,
                                     {.exact = {}, .toCompare = {{0, 0, 64, 48}}}));
    }
    EXPECT_EQ(LiveChildren(), before) << "a probe was started";
    EXPECT_EQ(presenter->RendererName(), "software");
    EXPECT_EQ(GlDriverLibrariesLoaded(), std::set<std::string>{});
    EXPECT_EQ(answers.answer, "") << "the server's own answer is kept";
  }
}

}  // namespace
