// A paragraph of 1,000 characters (Latin and Cyrillic words) drawn in lines onto a
// 1024 x 768 frame, with the image font fontgen makes for the game ("fonts/Tahoma14", from
// DejaVu Sans at 14 pixels) and with the system font of the same face and pixel size, in
// one run; prints the image font's time divided by the system font's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/FontData.h"
#include "engine/resources/FontHost.h"
#include "engine/resources/ImageFont.h"
#include "engine/resources/SysFont.h"
#include "tests/support/PngFile.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr size_t kParagraphLength = 1000;
constexpr size_t kLineLength = 100;

// Layer images through libpng; errors go to the console.
class PngFontHost : public Lumo::FontHost {
 public:
  std::unique_ptr<Lumo::MemoryImage> LoadFontImage(const std::string& path) override {
    Lumo::Testing::PngPicture picture;
    if (!Lumo::Testing::ReadPng(path, picture)) return nullptr;
    auto image = std::make_unique<Lumo::MemoryImage>(nullptr);
    image->LoadPixels(picture.pixels.data(), picture.width, picture.height, true);
    return image;
  }
  void ReportFontError(const std::wstring& message) override {
    std::fprintf(stderr, "%s\n", std::string(message.begin(), message.end()).c_str());
  }
};

std::vector<std::wstring> ParagraphLines() {
  const std::wstring words =
      L"The tiles lie in layers on the board and a free tile may be taken with its twin. "
      L"\u041F\u043B\u0438\u0442\u043A\u0438 \u043B\u0435\u0436\u0430\u0442 \u0441\u043B\u043E\u044F\u043C\u0438, "
      L"\u0441\u0432\u043E\u0431\u043E\u0434\u043D\u0443\u044E \u043C\u043E\u0436\u043D\u043E \u0443\u0431\u0440\u0430"
      L"\u0442\u044C \u0441 \u043F\u0430\u0440\u043E\u0439. ";
  std::wstring paragraph;
  while (paragraph.size() < kParagraphLength) paragraph += words;
  paragraph.resize(kParagraphLength);
  std::vector<std::wstring> lines;
  for (size_t start = 0; start < paragraph.size(); start += kLineLength) {
    lines.push_back(paragraph.substr(start, kLineLength));
  }
  return lines;
}

void DrawParagraph(benchmark::State& state, Lumo::Font& font) {
  const std::vector<std::wstring> lines = ParagraphLines();
  Lumo::MemoryImage frame(nullptr);
  frame.MakeBlank(kWidth, kHeight);
  frame.AccessPixels();
  Lumo::Graphics graphics(&frame);
  const Lumo::RgbaColor ivory(244, 235, 217);
  for (auto _ : state) {
    int y = 20 + font.Ascent();
    for (const std::wstring& line : lines) {
      font.RenderTextW(graphics, 8, y, line, ivory, graphics.clip);
      y += font.LineSpacing();
    }
    benchmark::DoNotOptimize(frame.AccessPixels());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kParagraphLength));
}

}  // namespace

int main(int argc, char** argv) {
  PngFontHost host;
  Lumo::ImageFont imageFont(&host, std::string(LUMO_GAMEDATA_DIR) + "/fonts/Tahoma14");
  if (!imageFont.Data().Initialised()) {
    std::fprintf(stderr, "the image font did not load\n");
    return 1;
  }
  // 14 pixels at 96 dots per inch: 10.5 points, so the size goes in at 126 dots per inch.
  Lumo::SysFont systemFont(126, "DejaVu Sans", 8, Lumo::kAnsiCharset, false, false, false);

  benchmark::RegisterBenchmark("image font/paragraph of 1000 characters",
                               [&imageFont](benchmark::State& state) { DrawParagraph(state, imageFont); });
  benchmark::RegisterBenchmark("system font/paragraph of 1000 characters",
                               [&systemFont](benchmark::State& state) { DrawParagraph(state, systemFont); });
  LumoBench::Initialize(argc, argv);
  LumoBench::RatioReporter reporter(LumoBench::TimeBase::kCpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTimeBase();
  std::printf("image font / system font (below 1 is faster than the system font):\n");
  reporter.PrintRatio("paragraph of 1000 characters", "image font/paragraph of 1000 characters",
                      "system font/paragraph of 1000 characters");
  benchmark::Shutdown();
  return 0;
}
