// Textured, vertex-coloured triangles into a 1024 x 768 32-bit image: our rasterizer against
// SDL2's software renderer drawing the same triangles with SDL_RenderGeometry onto an
// SDL_Surface. Prints triangles per second for both and our time divided by SDL's.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/raster/SoftRaster.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kTextureSize = 64;
constexpr int kTriangles = 2000;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

// One scene both renderers draw: a texture and a list of triangles.
struct Scene {
  std::vector<uint32_t> texels;
  bool translucent;
  std::vector<Lumo::StripVertex> vertices;  // three per triangle, SDL's way: pixels sampled at their centres
  std::vector<Lumo::StripVertex> ours;      // the same, half a pixel up and left, as the image blits place them
};

// The seed is fixed and no random draw depends on `translucent`, so each call returns the same
// triangles. The opaque and translucent scenes differ only in the alpha of their texels.
Scene MakeScene(bool translucent) {
  Scene scene;
  scene.translucent = translucent;
  for (int y = 0; y < kTextureSize; ++y) {
    for (int x = 0; x < kTextureSize; ++x) {
      // Translucent alpha runs from 64 at texel (0, 0) to 64 + 63 + 63 = 190 at the far corner, so
      // no texel is fully clear or fully solid.
      const uint32_t alpha = translucent ? 64 + x + y : 255;
      // With a 64-texel side, x * 4, y * 4 and (x + y) * 2 each peak at 252, so no channel spills
      // into its neighbour.
      scene.texels.push_back(alpha << 24 | static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 4) << 8 |
                             static_cast<uint32_t>((x + y) * 2));
    }
  }
  std::mt19937 random(5);
  // Corners lie up to 40 pixels from a centre inside the image, so some triangles cross its edges
  // and both renderers have to clip.
  std::uniform_real_distribution<float> centreX(0, kWidth), centreY(0, kHeight), offset(-40, 40), unit(0, 1);
  std::uniform_int_distribution<uint32_t> channel(96, 255);
  for (int triangle = 0; triangle < kTriangles; ++triangle) {
    const float cx = centreX(random), cy = centreY(random);
    for (int corner = 0; corner < 3; ++corner) {
      const uint32_t colour = 0xFF000000 | channel(random) << 16 | channel(random) << 8 | channel(random);
      // Braces evaluate their elements from left to right, which fixes the order of the random
      // draws as x, y, u, v.
      scene.vertices.push_back({cx + offset(random), cy + offset(random), unit(random), unit(random), colour});
      Lumo::StripVertex shifted = scene.vertices.back();
      // A corner at x = 10.5 for SDL becomes 10.0 here; texture coordinates and colour stay the
      // same.
      shifted.x -= 0.5f;
      shifted.y -= 0.5f;
      scene.ours.push_back(shifted);
    }
  }
  return scene;
}

void DrawWithLumo(const Scene& scene, std::vector<uint32_t>& image) {
  const Lumo::RasterTextureSource texture{scene.texels.data(), kTextureSize, kTextureSize, false, scene.translucent};
  // A strip of three vertices is one triangle, so this makes one call per triangle, while
  // SdlTarget::Draw hands over the whole list at once. The vertex count must be a multiple of
  // three, or the last call would read past the end.
  for (size_t first = 0; first < scene.ours.size(); first += 3) {
    Lumo::SoftRasterDrawStrip(&scene.ours[first], 3, &texture, {255, 255, 255, 255}, 0, {0, 0, kWidth, kHeight},
                              image.data(), kWidth * 4, Lumo::kRasterFormatArgb8888, false, true);
  }
}

// SDL's software renderer over a surface, with the scene's texture and vertices.
class SdlTarget {
 public:
  // The members are built in the order of their declaration, each from the one before. A failed
  // surface or renderer makes the texture null too, so the single check below covers all three
  // steps.
  explicit SdlTarget(const Scene& scene)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
        texture_(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTextureSize,
                                   kTextureSize)) {
    if (!texture_) {
      std::fprintf(stderr, "SDL software renderer: %s\n", SDL_GetError());
      std::exit(1);
    }
    // The pitch is in bytes: 64 texels of 4 bytes make 256 per row.
    SDL_UpdateTexture(texture_.get(), nullptr, scene.texels.data(), kTextureSize * 4);
    SDL_SetTextureBlendMode(texture_.get(), scene.translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    for (const Lumo::StripVertex& vertex : scene.vertices) {
      // The casts keep the low 8 bits after each shift and reorder packed ARGB into SDL's r, g, b,
      // a: 0xFF804020 gives 0x80, 0x40, 0x20, 0xFF.
      const SDL_Color colour{static_cast<Uint8>(vertex.colour >> 16), static_cast<Uint8>(vertex.colour >> 8),
                             static_cast<Uint8>(vertex.colour), static_cast<Uint8>(vertex.colour >> 24)};
      vertices_.push_back({{vertex.x, vertex.y}, colour, {vertex.u, vertex.v}});
    }
  }

  void Draw() {
    // Without an index list, SDL takes each three consecutive vertices as one triangle.
    SDL_RenderGeometry(renderer_.get(), texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                       0);
    // SDL queues render commands. Without the flush the benchmark would time mostly the queuing,
    // and PrintCoverage could read pixels not yet drawn.
    SDL_RenderFlush(renderer_.get());
  }
  const uint32_t* Pixels() const { return static_cast<const uint32_t*>(surface_->pixels); }
  // SDL gives the pitch in bytes and may pad rows, so steps from row to row must use this and not
  // kWidth.
  int PitchInPixels() const { return surface_->pitch / 4; }

 private:
  // Destruction runs in reverse order: texture, renderer, surface. Keep this order, because
  // destroying a renderer also frees its textures, and the renderer draws into the surface.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  std::vector<SDL_Vertex> vertices_;
};

void BenchLumo(benchmark::State& state, bool translucent) {
  const Scene scene = MakeScene(translucent);
  // The scene and image are made before the loop and so are not timed. The image is not cleared
  // between iterations, so translucent triangles blend over the result of the previous pass.
  std::vector<uint32_t> image(static_cast<size_t>(kWidth) * kHeight, 0xFF000000);
  for (auto _ : state) {
    DrawWithLumo(scene, image);
    benchmark::DoNotOptimize(image.data());
  }
  // Each iteration draws the full list, so the library's items per second are triangles per
  // second.
  state.SetItemsProcessed(state.iterations() * kTriangles);
}

void BenchSdl(benchmark::State& state, bool translucent) {
  const Scene scene = MakeScene(translucent);
  SdlTarget target(scene);
  for (auto _ : state) target.Draw();
  state.SetItemsProcessed(state.iterations() * kTriangles);
}

// Both renderers cover the same pixels of a scene, so the figures compare equal work. Each
// starts from transparent black; every covered pixel ends with a nonzero alpha.
void PrintCoverage(bool translucent) {
  const Scene scene = MakeScene(translucent);
  // Zero rather than the opaque black of BenchLumo: with alpha already set, every pixel would
  // count as covered.
  std::vector<uint32_t> ours(static_cast<size_t>(kWidth) * kHeight, 0);
  DrawWithLumo(scene, ours);
  SdlTarget sdl(scene);
  sdl.Draw();
  long oursCovered = 0, sdlCovered = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      oursCovered += (ours[static_cast<size_t>(y) * kWidth + x] >> 24) != 0;
      sdlCovered += (sdl.Pixels()[y * sdl.PitchInPixels() + x] >> 24) != 0;
    }
  }
  std::printf("%s scene: %d triangles cover %ld pixels with ours, %ld with SDL's\n",
              translucent ? "translucent" : "opaque", kTriangles, oursCovered, sdlCovered);
}

// Keeps each benchmark's time per iteration to print the ratios at the end.

}  // namespace

int main(int argc, char** argv) {
  const char* const kScenes[] = {"opaque", "translucent"};
  for (const char* name : kScenes) {
    const bool translucent = std::string(name) == "translucent";
    // The name built here must match the one passed to PrintRatio below, prefix included.
    benchmark::RegisterBenchmark((std::string("Lumo/") + name).c_str(), BenchLumo, translucent)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("SdlSoftware/") + name).c_str(), BenchSdl, translucent)
        ->Unit(benchmark::kMillisecond);
  }
  LumoBench::Initialize(argc, argv);
  LumoBench::RatioReporter reporter(LumoBench::TimeBase::kCpu, benchmark::ConsoleReporter::OO_Tabular);
  // The ratios come from the runs this reporter receives, so they can be printed only after this
  // call.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTimeBase();
  std::printf("our time / SDL software renderer's time:\n");
  for (const char* name : kScenes) {
    reporter.PrintRatio(name, std::string("Lumo/") + name, std::string("SdlSoftware/") + name);
  }
  // Coverage is counted after the timed runs, on fresh scenes and images, so it adds nothing to
  // the figures.
  PrintCoverage(false);
  PrintCoverage(true);
  benchmark::Shutdown();
  return 0;
}
