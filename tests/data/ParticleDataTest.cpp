#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "FxTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/ParticleSystem.h"
#include "fx/ParticleSystemListener.h"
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
    Lumo::ParticleSystem scene(effects_);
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

// Every progress report of a scene, in order.
class ProgressLog : public Lumo::ParticleSystemListener {
 public:
  void OnEmitterProgress(int index, float progress) override { reports.emplace_back(index, progress); }
  std::vector<std::pair<int, float>> reports;
};

// The level-complete dialog sizes the burst's first emitter to a label through its "WIDTH" and
// "HEIGHT" curves, shows the label on a report above 0.95 and starts the next burst on a report
// of exactly 1.0: so the burst must pass 0.95 and then report 1.0 once, as its last word (a
// second 1.0, say when the emitter's age lands exactly on its time, would skip a label).
TEST_F(ShippedParticlesTest, TheLevelCompleteBurstFitsALabelAndReportsItsEndOnce) {
  IniFile_t file;
  file.Load("particles/levelcomplete.ini", true);
  std::string width;
  std::string height;
  file.Section("Item01").GetString("WIDTH", "", width);
  file.Section("Item01").GetString("HEIGHT", "", height);
  EXPECT_NE(width, "") << "the first emitter's \"WIDTH\" curve";
  EXPECT_NE(height, "") << "the first emitter's \"HEIGHT\" curve";

  // Two labels of the dialog: a caption's size and a value's.
  for (const auto& [labelWidth, labelHeight] : {std::pair{200.0f, 30.0f}, std::pair{160.0f, 30.0f}}) {
    Lumo::ParticleSystem burst(effects_);
    burst.LoadFromFile("particles/levelcomplete.ini");
    ASSERT_FALSE(burst.emitters.empty());
    Lumo::EmitterDescription& first = burst.emitters.front()->description;
    first.width.AddKey(0.0f, labelWidth, true);
    first.width.BuildIntervals();
    first.height.AddKey(0.0f, labelHeight, true);
    first.height.BuildIntervals();
    burst.SetPosition(512.0f, 384.0f);
    ProgressLog log;
    burst.SetListener(&log);
    for (int update = 0; update < 1000 && !burst.IsDead(); ++update) {
      burst.Update();
      burst.Advance(1.0f);
    }
    ASSERT_TRUE(burst.IsDead());
    ASSERT_FALSE(log.reports.empty());
    const auto ends = std::count_if(log.reports.begin(), log.reports.end(),
                                    [](const std::pair<int, float>& report) { return report.second == 1.0f; });
    EXPECT_EQ(ends, 1) << "reports of exactly 1.0";
    EXPECT_EQ(log.reports.back().second, 1.0f) << "the last report";
    const auto shown = std::find_if(log.reports.begin(), log.reports.end(),
                                    [](const std::pair<int, float>& report) { return report.second > 0.95f; });
    ASSERT_NE(shown, log.reports.end());
    EXPECT_LT(shown - log.reports.begin(), static_cast<std::ptrdiff_t>(log.reports.size()) - 1)
        << "the label is shown before the burst ends";
    // Four labels one after the other: the whole reveal stays short.
    EXPECT_LE(log.reports.size(), 150u) << "updates of one burst";
  }
}

TEST_F(ShippedParticlesTest, SimpleDescriptionsHaveColoursAndRectanglesInsideTheirPicture) {
  for (const std::string& name : ParticleFiles(true)) {
    Lumo::SimpleParticleSystem system(effects_, name, 50.0f);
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
