// A still frame of many small opaque draws, as a screen of small boxes or tiles makes: a mosaic
// of boxes 5 x 7 pixels, 200 to a row, with a small translucent box over every twentieth of
// them, painted into a 1024 x 768 frame in memory by the widget manager. Every frame the
// screen's drawing is recorded and compared with the last frame's to find what changed (here
// nothing), so the time is the frame's cost when nothing moves; the argument is the number of
// opaque boxes, and the time should grow with it in proportion.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetManager.h"

namespace {

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;
constexpr int kColumns = 200;
constexpr int kBoxWidth = 5;
constexpr int kBoxHeight = 7;
constexpr int kGlassEvery = 20;

class MosaicWidget : public Lumo::Widget {
 public:
  explicit MosaicWidget(int boxes) : boxes_(boxes) {
    width = kFrameWidth;
    height = kFrameHeight;
  }
  void Paint(Lumo::Graphics& graphics) override {
    for (int i = 0; i < boxes_; ++i) {
      const auto shade = static_cast<uint8_t>(i * 37);
      graphics.SetPaintColor({shade, static_cast<uint8_t>(255 - shade), 90, 255});
      graphics.PaintBox(i % kColumns * kBoxWidth, i / kColumns * kBoxHeight, kBoxWidth, kBoxHeight);
    }
    graphics.SetPaintColor({255, 255, 255, 100});
    for (int i = 0; i < boxes_; i += kGlassEvery) {
      graphics.PaintBox(i % kColumns * kBoxWidth + 1, i / kColumns * kBoxHeight + 1, kBoxWidth + 2, kBoxHeight - 2);
    }
  }

 private:
  int boxes_;
};

void StillFrameOfSmallOpaqueDraws(benchmark::State& state) {
  Lumo::MemoryImage frame(nullptr);
  frame.MakeBlank(kFrameWidth, kFrameHeight);
  MosaicWidget mosaic(static_cast<int>(state.range(0)));
  Lumo::WidgetManager manager(nullptr);
  manager.screenImage = &frame;
  manager.AttachChild(&mosaic);
  manager.PaintScreen();
  const int64_t paintedBefore = manager.PaintedPixels();
  for (auto _ : state) {
    manager.InvalidateTree();
    manager.PaintScreen();
  }
  // Nothing changes: a frame that painted anything again would not be the still frame meant.
  if (manager.PaintedPixels() != paintedBefore) state.SkipWithError("the still frame painted pixels again");
  manager.DetachAllChildren(false, false);
}
BENCHMARK(StillFrameOfSmallOpaqueDraws)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
