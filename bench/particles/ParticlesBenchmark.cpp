// How many particles one core updates, advances and draws into a 1024 x 768 frame within a
// 60 Hz frame (16.7 ms), in software: a scene emitter, and simple systems of 500 each. The
// peer is SDL2's software renderer drawing the same particles (a part of one image, scaled,
// turned, colour and alpha modulated, added) after a plain update loop of our own: Debian's
// particle code lives inside 3-D engines, so the drawing is what we compare with.
//
// Each kind is timed at two counts; the most particles per frame follow from the line
// through the two times.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectHost.h"
#include "fx/ParticleEmitter.h"
#include "fx/SimpleParticleSystem.h"
#include "lib/CRandom.h"
#include "lib/IniFile.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kCell = 16;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kFewer = 2000;
constexpr int kMore = 6000;

// A 16 x 16 white spot whose alpha falls from the middle to the rim.
std::vector<uint32_t> SpotPixels() {
  std::vector<uint32_t> pixels(kCell * kCell);
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const double distance = std::hypot(x + 0.5 - kCell / 2.0, y + 0.5 - kCell / 2.0);
      const double strength = std::clamp(1.0 - distance / (kCell / 2.0), 0.0, 1.0);
      pixels[y * kCell + x] = static_cast<uint32_t>(strength * 255.0) << 24 | 0xFFFFFFu;
    }
  }
  return pixels;
}

// The frame every kind draws into, cleared to black before each draw.
class Frame {
 public:
  Frame() {
    image.MakeBlank(kWidth, kHeight);
    spot.LoadPixels(SpotPixels().data(), kCell, kCell, true);
  }
  void Clear() {
    std::fill(image.AccessPixels(), image.AccessPixels() + kWidth * kHeight, 0xFF000000u);
    image.MarkPixelsChanged();
  }
  Lumo::MemoryImage image;
  Lumo::MemoryImage spot;
  // Drawn in software, as the peer draws.
  const Lumo::EffectHost noApplication;
};

// An emitter that keeps `count` particles spread over the frame, turning and tinted, drawn
// additively without the glow copy (one draw per particle, as the peer's).
std::unique_ptr<Lumo::ParticleEmitter> SceneEmitter(int count, Frame& frame) {
  const std::string text =
      "[Item01]\r\nIntense=0\r\nDrawAdditive=1\r\nAngleType=1\r\nNeverEnding=1\r\nWIDTH=0,1000\r\n"
      "HEIGHT=0,740\r\nNUMBER=0," +
      std::to_string(count) +
      "\r\nEMISSION_RANGE=0,1\r\nLIFE=0,1000\r\nSIZE=0,1.5;1,0.5\r\nSPIN=0,0.02\r\nVELOCITY=0,0\r\n"
      "START_SPREAD=0,6.28\r\nALPHA=0,200;1,100\r\nCOLOR=0,0xFFFF9040;1,0xFF4080FF\r\n";
  IniFile_t file;
  file.Parse(text.data(), text.size(), true);
  auto emitter = std::make_unique<Lumo::ParticleEmitter>(frame.noApplication);
  emitter->ReadDescription(file.Section("Item01"));
  emitter->description.image = &frame.spot;
  emitter->description.textureRect = {0, 0, kCell, kCell};
  emitter->life = 1000.0f;
  emitter->step = 0.01f;
  emitter->Reset(kWidth / 2.0f, kHeight / 2.0f);
  emitter->Update();
  return emitter;
}

void SceneEmitterFrame(benchmark::State& state) {
  Frame frame;
  auto emitter = SceneEmitter(static_cast<int>(state.range(0)), frame);
  Lumo::Graphics graphics(&frame.image);
  for (auto _ : state) {
    emitter->Update();
    emitter->Advance(1.0f);
    frame.Clear();
    emitter->Draw(graphics);
  }
  state.counters["particles"] = static_cast<double>(emitter->ParticleCount());
}
BENCHMARK(SceneEmitterFrame)->Arg(kFewer)->Arg(kMore)->Unit(benchmark::kMillisecond);

// Simple systems of 500 particles each, spread over the frame, turning and fading.
void SimpleSystemsFrame(benchmark::State& state) {
  Frame frame;
  const int systems = static_cast<int>(state.range(0)) / Lumo::SimpleParticleSystem::kMostParticles;
  std::vector<std::unique_ptr<Lumo::SimpleParticleSystem>> all;
  crt::srand(1);
  for (int i = 0; i < systems; ++i) {
    auto system = std::make_unique<Lumo::SimpleParticleSystem>(frame.noApplication, "", 0.0f);
    system->image = &frame.spot;
    system->emission = 1000000;
    system->particleLifeMin = system->particleLifeMax = 1000.0f;
    system->speedMin = system->speedMax = 0.0f;
    system->spinStart = 0.0f;
    system->spinEnd = 2.0f;
    system->spinVariation = 1.0f;
    system->startColors = {{1.0f, 0.6f, 0.2f, 0.8f}};
    system->endColors = {{0.2f, 0.5f, 1.0f, 0.4f}};
    system->drawMode = 1;
    system->appearMode = Lumo::SimpleParticleSystem::kAppearRectangle;
    system->areaWidth = 1000.0f;
    system->areaHeight = 740.0f;
    system->FireAt(kWidth / 2.0f, kHeight / 2.0f);
    system->Advance(1.0f);
    all.push_back(std::move(system));
  }
  Lumo::Graphics graphics(&frame.image);
  int particles = 0;
  for (auto _ : state) {
    for (auto& system : all) system->Advance(1.0f);
    frame.Clear();
    for (auto& system : all) system->Draw(graphics);
  }
  for (auto& system : all) particles += system->ParticleCount();
  state.counters["particles"] = particles;
}
BENCHMARK(SimpleSystemsFrame)->Arg(kFewer)->Arg(kMore)->Unit(benchmark::kMillisecond);

// The peer: a plain update loop, then SDL2's software renderer.
struct PlainParticle {
  float x, y, vx, vy, angle, spin, size, red, green, blue, alpha;
};

void SdlSoftwarePeerFrame(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  std::vector<uint32_t> pixels = SpotPixels();
  SDL_Surface* spotSurface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kCell, kCell, 32, kCell * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* spot = renderer && spotSurface ? SDL_CreateTextureFromSurface(renderer, spotSurface) : nullptr;
  if (!spot) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(spot, SDL_BLENDMODE_ADD);
  std::vector<PlainParticle> particles(static_cast<std::size_t>(state.range(0)));
  crt::srand(1);
  const auto fraction = [] { return static_cast<float>(crt::rand()) / 32767.0f; };
  for (PlainParticle& p : particles) {
    p = {12.0f + fraction() * 1000.0f,
         14.0f + fraction() * 740.0f,
         0.0f,
         0.0f,
         fraction() * 6.28f,
         0.02f,
         0.5f + fraction(),
         1.0f,
         0.6f,
         0.2f,
         0.8f};
  }
  const SDL_Rect source{0, 0, kCell, kCell};
  for (auto _ : state) {
    for (PlainParticle& p : particles) {
      p.x += p.vx;
      p.y += p.vy;
      p.angle += p.spin;
      p.red = std::max(0.0f, p.red - 0.0001f);
      p.alpha = std::max(0.1f, p.alpha - 0.0001f);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const PlainParticle& p : particles) {
      SDL_SetTextureColorMod(spot, static_cast<Uint8>(p.red * 255), static_cast<Uint8>(p.green * 255),
                             static_cast<Uint8>(p.blue * 255));
      SDL_SetTextureAlphaMod(spot, static_cast<Uint8>(p.alpha * 255));
      const float side = kCell * p.size;
      const SDL_FRect target{p.x - side / 2, p.y - side / 2, side, side};
      SDL_RenderCopyExF(renderer, spot, &source, &target, p.angle * 57.29578, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
  }
  state.counters["particles"] = static_cast<double>(particles.size());
  SDL_DestroyTexture(spot);
  SDL_FreeSurface(spotSurface);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(SdlSoftwarePeerFrame)->Arg(kFewer)->Arg(kMore)->Unit(benchmark::kMillisecond);

// The particles one frame of 16.7 ms holds, on the line through the two timed counts; none
// when either count failed or did not run, or when the line does not leave a positive count
// in the frame (times that do not grow with the count, or a fixed cost beyond the frame).
std::optional<double> MostPerFrame(const LumoBench::RatioReporter& reporter, const std::string& name) {
  const auto fewer = reporter.Seconds(name + "/" + std::to_string(kFewer));
  const auto more = reporter.Seconds(name + "/" + std::to_string(kMore));
  if (!fewer || !more) return std::nullopt;
  const double perParticleMs = (*more - *fewer) * 1000 / (kMore - kFewer);
  const double fixedMs = *fewer * 1000 - perParticleMs * kFewer;
  if (perParticleMs <= 0.0 || fixedMs >= kFrameMs) return std::nullopt;
  return (kFrameMs - fixedMs) / perParticleMs;
}

void PrintCount(const char* label, const std::optional<double>& count) {
  if (count) {
    std::printf("  %-32s %8.0f\n", label, *count);
  } else {
    std::printf("  %-32s none: a count failed, or the times do not fit a line with room in the frame\n", label);
  }
}

}  // namespace

int main(int argc, char** argv) {
  LumoBench::Initialize(argc, argv);
  LumoBench::RatioReporter reporter(LumoBench::TimeBase::kCpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto scene = MostPerFrame(reporter, "SceneEmitterFrame");
  const auto simple = MostPerFrame(reporter, "SimpleSystemsFrame");
  const auto peer = MostPerFrame(reporter, "SdlSoftwarePeerFrame");
  reporter.PrintTimeBase();
  std::printf("most particles per 60 Hz frame (update, advance, draw 1024 x 768, software, one core):\n");
  PrintCount("scene emitter:", scene);
  PrintCount("simple systems (500 each):", simple);
  PrintCount("peer, SDL2's software renderer:", peer);
  std::printf("  (the peer runs a plain update loop of our own; Debian's particle systems live inside 3-D engines)\n");
  if (scene && simple && peer)
    std::printf("  scene / peer: %.2f; simple / peer: %.2f\n", *scene / *peer, *simple / *peer);
  return 0;
}
