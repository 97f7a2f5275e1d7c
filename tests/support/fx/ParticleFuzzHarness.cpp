/*
 * Plays arbitrary bytes through both particle systems and reports the peak particle counts. The
 * bytes go to a file first, because each system reads its description by path; the scene then runs
 * and is destroyed before the simple system starts. Both draw into one 160 x 120 memory image. The
 * picture writer prepares the images beforehand, in the same current folder.
 */
#include "ParticleFuzzHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/ImageLib.h"
#include "fx/ParticleSystem.h"
#include "fx/SimpleParticleSystem.h"

namespace fs = std::filesystem;

namespace Lumo::Testing {
namespace {

constexpr int kUpdates = 300;
constexpr int kDrawEvery = 100;
constexpr const char* kPath = "particles/fuzz.ini";

void SavePicture(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
  ImageLib::Image image(width, height);
  image.pixels = pixels;
  ImageLib::SaveAsPng(path, image);
}

}  // namespace

void WriteParticlePictures() {
  fs::create_directories("images");
  std::vector<uint32_t> spots(32 * 16, 0);
  std::vector<uint32_t> shape(32 * 32, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Adding 0.5 measures from pixel centres, and 16.0 lies between pixels 15 and 16, so the
      // ring is symmetric.
      const double distance = std::hypot(x + 0.5 - 16.0, y + 0.5 - 16.0);
      // Transparent pixels with a blue byte are picked again: the ring is all a birth may take.
      shape[y * 32 + x] = distance > 10.0 && distance < 14.0 ? 0xFFFFFFFF : 0x000000FF;
      if (y < 16) {
        const double spot = std::hypot(x % 16 + 0.5 - 8.0, y + 0.5 - 8.0);
        // The cast binds before the shift, so the alpha lands in the top byte. Pixel (7, 7) is
        // about 0.71 from its cell's centre and gets alpha 232; corner (0, 0) is about 10.6 away,
        // beyond the radius of 8, and clamps to 0.
        spots[y * 32 + x] = static_cast<uint32_t>(std::clamp(1.0 - spot / 8.0, 0.0, 1.0) * 255.0) << 24 | 0xFFFFFF;
      }
    }
  }
  SavePicture("images/spots.png", 32, 16, spots);
  SavePicture("images/shape.png", 32, 32, shape);
}

ParticlePlayReport PlayParticleDescription(const EffectHost& host, const std::string& bytes) {
  fs::create_directories("particles");
  {
    // The stream's own block closes and flushes the file before either system opens it.
    std::ofstream out(kPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ParticlePlayReport report;
  MemoryImage target;
  target.MakeBlank(160, 120);
  Graphics graphics(&target);

  {
    ParticleSystem scene(host);
    scene.LoadFromFile(kPath);
    scene.SetPosition(80.0f, 60.0f);
    for (int update = 1; update <= kUpdates; ++update) {
      scene.Update();
      scene.Advance(1.0f);
      for (const auto& emitter : scene.emitters) {
        // Keeps the largest single emitter's count, not the sum over the scene.
        report.mostSceneParticles = std::max(report.mostSceneParticles, emitter->ParticleCount());
      }
      if (update % kDrawEvery == 0) scene.Draw(graphics);
    }
  }
  {
    SimpleParticleSystem simple(host, kPath, 50.0f);
    simple.FireAt(80.0f, 60.0f);
    for (int tick = 1; tick <= kUpdates; ++tick) {
      simple.Advance(1.0f);
      // Fires again at tick 150, before the count is taken, from another position.
      if (tick == kUpdates / 2) simple.FireAt(100.0f, 40.0f);
      report.mostSimpleParticles = std::max(report.mostSimpleParticles, simple.ParticleCount());
      if (tick % kDrawEvery == 0) simple.Draw(graphics);
    }
  }
  return report;
}

}  // namespace Lumo::Testing
