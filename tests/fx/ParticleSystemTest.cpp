/*
 * Loads scenes from INI files that the tests write themselves and checks what the sections become
 * and how the emitters then run. A test writes its text, loads it, in some cases sets a listener
 * and a position, and then steps the scene with Update and Advance. The loaded emitters and lines
 * are read directly, so the order in which loading leaves them matters to nearly all the
 * expectations. Loading also acts outside the scene, because it reseeds the global random
 * generator.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FxTestSupport.h"
#include "fx/ParticleSystem.h"
#include "fx/ParticleSystemListener.h"
#include "fx/PolyEmitterLine.h"
#include "lib/CRandom.h"

namespace {

using Lumo::ParticleSystem;

class ProgressLog : public Lumo::ParticleSystemListener {
 public:
  void OnEmitterProgress(int index, float progress) override { reports.push_back({index, progress}); }
  int CountOf(int index, float progress) const {
    int count = 0;
    // The progress is compared exactly, which works for 1.0, the value reported at the end; a
    // fraction built up from steps might not match its literal.
    for (const auto& [i, p] : reports) count += i == index && p == progress ? 1 : 0;
    return count;
  }
  std::vector<std::pair<int, float>> reports;
};

class ParticleSystemTest : public Lumo::Testing::FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    // The 16 x 16 size returns below as the texture rectangle of an emitter that names none.
    WriteQuarters("images/spark.png", 16, 16);
  }
};

TEST_F(ParticleSystemTest, EmittersComeInSectionNameOrderAndReportTheirIndexes) {
  WriteText("particles/order.ini",
            "[Main]\nTime=0.1\n[Item2]\nAngle=2\n[Item1]\nAngle=1\n[Item10]\nAngle=10\n[Other]\nAngle=99\n");
  ParticleSystem scene(effects_);
  scene.LoadFromFile("particles/order.ini");
  // Names are compared as text, so "Item10" comes before "Item2", and the order in the file plays
  // no part. "Other" makes no emitter.
  ASSERT_EQ(scene.emitters.size(), 3u);
  EXPECT_EQ(scene.emitters[0]->description.angle, 1.0f);
  EXPECT_EQ(scene.emitters[1]->description.angle, 10.0f);
  EXPECT_EQ(scene.emitters[2]->description.angle, 2.0f);
  ProgressLog log;
  scene.SetListener(&log);
  scene.SetPosition(10.0f, 20.0f);
  scene.Update();
  // One update brings one report from each emitter, and the index in it is the emitter's place in
  // that sorted list.
  ASSERT_EQ(log.reports.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(log.reports[i].first, i);
}

TEST_F(ParticleSystemTest, SectionsAreEmittersAndLinesByTheirNames) {
  WriteText("particles/lines.ini",
            "[Main]\nX=5\nY=6\nTime=0.5\n"
            "[ALine]\nType=0\nPoints=1;0;0,0,100,0,200,0\n"
            "[BLine]\nType=5\nPoints=1;0;0,0\n"
            "[CLine]\nType=3\nPoints=1;1;100,100,300,100,300,300,100,300\n"
            "[DItem]\nLineIndex=1\nTrMoveItems=1\n"
            "[ELineItem]\nType=2\nPoints=1,400,300,200,150\nLineIndex=7\n");
  ParticleSystem scene(effects_);
  scene.LoadFromFile("particles/lines.ini");
  ASSERT_EQ(scene.emitters.size(), 2u) << "\"DItem\" and \"ELineItem\"";
  ASSERT_EQ(scene.LineCount(), 3u) << "\"BLine\" of type 5 makes none; \"ELineItem\" is a line too";
  EXPECT_EQ(scene.Line(0)->GetType(), 0);
  EXPECT_EQ(scene.Line(1)->GetType(), 3);
  EXPECT_EQ(scene.Line(2)->GetType(), 2);
  // "BLine" made no line and takes up no index, so index 1 belongs to "CLine", the line of type 3.
  // Anyone who counts sections instead would bind the wrong line.
  EXPECT_EQ(scene.emitters[0]->line, scene.Line(1)) << "LineIndex 1 reaches the third line section";
  EXPECT_TRUE(scene.emitters[0]->moveParticles);
  EXPECT_EQ(scene.emitters[1]->line, nullptr) << "a LineIndex out of range binds nothing";
  // The position and the time come from [Main]; the emitter's own section names neither.
  EXPECT_EQ(scene.emitters[1]->x, 5.0f);
  EXPECT_EQ(scene.emitters[1]->life, 0.5f);
}

TEST_F(ParticleSystemTest, AnEmitterTravelsItsLineAndEvaluatesItOncePerProgress) {
  WriteText("particles/travel.ini",
            "[Main]\nTime=1\n[Line]\nType=3\nPoints=1;1;100,100,300,100,300,300,100,300\n"
            "[Item]\nLineIndex=0\nTRAJECTORY_SPEED=0,1.0025\n");
  ParticleSystem scene(effects_);
  scene.LoadFromFile("particles/travel.ini");
  scene.SetPosition(0.0f, 0.0f);
  // Twenty updates of 0.01 s in a life of 1 s bring the progress to 0.2. The closed square has
  // four sides of 200, hence the length of 800.
  for (int update = 0; update < 20; ++update) scene.Update();
  scene.Advance(1.0f);
  // Progress 0.2 at 1.0025 laps of a line 800 long: 160.4 along its first side.
  EXPECT_EQ(scene.emitters[0]->x, 260.0f);
  // The corner at (100, 100) plus 160.4 along the top gives 260.4, and the position comes out as
  // the whole number 260.
  EXPECT_EQ(scene.emitters[0]->y, 100.0f);
  // The same progress again: the line is not asked again.
  scene.Line(0)->x = 17;
  scene.Advance(1.0f);
  // A fresh evaluation would have brought back 260. Reading 17 shows that the emitter takes its
  // position from whatever the line last held.
  EXPECT_EQ(scene.emitters[0]->x, 17.0f);
}

TEST_F(ParticleSystemTest, TwoEmittersNamingOneImageShareOneCopy) {
  effects_.AddTableImage("IMAGE_TABLE", Lumo::Testing::MakeSpots(8, 8, 1));
  WriteText(
      "particles/shared.ini",
      "[Main]\nTime=0.1\n[Item1]\nImage=images/spark.png\n[Item2]\nImage=images/spark.png\n"
      "[Item3]\nImage=IMAGE_TABLE\nShapeName=images/spark.png\n[Item4]\nTextRect=4,4,8,8\nImage=images/spark.png\n");
  ParticleSystem scene(effects_);
  scene.LoadFromFile("particles/shared.ini");
  ASSERT_EQ(scene.emitters.size(), 4u);
  EXPECT_NE(scene.emitters[0]->description.image, nullptr);
  EXPECT_EQ(scene.emitters[0]->description.image, scene.emitters[1]->description.image);
  // The host's table keeps this picture, and the scene only points to it, so it must not be
  // counted among the scene's own or freed with them.
  EXPECT_EQ(scene.emitters[2]->description.image, effects_.ImageFromId(0)) << "a table image";
  EXPECT_NE(scene.emitters[2]->description.shapeImage, nullptr);
  EXPECT_EQ(scene.OwnedImageCount(), 2u) << "the file once as an image, once as a shape; the table's not at all";
  EXPECT_EQ(scene.emitters[0]->description.textureRect, (Lumo::IntRect{0, 0, 16, 16})) << "the whole image";
  // The rectangle belongs to the emitter, not to the shared picture, so this one keeps its own
  // part of the same file.
  EXPECT_EQ(scene.emitters[3]->description.textureRect, (Lumo::IntRect{4, 4, 8, 8}));
}

TEST_F(ParticleSystemTest, ALoadRestartsTheGameLogicsRandomSequence) {
  WriteText("particles/seed.ini", "[Main]\nTime=1\n[Item1]\n[Item2]\n");
  // The library's generator worked by hand: seed 548485, 1,023 draws discarded.
  uint32_t seed = 548485;
  int expected = 0;
  // The loop makes 1,024 draws: 1,023 that the load throws away and the one that the next caller
  // gets. The 32-bit state wraps around by design, and each draw is 15 bits of it.
  for (int draw = 0; draw < 1024; ++draw) {
    seed = seed * 214013u + 2531011u;
    expected = static_cast<int>((seed >> 16) & 0x7FFF);
  }
  // Puts the generator in a different state first, so a match below can only come from the load.
  crt::srand(7);
  ParticleSystem scene(effects_);
  scene.LoadFromFile("particles/seed.ini");
  EXPECT_EQ(crt::rand(), expected);
}

TEST_F(ParticleSystemTest, FiniteEmittersReportOneOnceAndTheSceneDiesWhenAllHaveFinished) {
  WriteText("particles/finish.ini",
            "[Main]\nTime=0.05\n[Item1]\nNUMBER=0,3\nEMISSION_RANGE=0,1\nLIFE=0,0.02\n"
            "[Item2]\nNUMBER=0,3\nEMISSION_RANGE=0,1\nLIFE=0,0.02\nNeverEnding=1\n[Item3]\n");
  ParticleSystem scene(effects_);
  scene.LoadFromFile("particles/finish.ini");
  ProgressLog log;
  scene.SetListener(&log);
  scene.SetPosition(0.0f, 0.0f);
  // The scene's time of 0.05 s is over after about five updates. The many that follow would expose
  // a final report sent more than once.
  for (int update = 0; update < 200; ++update) scene.Update();
  EXPECT_EQ(log.CountOf(0, 1.0f), 1);
  EXPECT_EQ(log.CountOf(1, 1.0f), 0) << "a never-ending emitter never finishes";
  EXPECT_EQ(log.CountOf(2, 1.0f), 1);
  EXPECT_FALSE(scene.IsDead());
  // Removes "Item3" and then "Item2", leaving only the finished "Item1". Death is decided in
  // Update, so the scene needs one more call to notice.
  scene.emitters.pop_back();
  scene.emitters.erase(scene.emitters.begin() + 1);
  scene.Update();
  EXPECT_TRUE(scene.IsDead());

  ParticleSystem empty(effects_);
  // A file that does not exist leaves a scene without emitters instead of stopping the load.
  empty.LoadFromFile("particles/missing.ini");
  empty.Update();
  EXPECT_TRUE(empty.IsDead()) << "a scene without emitters dies at its first update";
}

TEST_F(ParticleSystemTest, ATimeOfZeroFinishesEveryEmitterAtOnce) {
  WriteText("particles/zero.ini", "[Main]\nTime=0\n[Item1]\nNUMBER=0,5\nEMISSION_RANGE=0,1\nLIFE=0,1\n");
  ParticleSystem scene(effects_);
  scene.LoadFromFile("particles/zero.ini");
  scene.SetPosition(0.0f, 0.0f);
  scene.Update();
  scene.Advance(1.0f);
  EXPECT_TRUE(scene.IsDead());
  // With no time to run, the emitter ends before its first birth, so none of the five particles
  // ever appears.
  EXPECT_EQ(scene.emitters[0]->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, SetPositionRestartsEveryEmitterThere) {
  WriteText("particles/move.ini", "[Main]\nX=50\nY=60\nTime=2\n[Item1]\nNUMBER=0,5\nEMISSION_RANGE=0,1\nLIFE=0,1\n");
  ParticleSystem scene(effects_);
  scene.LoadFromFile("particles/move.ini");
  scene.SetPosition(0.0f, 0.0f);
  // These 0.3 s are less than the particle life of 1 s, so the first five are still alive when the
  // scene is moved.
  for (int update = 0; update < 30; ++update) scene.Update();
  ASSERT_EQ(scene.emitters[0]->ParticleCount(), 5u);
  scene.SetPosition(200.0f, 100.0f);
  // Checked before the next update: SetPosition itself clears the particles and the age, and does
  // not leave it to Update.
  EXPECT_EQ(scene.emitters[0]->ParticleCount(), 0u);
  EXPECT_EQ(scene.emitters[0]->age, 0.0f);
  EXPECT_EQ(scene.emitters[0]->x, 200.0f);
  EXPECT_EQ(scene.x, 50.0f) << "the scene's own position stays";
  scene.Update();
  for (const auto& particle : scene.emitters[0]->particles) EXPECT_EQ(particle.x, 200.0f);
}

}  // namespace
