/*
 * Drives a particle system read from small descriptions and checks when it emits, where births
 * land, when they die and how texture rectangles are parsed and dealt. An emission test writes the
 * text, builds and fires the system, then calls Advance by hand and reads counts and public
 * fields. Advance(1.0f) is worth 0.01 s, so an emission of 1000 means 10 births a call. Built with
 * 0 updates per second, a system steps on each such call; built with 50, it saves time up until it
 * has 0.02 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FxTestSupport.h"
#include "fx/SimpleParticleSystem.h"
#include "lib/CRandom.h"

namespace {

using Lumo::IntRect;
using Lumo::SimpleParticleSystem;

// One opaque colour each way and lives far longer than any test runs: particles only come.
constexpr const char* kColoured =
    "[Default]\ncolColorStart=1,1,1,1\ncolColorEnd=1,0,0,1\nfParticleLifeMin=100\nfParticleLifeMax=100\n";

class SimpleParticleSystemTest : public Lumo::Testing::FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    WriteQuarters("images/particles.png", 16, 16);
    crt::srand(1);
  }
  // A system read from a description of the coloured defaults plus `extra` lines.
  std::unique_ptr<SimpleParticleSystem> System(const std::string& extra, float updatesPerSecond) {
    // Every call overwrites the same file, so a later LoadDescription reads the last text written.
    // `extra` may repeat a default key, and tests rely on the later value winning.
    WriteText("particles/test.ini", std::string(kColoured) + extra);
    return std::make_unique<SimpleParticleSystem>(effects_, "particles/test.ini", updatesPerSecond);
  }
};

TEST_F(SimpleParticleSystemTest, LifetimeDecidesWhetherTheFirstStepEmits) {
  struct Case {
    const char* lifetime;
    bool stopsAtFirstStep;
  };
  // Only exactly -1 means no end. The others are finite lifetimes that the first step's age of
  // 0.01 s has already passed, so the system stops before its first birth.
  for (const Case& c : {Case{"-1", false}, Case{"0", true}, Case{"-0.5", true}, Case{"-1.0001", true}}) {
    auto system = System(std::string("nEmission=1000\nfLifetime=") + c.lifetime + "\n", 100.0f);
    EXPECT_TRUE(system->IsStopped()) << "stopped until fired";
    system->FireAt(50.0f, 50.0f);
    system->Advance(1.0f);
    EXPECT_EQ(system->IsStopped(), c.stopsAtFirstStep) << c.lifetime;
    EXPECT_EQ(system->ParticleCount(), c.stopsAtFirstStep ? 0 : 10) << c.lifetime;
    for (int tick = 0; tick < 300; ++tick) system->Advance(1.0f);
    EXPECT_EQ(system->IsStopped(), c.stopsAtFirstStep) << c.lifetime << ": -1 emits for ever";
  }
  auto timed = System("nEmission=100\nfLifetime=0.05\n", 100.0f);
  timed->FireAt(0.0f, 0.0f);
  for (int tick = 0; tick < 10; ++tick) timed->Advance(1.0f);
  EXPECT_TRUE(timed->IsStopped());
  // One birth a step. Whether the float sum of five steps reaches 0.05 or just misses it decides
  // between 4 and 5 births.
  EXPECT_GE(timed->ParticleCount(), 4);
  EXPECT_LE(timed->ParticleCount(), 5) << "about 0.05 s of 100 per second";
}

TEST_F(SimpleParticleSystemTest, FiftyStepsASecondRunOnEverySecondTickAndDropWholeSteps) {
  auto system = System("nEmission=0\nfLifetime=100\n", 50.0f);
  system->FireAt(0.0f, 0.0f);
  // A step needs two ticks of 0.01 s: tick 1 only saves, tick 2 steps, tick 3 saves again, so the
  // age moves on even ticks.
  const std::vector<float> expectedAges = {0.0f, 0.02f, 0.02f, 0.04f, 0.04f, 0.06f};
  for (std::size_t tick = 0; tick < expectedAges.size(); ++tick) {
    system->Advance(1.0f);
    EXPECT_NEAR(system->age, expectedAges[tick], 1e-6f) << "tick " << tick + 1;
  }
  auto jump = System("nEmission=0\nfLifetime=100\n", 50.0f);
  jump->FireAt(0.0f, 0.0f);
  // Three ticks at once bring 0.03 s: one step uses 0.02 and 0.01 stays for the next call.
  jump->Advance(3.0f);
  EXPECT_NEAR(jump->age, 0.02f, 1e-6f) << "one step, the second whole step dropped";
  EXPECT_NEAR(jump->accumulator, 0.01f, 1e-6f);
}

TEST_F(SimpleParticleSystemTest, BirthsFollowTheRunningSumAndStopAtFiveHundred) {
  auto system = System("nEmission=50\n", 0.0f);
  system->FireAt(0.0f, 0.0f);
  system->Advance(1.0f);
  EXPECT_EQ(system->ParticleCount(), 0) << "half a particle is carried";
  EXPECT_NEAR(system->emissionRemainder, 0.5f, 1e-6f);
  system->Advance(1.0f);
  EXPECT_EQ(system->ParticleCount(), 1);
  for (int tick = 2; tick < 20; ++tick) system->Advance(1.0f);
  EXPECT_EQ(system->ParticleCount(), 10);

  // One step asks for 1000000 x 0.01 = 10000 births. The remainder must stay a fraction, or the
  // surplus would pour out as soon as places came free.
  auto flood = System("nEmission=1000000\n", 0.0f);
  flood->FireAt(0.0f, 0.0f);
  flood->Advance(1.0f);
  EXPECT_EQ(flood->ParticleCount(), SimpleParticleSystem::kMostParticles);
  EXPECT_LT(flood->emissionRemainder, 1.0f) << "the births beyond the array are dropped";
}

TEST_F(SimpleParticleSystemTest, ParticlesDieWhenTheirLifeIsSpentAndTheLastTakesTheirPlace) {
  // Tick 1 brings the age to 0.01 and one birth; tick 2 reaches 0.02 and stops the system. The
  // particle outlives that, so a stopped system must still be advanced until it is empty.
  auto system = System("nEmission=100\nfParticleLifeMin=0.03\nfParticleLifeMax=0.03\nfLifetime=0.02\n", 0.0f);
  system->FireAt(0.0f, 0.0f);
  system->Advance(1.0f);
  ASSERT_EQ(system->ParticleCount(), 1);
  system->Advance(1.0f);
  EXPECT_TRUE(system->IsStopped());
  EXPECT_EQ(system->ParticleCount(), 1) << "the age reached the lifetime before this step's emission";
  for (int tick = 0; tick < 3; ++tick) system->Advance(1.0f);
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(SimpleParticleSystemTest, NoColoursNoBirths) {
  // Each text lacks at least one of the two colour lists. System() is bypassed because it puts
  // both in.
  for (const char* text : {"[Default]\nnEmission=1000\n", "[Default]\nnEmission=1000\ncolColorStart=1,1,1,1\n",
                           "[Default]\nnEmission=1000\ncolColorEnd=1,1,1,1\n"}) {
    WriteText("particles/plain.ini", text);
    SimpleParticleSystem system(effects_, "particles/plain.ini", 0.0f);
    system.FireAt(10.0f, 10.0f);
    for (int tick = 0; tick < 5; ++tick) system.Advance(1.0f);
    EXPECT_EQ(system.ParticleCount(), 0) << text;
  }
}

TEST_F(SimpleParticleSystemTest, AppearModesPlaceBirthsAroundTheEmitter) {
  struct Case {
    const char* keys;
    // Farthest a birth may lie from the emitter on each axis: half of SizeX and SizeY in modes 1
    // and 2. Mode 2 with a size missing falls to the exact centre, and the unknown mode 9 behaves
    // as mode 0 and ignores SizeX.
    float spreadX, spreadY;
  };
  // Speed 0 keeps each particle where it was born.
  for (const Case& c : {Case{"AppearMode=0\n", 2.0f, 2.0f}, Case{"AppearMode=1\nSizeX=40\nSizeY=10\n", 20.0f, 5.0f},
                        Case{"AppearMode=2\nSizeX=40\nSizeY=10\n", 20.0f, 5.0f}, Case{"AppearMode=2\n", 0.0f, 0.0f},
                        Case{"AppearMode=2\nSizeX=40\n", 0.0f, 0.0f}, Case{"AppearMode=9\nSizeX=400\n", 2.0f, 2.0f}}) {
    auto system = System(std::string("nEmission=5000\nfSpeedMin=0\nfSpeedMax=0\n") + c.keys, 0.0f);
    system->FireAt(100.0f, 100.0f);
    system->Advance(1.0f);
    ASSERT_EQ(system->ParticleCount(), 50) << c.keys;
    for (int i = 0; i < system->ParticleCount(); ++i) {
      const float dx = system->ParticleAt(i).x - 100.0f;
      const float dy = system->ParticleAt(i).y - 100.0f;
      EXPECT_LE(std::fabs(dx), c.spreadX) << c.keys;
      EXPECT_LE(std::fabs(dy), c.spreadY) << c.keys;
      // Only the case with both sizes has an ellipse, with half axes 20 and 5. A birth at the
      // corner (20, 5) would pass the box checks above but give 2 here.
      if (std::string(c.keys).starts_with("AppearMode=2\nSizeX=40\nSizeY")) {
        EXPECT_LE(dx * dx / 400.0f + dy * dy / 25.0f, 1.0001f) << "inside the ellipse";
      }
    }
  }
}

TEST_F(SimpleParticleSystemTest, ParseTextureRectNeedsExactlyThreeCommasAfterDigits) {
  struct Case {
    const char* text;
    bool accepted;
    IntRect rect;
  };
  // A comma counts when a digit stands right before it and some character follows, and exactly
  // three must count. "1,2,3," has two and fails, while "1,2,3,4," has three because its last
  // comma ends the text. In "1,2,3,x" the part that is no number reads as 0.
  const Case cases[] = {
      {"0,0,8,8", true, {0, 0, 8, 8}},
      {"16,32,48,64", true, {16, 32, 48, 64}},
      {"1, 2, 3, 4", true, {1, 2, 3, 4}},
      {"1,2,3,x", true, {1, 2, 3, 0}},
      {"1,2,3,", false, {}},
      {"1,2,3,4,", true, {1, 2, 3, 4}},
      {"1,2,3", false, {}},
      {"1,2,3,4,5", false, {}},
      {"a,b,c,d", false, {}},
      {"1 ,2 ,3 ,4", false, {}},
      {"12", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<IntRect> rects;
    EXPECT_EQ(SimpleParticleSystem::ParseTextureRect(c.text, rects), c.accepted) << '"' << c.text << '"';
    ASSERT_EQ(rects.size(), c.accepted ? 1u : 0u) << c.text;
    if (c.accepted) {
      EXPECT_EQ(rects[0], c.rect) << c.text;
    }
  }
}

TEST_F(SimpleParticleSystemTest, RectangleKeysAreReadFromZeroOnAndBadOnesSkipped) {
  auto gapped = System("TextureRect1=0,0,8,8\n", 0.0f);
  EXPECT_TRUE(gapped->sourceRects.empty()) << "no key for 0, no rectangles";

  // A malformed rectangle is passed over, but a missing key ends the reading: 1 and 2 are skipped,
  // 3 is taken, and 5 is not reached because there is no 4.
  auto skipped = System(
      "TextureRect0=0,0,8,8\nTextureRect1=1,2,3\nTextureRect2=1,2,3,4,5\nTextureRect3=8,8,8,8\n"
      "TextureRect5=4,4,4,4\n",
      0.0f);
  EXPECT_EQ(skipped->sourceRects, (std::vector<IntRect>{{0, 0, 8, 8}, {8, 8, 8, 8}}));
  // A second load reads the rectangles afresh, and frees the picture the first one loaded
  // (the leak checker would name it).
  ASSERT_NE(skipped->image, nullptr);
  EXPECT_TRUE(skipped->LoadDescription("particles/test.ini", "Default"));
  EXPECT_EQ(skipped->sourceRects.size(), 2u);
  EXPECT_FALSE(skipped->LoadDescription("particles/missing.ini", "Default"));
  EXPECT_NE(skipped->image, nullptr) << "a file without sections changes nothing";
}

TEST_F(SimpleParticleSystemTest, RectanglesDealtInTurnFollowOneSharedCounter) {
  const std::vector<IntRect> rects = {{0, 0, 4, 4}, {4, 0, 4, 4}, {8, 0, 4, 4}};
  auto first = System("bUseRandomRect=0\nTextureRect0=0,0,4,4\nTextureRect1=4,0,4,4\nTextureRect2=8,0,4,4\n", 0.0f);
  auto second = System("bUseRandomRect=0\nTextureRect0=0,0,4,4\nTextureRect1=4,0,4,4\nTextureRect2=8,0,4,4\n", 0.0f);
  first->emission = 200;
  second->emission = 200;
  first->FireAt(0.0f, 0.0f);
  second->FireAt(0.0f, 0.0f);
  first->Advance(1.0f);
  second->Advance(1.0f);
  first->Advance(1.0f);
  ASSERT_EQ(first->ParticleCount(), 4);
  ASSERT_EQ(second->ParticleCount(), 2);
  const auto indexOf = [&rects](const IntRect& rect) {
    return static_cast<int>(std::find(rects.begin(), rects.end(), rect) - rects.begin());
  };
  // Births in order: first, first, second, second, first, first; each takes the entry after
  // the one before, whichever system it is in.
  const int start = indexOf(first->ParticleAt(0).sourceRect);
  // The first birth sets the start because the counter may stand anywhere when the test begins.
  // With start 2 the row must be 2, 0, 1, 2, 0, 1.
  const std::vector<int> dealt = {start,
                                  indexOf(first->ParticleAt(1).sourceRect),
                                  indexOf(second->ParticleAt(0).sourceRect),
                                  indexOf(second->ParticleAt(1).sourceRect),
                                  indexOf(first->ParticleAt(2).sourceRect),
                                  indexOf(first->ParticleAt(3).sourceRect)};
  for (std::size_t i = 0; i < dealt.size(); ++i) EXPECT_EQ(dealt[i], (start + static_cast<int>(i)) % 3) << i;
}

TEST_F(SimpleParticleSystemTest, ColourListsOfDifferentLengthsPickIndependently) {
  auto system = System("nEmission=20000\nfColorVar=0\n", 0.0f);
  system->startColors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
  system->endColors = {{0, 0, 1, 1}};
  system->FireAt(0.0f, 0.0f);
  system->Advance(1.0f);
  int reds = 0;
  for (int i = 0; i < system->ParticleCount(); ++i) reds += system->ParticleAt(i).red == 1.0f ? 1 : 0;
  // A pick limited to the shorter list's length would reach only the first start colour, and every
  // particle would be red.
  EXPECT_GT(reds, 0);
  EXPECT_LT(reds, system->ParticleCount()) << "both start colours are used against the one end colour";
}

}  // namespace
