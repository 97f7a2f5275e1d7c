#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "FxTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/ParticleSystem.h"
#include "fx/SimpleParticleSystem.h"
#include "lib/IniFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGameFolder = ZENTARIA_GAMEDATA;

// The particle descriptions shipped, as game-folder paths; a simple description is the one
// section "Default", a scene anything else.
std::vector<std::string> ParticleFiles(bool simple) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(kGameFolder / "particles")) {
    if (entry.path().extension() != ".ini") continue;
    const std::string name = "particles/" + entry.path().filename().string();
    IniFile_t file;
    file.Load((kGameFolder / name).string(), true);
    const bool isSimple = file.SectionCount() == 1 && file.SectionsBegin()->first == "Default";
    if (isSimple == simple) files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The longest life a particle of the emitter may be given: the largest "LIFE" key plus half
// the largest "LIFE_VAR" key.
float LongestParticleLife(const Lumo::ParticleEmitter& emitter) {
  const auto largest = [](const Lumo::KeyCurve& curve) {
    float most = 0.0f;
    for (const auto& key : curve.keys) most = std::max(most, key.v);
    return most;
  };
  return largest(emitter.description.life) + largest(emitter.description.lifeVar) / 2.0f;
}

// Counts the pixels that differ from the background.
int PaintedPixels(const Lumo::MemoryImage& target, uint32_t background) {
  const uint32_t* pixels = const_cast<Lumo::MemoryImage&>(target).AccessPixels();
  return static_cast<int>(std::count_if(pixels, pixels + target.PixelWidth() * target.PixelHeight(),
                                        [background](uint32_t pixel) { return pixel != background; }));
}

class ShippedParticlesTest : public Lumo::Testing::FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    fs::current_path(kGameFolder);
  }
};

TEST_F(ShippedParticlesTest, EveryScenePlaysOutWithinItsTimeAndTheLivesOfItsParticlesAndDraws) {
  const std::vector<std::string> scenes = ParticleFiles(false);
  EXPECT_GE(scenes.size(), 9u);
  constexpr uint32_t kBackground = 0xFF000000;
  for (const std::string& name : scenes) {
    Lumo::ParticleSystem scene;
    scene.LoadFromFile(name);
    ASSERT_FALSE(scene.emitters.empty()) << name;
    float longestLife = 0.0f;
    for (std::size_t i = 0; i < scene.emitters.size(); ++i) {
      const Lumo::ParticleEmitter& emitter = *scene.emitters[i];
      EXPECT_NE(emitter.description.image, nullptr) << name << " emitter " << i << " has no picture";
      EXPECT_FALSE(emitter.description.neverEnding) << name << ": an effect list would wait for it for ever";
      longestLife = std::max(longestLife, LongestParticleLife(emitter));
    }
    if (name == "particles/levelcomplete.ini") {
      EXPECT_EQ(scene.emitters.size(), 1u) << "the level-complete screen sizes its first emitter to the label";
    }
    scene.SetPosition(512.0f, 384.0f);
    Lumo::MemoryImage target;
    target.MakeBlank(1024, 768);
    std::fill(target.AccessPixels(), target.AccessPixels() + 1024 * 768, kBackground);
    target.MarkPixelsChanged();
    Lumo::Graphics graphics(&target);
    // Updates in the scene's time and the longest life, one of slack for each, and the one
    // that finds every emitter finished.
    const int allowed = static_cast<int>(std::ceil((scene.time + longestLife) * 100.0f)) + 3;
    int updates = 0;
    int painted = 0;
    while (!scene.IsDead() && updates <= allowed) {
      scene.Update();
      scene.Advance(1.0f);
      ++updates;
      if (updates == 10) {
        scene.Draw(graphics);
        painted = PaintedPixels(target, kBackground);
      }
    }
    EXPECT_TRUE(scene.IsDead()) << name << " still runs after " << updates << " updates";
    EXPECT_GT(painted, 100) << name << " draws nothing to speak of";
  }
}

TEST_F(ShippedParticlesTest, SimpleDescriptionsHaveColoursAndRectanglesInsideTheirPicture) {
  for (const std::string& name : ParticleFiles(true)) {
    Lumo::SimpleParticleSystem system(name, 50.0f);
    EXPECT_FALSE(system.startColors.empty()) << name;
    EXPECT_FALSE(system.endColors.empty()) << name;
    ASSERT_NE(system.image, nullptr) << name << ": \"images/" << system.imageFile << "\" does not load";
    for (const Lumo::IntRect& rect : system.sourceRects) {
      EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                  rect.x + rect.width <= system.image->PixelWidth() &&
                  rect.y + rect.height <= system.image->PixelHeight())
          << name << ": rectangle " << rect.x << "," << rect.y << "," << rect.width << "," << rect.height;
    }
  }
}

}  // namespace
