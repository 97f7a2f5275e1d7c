// One frame under SDL's offscreen video driver: a full 1024 x 768 repaint of a widget tree into
// the display's frame plus its present, on the 2-D path (drawn in memory, uploaded, shown) and
// on the 3-D path (drawn by the renderer into its target, shown), a 2-D present in which
// only the software cursor moved, and 2-D presents of two small places that changed, as a
// hint's markers make them, full screen and windowed. The peer is SDL itself showing a whole frame of the same
// size from memory (upload, copy, present). The game's own play screen is measured beside them
// (PlayScreenBenchmark.cpp), a still frame of many small opaque draws (ManyDrawsBenchmark.cpp),
// and the damage finder on frames of many overlapping covers (DamageFinderBenchmark.cpp).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayScreenBenchmark.h"
#include "RatioReporter.h"
#include "engine/graphics/DDInterface.h"
#include "engine/graphics/DisplayHost.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetHost.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/ScreenPresenter.h"
#include "platform/Window.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class BenchDisplayHost : public Lumo::DisplayHost {
 public:
  int FrameWidth() const override { return kWidth; }
  int FrameHeight() const override { return kHeight; }
  int FullScreenColourDepth() const override { return 32; }
  void MarkVSyncBroken() override {}
  bool WaitForVSync() const override { return false; }
  bool SoftVSync() const override { return true; }
  bool NativePopupShown() const override { return false; }
  bool PageFlip() const override { return true; }
  bool AskAbout3D() const override { return false; }
  bool ThreeDChoiceMade() const override { return false; }
  void OnHardwareTestRun() override {}
};

// What the game keeps on a desktop whose GL rasterises in software, as the offscreen driver's
// does: the frames go through the window's own pixels, as they do there.
class SoftwareGlAnswer : public Platform::RendererAnswers {
 public:
  std::optional<std::string> Recall(const std::string&) override { return "opengl llvmpipe"; }
  void Keep(const std::string&, const std::string&) override {}
};
SoftwareGlAnswer gSoftwareGlAnswer;

class BenchWidgetHost : public Lumo::WidgetHost {
 public:
  void ChooseCursor(int) override {}
  bool HardwareRenderingActive() const override { return false; }
  bool PumpUntilUpdate() override { return false; }
  void CloseDialog(int) override {}
  Lumo::DialogListener* DefaultDialogListener() override { return nullptr; }
  void PutTextOnClipboard(const std::string&) override {}
  std::string TakeTextFromClipboard() override { return ""; }
  bool TabletMode() const override { return false; }
  bool ExtendedCharacters() const override { return true; }
  void ShowSystemCaret(int, int) override {}
  void PlaceSystemCaret(int, int) override {}
  void HideSystemCaret() override {}
};

std::unique_ptr<Lumo::MemoryImage> ImageFrom(int width, int height, uint32_t (*pixel)(int, int)) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
  }
  auto image = std::make_unique<Lumo::MemoryImage>(nullptr);
  image->LoadPixels(pixels.data(), width, height, true);
  return image;
}

// An opaque backdrop, as a play screen has.
uint32_t BackdropPixel(int x, int y) {
  return 0xFF000000u | static_cast<uint32_t>(x * 255 / kWidth) << 16 | static_cast<uint32_t>(y * 255 / kHeight) << 8 |
         0x60u;
}

// A tile: an opaque face with a soft edge of partial alpha.
uint32_t TilePixel(int x, int y) {
  const int edge = std::min(std::min(x, 63 - x), std::min(y, 79 - y));
  const uint32_t alpha = edge >= 3 ? 255 : static_cast<uint32_t>(60 + edge * 60);
  return alpha << 24 | (0xF0E0C0u ^ static_cast<uint32_t>((x * 7 + y * 3) & 0x1F));
}

// A pointer: an arrow-like triangle, the rest clear.
uint32_t PointerPixel(int x, int y) { return x <= y && y < 24 ? 0xFFFFFFFFu : 0u; }

class ImageWidget : public Lumo::Widget {
 public:
  ImageWidget(Lumo::Image& image, int left, int top) : image_(image) {
    x = left;
    y = top;
    width = image.PixelWidth();
    height = image.PixelHeight();
  }
  void Paint(Lumo::Graphics& graphics) override { graphics.PaintImage(image_, 0, 0); }

 private:
  Lumo::Image& image_;
};

// A translucent panel with a frame, as dialogs and score boxes are drawn.
class PanelWidget : public Lumo::Widget {
 public:
  PanelWidget(int left, int top, int w, int h) {
    x = left;
    y = top;
    width = w;
    height = h;
  }
  void Paint(Lumo::Graphics& graphics) override {
    graphics.SetPaintColor({20, 30, 60, 160});
    graphics.PaintBox(0, 0, width, height);
    graphics.SetPaintColor({255, 220, 120, 255});
    graphics.PaintBoxOutline(0, 0, width - 1, height - 1);
  }
};

// The display opened windowed on its own window, with a screen of widgets and a cursor.
struct FrameScene {
  std::unique_ptr<Platform::Window> window;
  BenchDisplayHost displayHost;
  BenchWidgetHost widgetHost;
  std::unique_ptr<Lumo::DDInterface> display;
  std::unique_ptr<Lumo::MemoryImage> backdrop = ImageFrom(kWidth, kHeight, BackdropPixel);
  std::unique_ptr<Lumo::MemoryImage> tile = ImageFrom(64, 80, TilePixel);
  std::unique_ptr<Lumo::MemoryImage> pointer = ImageFrom(24, 24, PointerPixel);
  std::vector<std::unique_ptr<Lumo::Widget>> widgets;
  std::unique_ptr<Lumo::WidgetManager> manager;

  ~FrameScene() {
    if (manager) manager->DetachAllChildren(false, false);
    // The display lets go of the window's renderer before the window goes.
    display.reset();
  }
};

FrameScene* gScene = nullptr;
FrameScene* gScene3D = nullptr;

void RepaintAndPresent(FrameScene& scene, benchmark::State& state) {
  for (auto _ : state) {
    scene.manager->InvalidateTree();
    scene.manager->PaintScreen();
    if (!scene.display->PresentFrame()) state.SkipWithError(scene.display->LastError().c_str());
  }
}

void FullRepaintAndPresent(benchmark::State& state) { RepaintAndPresent(*gScene, state); }
BENCHMARK(FullRepaintAndPresent)->Unit(benchmark::kMillisecond);

void FullRepaintAndPresent3D(benchmark::State& state) { RepaintAndPresent(*gScene3D, state); }
BENCHMARK(FullRepaintAndPresent3D)->Unit(benchmark::kMillisecond);

void CursorOnlyPresent(benchmark::State& state) {
  gScene->display->PresentFrame();
  int step = 0;
  for (auto _ : state) {
    // Small moves back and forth, as a pointer in motion makes.
    const int offset = (step & 15) * 3;
    gScene->display->PlaceCursor(400 + offset, 300 + offset / 2);
    ++step;
  }
}
BENCHMARK(CursorOnlyPresent)->Unit(benchmark::kMillisecond);

// The display alone, opened full screen or windowed on a window of its own.
struct PresentScene {
  std::unique_ptr<Platform::Window> window;
  BenchDisplayHost displayHost;
  std::unique_ptr<Lumo::DDInterface> display;
};

PresentScene* gFullScreenPresents = nullptr;
PresentScene* gWindowedPresents = nullptr;

bool OpenPresentScene(PresentScene& scene, bool windowed) {
  scene.window = Platform::Window::Create("bench_frame", {0, 0, kWidth, kHeight}, !windowed);
  if (!scene.window) return false;
  scene.display =
      std::make_unique<Lumo::DDInterface>(scene.displayHost, Platform::MakeSdlPresenter(&gSoftwareGlAnswer));
  return scene.display->OpenDisplay(*scene.window, windowed) == Lumo::DDInterface::kResultOk &&
         scene.display->PresentFrame();
}

// Two tile-sized places of the frame change at every present, every pixel of them, and the
// display is handed them as the frame loop hands it the widgets' changes.
void SmallChangesPresent(PresentScene* scene, benchmark::State& state) {
  if (!scene) {
    state.SkipWithError("no display");
    return;
  }
  const std::vector<Lumo::IntRect> places{{300, 200, 65, 65}, {600, 420, 65, 65}};
  Lumo::Graphics graphics(scene->display->FrameImage());
  int step = 0;
  for (auto _ : state) {
    graphics.SetPaintColor(step++ % 2 ? Lumo::RgbaColor{240, 220, 90, 255} : Lumo::RgbaColor{40, 90, 160, 255});
    for (const Lumo::IntRect& place : places) graphics.PaintBoxRect(place);
    if (!scene->display->PresentChanges(places)) state.SkipWithError(scene->display->LastError().c_str());
  }
}

void SmallChangesPresentFullScreen(benchmark::State& state) { SmallChangesPresent(gFullScreenPresents, state); }
BENCHMARK(SmallChangesPresentFullScreen)->Unit(benchmark::kMillisecond);

void SmallChangesPresentWindowed(benchmark::State& state) { SmallChangesPresent(gWindowedPresents, state); }
BENCHMARK(SmallChangesPresentWindowed)->Unit(benchmark::kMillisecond);

// The peer: SDL's own streaming-texture present of a whole frame in memory.
void SdlFullFramePeer(benchmark::State& state) {
  auto window = Platform::Window::Create("peer", {0, 0, kWidth, kHeight}, false);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(static_cast<SDL_Window*>(window->NativeHandle()), -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
               : nullptr;
  if (!texture) {
    state.SkipWithError(SDL_GetError());
  } else {
    std::vector<uint32_t> frame(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < frame.size(); ++i)
      frame[i] = BackdropPixel(static_cast<int>(i % kWidth), static_cast<int>(i / kWidth));
    for (auto _ : state) {
      SDL_UpdateTexture(texture, nullptr, frame.data(), kWidth * 4);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
  }
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
}
BENCHMARK(SdlFullFramePeer)->Unit(benchmark::kMillisecond);

}  // namespace

// Opens the scene's display on a window of its own, in 2-D or 3-D, and builds its widgets.
bool OpenScene(FrameScene& scene, bool threeD) {
  scene.window = Platform::Window::Create("bench_frame", {0, 0, kWidth, kHeight}, false);
  if (!scene.window) {
    std::fprintf(stderr, "no window: %s\n", Platform::Window::LastError().c_str());
    return false;
  }
  scene.display =
      std::make_unique<Lumo::DDInterface>(scene.displayHost, Platform::MakeSdlPresenter(&gSoftwareGlAnswer));
  scene.display->Set3D(threeD);
  const int result = scene.display->OpenDisplay(*scene.window, true);
  if (result != Lumo::DDInterface::kResultOk) {
    std::fprintf(stderr, "display: %s %s\n", Lumo::DDInterface::ResultCodeName(result).c_str(),
                 scene.display->LastError().c_str());
    return false;
  }
  scene.display->ChangeCursorImage(scene.pointer.get());

  scene.manager = std::make_unique<Lumo::WidgetManager>(&scene.widgetHost);
  scene.manager->SetPointerMapping({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight});
  scene.manager->screenImage = scene.display->FrameImage();
  scene.widgets.push_back(std::make_unique<ImageWidget>(*scene.backdrop, 0, 0));
  for (int i = 0; i < 60; ++i) {
    scene.widgets.push_back(std::make_unique<ImageWidget>(*scene.tile, 100 + (i % 12) * 66, 120 + (i / 12) * 82));
  }
  scene.widgets.push_back(std::make_unique<PanelWidget>(312, 600, 400, 140));
  for (auto& widget : scene.widgets) scene.manager->AttachChild(widget.get());
  return true;
}

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  LumoBench::Initialize(argc, argv);

  // The renderer's driver draws and presents on threads of its own: wall time.
  LumoBench::RatioReporter reporter(LumoBench::TimeBase::kWall);
  {
    FrameScene scene;
    FrameScene scene3D;
    if (!OpenScene(scene, false) || !OpenScene(scene3D, true)) return 1;
    gScene = &scene;
    gScene3D = &scene3D;
    // Without them the small presents' cases fail with the reason; the others still run.
    PresentScene fullScreenPresents;
    PresentScene windowedPresents;
    if (OpenPresentScene(fullScreenPresents, false)) gFullScreenPresents = &fullScreenPresents;
    if (OpenPresentScene(windowedPresents, true)) gWindowedPresents = &windowedPresents;
    // Without it the play screen's cases fail with the reason; the others still run.
    LumoBench::OpenPlayScreen();

    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    gScene = nullptr;
    gScene3D = nullptr;
    gFullScreenPresents = nullptr;
    gWindowedPresents = nullptr;
  }
  // The game's application goes last: its shut-down ends the video system the scenes used.
  LumoBench::ClosePlayScreen();

  reporter.PrintTimeBase();
  for (const char* name :
       {"FullRepaintAndPresent", "FullRepaintAndPresent3D", "CursorOnlyPresent", "SmallChangesPresentFullScreen",
        "SmallChangesPresentWindowed", "PlayScreenFrame", "PlayScreenFrame3D", "StillFrameOfSmallOpaqueDraws/5000",
        "StillFrameOfSmallOpaqueDraws/20000", "SdlFullFramePeer"}) {
    if (const auto seconds = reporter.Seconds(name)) std::printf("  %-40s %.3f ms\n", name, *seconds * 1000);
  }
  std::printf("against SDL's own full-frame present:\n");
  reporter.PrintRatio("full repaint + present", "FullRepaintAndPresent", "SdlFullFramePeer");
  reporter.PrintRatio("3-D full repaint + present", "FullRepaintAndPresent3D", "SdlFullFramePeer");
  reporter.PrintRatio("cursor-only present", "CursorOnlyPresent", "SdlFullFramePeer");
  reporter.PrintRatio("play screen update + repaint + present", "PlayScreenFrame", "SdlFullFramePeer");
  reporter.PrintRatio("3-D play screen update + repaint + present", "PlayScreenFrame3D", "SdlFullFramePeer");
  // The idle cases' time is the process's processor time per second of wall time.
  std::printf("the game's paced loop on the play screen, share of one core (all threads):\n");
  for (const char* name : LumoBench::kPlayScreenIdleRuns) {
    if (const auto share = reporter.Seconds(name)) {
      std::printf("  %-56s %.1f %%\n", name, *share * 100);
    } else {
      std::printf("  %-56s none\n", name);
    }
  }
  return 0;
}
