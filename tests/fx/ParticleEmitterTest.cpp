/*
 * Runs one emitter at a time, without a scene or an application, through births, deaths, shapes,
 * directions, drift and the end of its life. The helper turns a few INI keys into a ready emitter
 * at (400, 300), and each test then calls Update by hand, so a count of updates stands for a time
 * at 0.01 s each. Particles are born in Update, which is why their fields are read only after at
 * least one call. Some tests then change the description or a particle directly to see what the
 * next call makes of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FakeEffectHost.h"
#include "fx/EffectHost.h"
#include "fx/ParticleEmitter.h"
#include "fx/ParticleSystemListener.h"
#include "lib/IniFile.h"

namespace {

using Lumo::ParticleEmitter;

const Lumo::EffectHost kNoApplication;

// An emitter read from the keys (one per line), living `life` seconds at (400, 300).
std::unique_ptr<ParticleEmitter> Emitter(const std::string& keys, float life = 2.0f) {
  const std::string text = "[Item01]\r\n" + keys;
  IniFile_t file;
  file.Parse(text.data(), text.size(), true);
  auto emitter = std::make_unique<ParticleEmitter>(kNoApplication);
  // The parsed file is a local, so the description has to hold all it needs from the section
  // before this function returns.
  emitter->ReadDescription(file.Section("Item01"));
  // No scene is there to hand these down. At 0.01 s an update, the default life of 2 s lasts about
  // 200 updates, far more than the tests below use.
  emitter->life = life;
  emitter->step = 0.01f;
  emitter->Reset(400.0f, 300.0f);
  return emitter;
}

// Ten particles share one fixed life, so they die together and the count shows deaths and births
// apart: 10 up to the fifth update, 0 after the sixth, 10 again after the seventh.
TEST(ParticleEmitterTest, KeepsItsNumberAliveAndRefillsAsParticlesDie) {
  // Lives of 0.045 s: alive through five updates of 0.01 s.
  auto emitter = Emitter("NUMBER=0,10\r\nEMISSION_RANGE=0,1\r\nLIFE=0,0.045\r\n");
  emitter->Update();
  EXPECT_EQ(emitter->ParticleCount(), 10u) << "the first update births the whole number";
  for (int update = 2; update <= 5; ++update) emitter->Update();
  EXPECT_EQ(emitter->ParticleCount(), 10u);
  emitter->Update();
  EXPECT_EQ(emitter->ParticleCount(), 0u) << "the lives end in the update after their fifth";
  emitter->Update();
  EXPECT_EQ(emitter->ParticleCount(), 10u) << "and the next update replaces them";
}

TEST(ParticleEmitterTest, ANumberThatDropsTrimsTheOldestAndBirthsNone) {
  auto emitter = Emitter("NUMBER=0,20\r\nEMISSION_RANGE=0,1\r\nLIFE=0,5\r\n");
  emitter->Update();
  ASSERT_EQ(emitter->ParticleCount(), 20u);
  // Each x becomes a tag that tells which particles survive the trim. The exact comparison below
  // needs the next update to leave x alone, and the description asks for no velocity.
  for (std::size_t i = 0; i < 20; ++i) emitter->particles[i].x = static_cast<float>(i);
  emitter->description.number.AddKey(0.0f, 5.0f, true);
  emitter->Update();
  ASSERT_EQ(emitter->ParticleCount(), 5u);
  // The 15 surplus particles go from the front of the list, so the survivors close up: particle 0
  // now carries tag 15 and particle 4 carries tag 19.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(emitter->particles[i].x, static_cast<float>(15 + i));
}

TEST(ParticleEmitterTest, OutlineShapesWalkTheirSidesInTurn) {
  auto rectangle = Emitter("Shape=2\r\nWIDTH=0,100\r\nHEIGHT=0,60\r\nNUMBER=0,5\r\nEMISSION_RANGE=0,1\r\nLIFE=0,1\r\n");
  rectangle->Update();
  ASSERT_EQ(rectangle->ParticleCount(), 5u);
  const auto& born = rectangle->particles;
  // The box of 100 x 60 around (400, 300) spans x 350 to 450 and y 270 to 330. Only the coordinate
  // that a side fixes is checked for each birth.
  EXPECT_EQ(born[0].y, 270.0f) << "top";
  EXPECT_EQ(born[1].x, 450.0f) << "right";
  EXPECT_EQ(born[2].y, 330.0f) << "bottom";
  EXPECT_EQ(born[3].x, 350.0f) << "left";
  EXPECT_EQ(born[4].y, 270.0f) << "top again";

  auto ellipse = Emitter("Shape=3\r\nWIDTH=0,100\r\nHEIGHT=0,60\r\nNUMBER=0,4\r\nEMISSION_RANGE=0,1\r\nLIFE=0,1\r\n");
  ellipse->Update();
  ASSERT_EQ(ellipse->ParticleCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& particle = ellipse->particles[i];
    // Lower half first (y grows downward), then upper, on the ellipse's outline.
    if (i % 2 == 0) {
      EXPECT_GE(particle.y, 300.0f) << i;
    } else {
      EXPECT_LE(particle.y, 300.0f) << i;
    }
    // Dividing by the half axes, 50 and 30, turns the ellipse into a unit circle, so the squares
    // of a point on the outline add up to about 1.
    const float gx = (particle.x - 400.0f) / 50.0f;
    const float gy = (particle.y - 300.0f) / 30.0f;
    EXPECT_NEAR(gx * gx + gy * gy, 1.0f, 0.1f) << i;
  }
  ellipse->Reset(400.0f, 300.0f);
  EXPECT_EQ(ellipse->side, 0) << "a reset starts with the lower half again";
}

TEST(ParticleEmitterTest, DeltaAngleFansBirthsOutFromTheRight) {
  auto emitter =
      Emitter("UseDeltaAngle=1\r\nSTART_DIRECTION=0,6.28\r\nNUMBER=0,8\r\nEMISSION_RANGE=0,1\r\nLIFE=0,1\r\n");
  emitter->Update();
  ASSERT_EQ(emitter->ParticleCount(), 8u);
  // The whole circle is shared among the births: 6.28 / 8 = 0.785. Particle 0 points right, and
  // particle 2, at 1.57, points almost straight down because y grows downward.
  EXPECT_FLOAT_EQ(emitter->deltaAngle, 0.785f);
  for (std::size_t i = 0; i < 8; ++i) {
    const float angle = 0.785f * static_cast<float>(i);
    EXPECT_NEAR(emitter->particles[i].directionX, std::cos(angle), 1e-5f) << i;
    EXPECT_NEAR(emitter->particles[i].directionY, std::sin(angle), 1e-5f) << i;
  }
}

TEST(ParticleEmitterTest, AnyMotionRandGivesTheSameDiagonalDrift) {
  std::vector<float> drifts;
  for (const char* motion : {"0,0.001", "0,100", "0,-3"}) {
    auto emitter =
        Emitter(std::string("MOTION_RAND=") + motion + "\r\nNUMBER=0,1\r\nEMISSION_RANGE=0,1\r\nLIFE=0,1\r\n");
    emitter->Update();
    // Read after the update that bears the particle, so the difference holds nothing but the move
    // made by Advance.
    const float before = emitter->particles[0].x;
    emitter->Advance(0.5f);
    drifts.push_back(emitter->particles[0].x - before);
  }
  EXPECT_NEAR(drifts[0], 0.70710677f, 1e-4f) << "one diagonal step, whatever the fraction";
  EXPECT_EQ(drifts[1], drifts[0]);
  EXPECT_EQ(drifts[2], drifts[0]);
}

class ProgressLog : public Lumo::ParticleSystemListener {
 public:
  void OnEmitterProgress(int index, float progress) override { reports.push_back({index, progress}); }
  std::vector<std::pair<int, float>> reports;
};

TEST(ParticleEmitterTest, NoLifeToRunFinishesAtTheFirstUpdate) {
  // A NaN is neither below nor above any number, so it needs a case of its own beside zero and a
  // negative life. NeverEnding=1 is set to show that it does not keep such an emitter running.
  for (const float life : {0.0f, -1.0f, NAN}) {
    auto emitter = Emitter("NUMBER=0,10\r\nEMISSION_RANGE=0,1\r\nLIFE=0,1\r\nNeverEnding=1\r\n", life);
    ProgressLog log;
    emitter->listener = &log;
    emitter->Update();
    EXPECT_TRUE(emitter->IsFinished()) << life;
    EXPECT_EQ(emitter->ParticleCount(), 0u) << life;
    ASSERT_EQ(log.reports.size(), 1u) << life;
    EXPECT_EQ(log.reports[0].second, 1.0f) << life;
  }
}

TEST(ParticleEmitterTest, AHugeNumberIsCappedAtTenThousandLiveParticles) {
  auto emitter = Emitter("NUMBER=0,1000000000\r\nEMISSION_RANGE=0,1\r\nLIFE=0,1\r\n");
  emitter->Update();
  // The count is exactly the cap after a single update: births stop at the limit, and the request
  // is not turned down as a whole.
  EXPECT_EQ(emitter->ParticleCount(), static_cast<std::size_t>(ParticleEmitter::kMaxParticles));
}

TEST(ParticleEmitterTest, AShapeImageIsStretchedOverTheBoxAndNeverSampledForEver) {
  // Three pixels in a row: transparent with blue (never taken), opaque, transparent with blue.
  auto oneTaken = Lumo::Testing::MakePicture(3, 1, {0x000000FF, 0xFF000000, 0x000000FF});
  auto noneTaken = Lumo::Testing::MakePicture(2, 1, {0x000000FF, 0x00FFFFFF});
  auto emitter = Emitter("Shape=1\r\nWIDTH=0,90\r\nHEIGHT=0,10\r\nNUMBER=0,3\r\nEMISSION_RANGE=0,1\r\nLIFE=0,1\r\n");
  // The description takes a bare pointer; the picture is declared before the emitter and therefore
  // outlives it.
  emitter->description.shapeImage = oneTaken.get();
  emitter->Update();
  for (const auto& particle : emitter->particles) {
    // Column 1 of 3 over 90 pixels: 1 / 3 x 90 = 30, from the box's left edge at 355.
    EXPECT_EQ(particle.x, 385.0f);
    // Row 0 of 1 adds nothing to the top edge of the box, 300 - 5 = 295.
    EXPECT_EQ(particle.y, 295.0f);
  }
  auto stuck = Emitter("Shape=1\r\nWIDTH=0,90\r\nHEIGHT=0,10\r\nNUMBER=0,2\r\nEMISSION_RANGE=0,1\r\nLIFE=0,1\r\n");
  stuck->description.shapeImage = noneTaken.get();
  stuck->Update();
  ASSERT_EQ(stuck->ParticleCount(), 2u);
  for (const auto& particle : stuck->particles) {
    EXPECT_EQ(particle.x, 400.0f) << "no pixel is ever taken: the birth lands on the emitter";
    EXPECT_EQ(particle.y, 300.0f);
  }
  auto without = Emitter("Shape=1\r\nNUMBER=0,1\r\nEMISSION_RANGE=0,1\r\nLIFE=0,1\r\n");
  without->Update();
  EXPECT_EQ(without->particles[0].x, 0.0f) << "no shape image: (0, 0)";
}

}  // namespace
