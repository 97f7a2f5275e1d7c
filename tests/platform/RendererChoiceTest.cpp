// Which renderer the presenter shows frames with on a real X server (a virtual one, whose GL is
// Mesa's software rasteriser unless the machine's driver says otherwise), with nothing in the
// environment choosing for it, as the game runs.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ScopedEnvironment.h"
#include "platform/RendererProbe.h"
#include "platform/ScreenPresenter.h"
#include "platform/Window.h"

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

TEST(RendererChoiceTest, ASoftwareGlDriverIsNotChosenWhereTheWindowsOwnPixelsCanShowTheFrame) {
  const ScopedEnvironment noDriver("SDL_RENDER_DRIVER", nullptr);
  const ScopedEnvironment noFramebufferChoice("SDL_FRAMEBUFFER_ACCELERATION", nullptr);
  Platform::RendererProbe probe;
  const std::optional<std::string> accelerated = probe.Answer(std::chrono::seconds(20));
  ASSERT_TRUE(accelerated) << "the probe gave no answer";
  const bool software = accelerated->empty() || Platform::IsSoftwareRasteriser(*accelerated);

  auto window = Platform::Window::Create("Renderer choice", {0, 0, 64, 48}, false);
  ASSERT_TRUE(window);
  auto presenter = Platform::MakeSdlPresenter();
  ASSERT_TRUE(presenter->Open(*window, 64, 48, Platform::FrameFormat::kXrgb8888, true)) << presenter->LastError();
  std::vector<uint32_t> frame(64 * 48, 0x00336699);
  EXPECT_TRUE(presenter->Present(reinterpret_cast<const uint8_t*>(frame.data()), 64 * 4, {0, 0, 64, 48}));

  if (software) {
    EXPECT_EQ(presenter->RendererName(), "software") << "SDL's accelerated renderer here: " << *accelerated;
    EXPECT_EQ(GlDriverLibrariesLoaded(), std::set<std::string>{});
  } else {
    EXPECT_EQ(accelerated->rfind(presenter->RendererName(), 0), 0u) << "a real accelerator keeps presenting";
  }
  presenter->Close();
}

}  // namespace
