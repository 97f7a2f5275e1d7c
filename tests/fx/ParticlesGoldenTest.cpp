/*
 * Draws three effects in software and compares each frame with a stored picture. A test sets up
 * its effect, steps it a fixed number of times and then draws it once on a plain background. The
 * effects draw random numbers, so a picture repeats only if the seed, the number of steps and the
 * order of the draws stay the same. A change to any of these alters the frame even where the
 * drawing code is untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FxTestSupport.h"
#include "engine/base/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectRemover.h"
#include "fx/ParticleSystem.h"
#include "fx/SimpleParticleSystem.h"
#include "lib/CRandom.h"
#include "tests/support/GoldenPicture.h"

namespace {

using Lumo::Testing::PngPicture;

// The stored pictures have this size, and the effect positions below are chosen inside it, so it
// cannot change on its own.
constexpr int kFrame = 256;
constexpr uint32_t kBackground = 0xFF101828;

// One frame drawn on the dark background, in software.
template <typename Paint>
PngPicture Frame(Paint paint) {
  Lumo::MemoryImage target;
  target.MakeBlank(kFrame, kFrame);
  std::fill(target.AccessPixels(), target.AccessPixels() + kFrame * kFrame, kBackground);
  // The fill writes through a raw pointer, which the image cannot notice, so it has to be told
  // before it is used.
  target.MarkPixelsChanged();
  Lumo::Graphics graphics(&target);
  paint(graphics);
  PngPicture picture{kFrame, kFrame, {}};
  // The pixels are copied out because the target ends with this function.
  picture.pixels.assign(target.AccessPixels(), target.AccessPixels() + kFrame * kFrame);
  return picture;
}

std::string Golden(const char* name) { return std::string(LUMO_FX_GOLDEN_DIR) + "/" + name; }

// A 16 x 16 white spot whose alpha falls from the middle to the rim, and a 16 x 16 ring.
std::vector<uint32_t> SpotAndRing() {
  std::vector<uint32_t> pixels(32 * 16, 0);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Measured from the centre of the pixel to the middle of the 16 x 16 cell. Pixel (8, 8) is
      // 0.707 away and gets alpha 232, so no pixel reaches 255; the corners are more than 8 away,
      // and the clamp keeps them at 0.
      const double distance = std::hypot(x + 0.5 - 8.0, y + 0.5 - 8.0);
      const int spot = static_cast<int>(std::clamp(1.0 - distance / 8.0, 0.0, 1.0) * 255.0);
      pixels[y * 32 + x] = static_cast<uint32_t>(spot) << 24 | 0xFFFFFF;
      const bool ring = distance >= 5.0 && distance < 7.5;
      // The ring lies 16 columns to the right in the same 32-wide sheet, and its pixels are either
      // opaque white or fully clear.
      pixels[y * 32 + 16 + x] = ring ? 0xFFFFFFFF : 0;
    }
  }
  return pixels;
}

class ParticlesGoldenTest : public Lumo::Testing::FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    // The descriptions below cut this sheet in two: 0,0,16,16 is the spot and 16,0,16,16 the ring.
    WritePicture("images/spots.png", 32, 16, SpotAndRing());
  }
};

TEST_F(ParticlesGoldenTest, ASceneAfterSixtyUpdates) {
  // Orange glows rising from an area, white rings on an ellipse's outline, spinning out.
  WriteText("particles/golden.ini",
            "[Main]\nX=128\nY=128\nTime=2\n"
            "[Item01]\nImage=images/spots.png\nTextRect=0,0,16,16\nIntense=1\nDrawAdditive=1\nWIDTH=0,60\nHEIGHT=0,"
            "20\nNUMBER=0,40\nEMISSION_RANGE=0,1\nLIFE=0,0.8\nLIFE_VAR=0,0.4\nSIZE=0,1.5;1,0.3\nVELOCITY=0,1\n"
            "START_SPREAD=0,0.8\nSTART_DIRECTION=0,0\nALPHA=0,255;1,0\nCOLOR=0,0xFFFF9020;1,0xFFFF2000\n"
            "[Item02]\nImage=images/spots.png\nTextRect=16,0,16,16\nIntense=0\nShape=3\nWIDTH=0,160\nHEIGHT=0,100\n"
            "NUMBER=0,24\nEMISSION_RANGE=0,1\nLIFE=0,0.6\nSIZE=0,1\nVELOCITY=0,0.5\nTANGENT_ACCEL=0,0.8\nSPIN=0,0.1\n"
            "AngleType=1\nALPHA=0,255;1,60\nCOLOR=0,0xFFA0E0FF;1,0xFF4060FF\n");
  // No seed is set here, because loading a scene restarts the random sequence by itself.
  Lumo::ParticleSystem scene(effects_);
  scene.LoadFromFile("particles/golden.ini");
  ASSERT_EQ(scene.emitters.size(), 2u);
  scene.SetPosition(128.0f, 128.0f);
  // Sixty updates are 0.6 s of the 2 s, so both emitters are still giving birth when the frame is
  // drawn. Update and Advance alternate, as one without the other would give a different picture.
  for (int update = 0; update < 60; ++update) {
    scene.Update();
    scene.Advance(1.0f);
  }
  Lumo::Testing::ExpectMatchesGolden(Golden("scene_60.png"),
                                     Frame([&scene](Lumo::Graphics& graphics) { scene.Draw(graphics); }));
}

TEST_F(ParticlesGoldenTest, ASimpleBurst) {
  WriteText("particles/burst.ini",
            "[Default]\nnEmission=400\nfLifetime=0.1\nfParticleLifeMin=0.5\nfParticleLifeMax=1.2\nfDirection=0\n"
            "fSpread=6.28\nfSpeedMin=0.5\nfSpeedMax=2.5\nfGravityMin=1\nfGravityMax=3\nfSizeStart=1.2\nfSizeEnd=0.2\n"
            "fSizeVar=1\nfSpinStart=0\nfSpinEnd=4\nfSpinVar=1\ncolColorStart=1,0.9,0.3,1;0.4,0.8,1,1\n"
            "colColorEnd=1,0.2,0.1,0.2;0.2,0.2,1,0.2\nfColorVar=1\nfAlphaVar=1\niDrawMode=1\nImageFile=spots.png\n"
            "TextureRect0=0,0,16,16\nTextureRect1=16,0,16,16\nAppearMode=2\nSizeX=30\nSizeY=30\n");
  // Unlike a scene, the burst gets its seed from the test. It is set before the constructor, so
  // that numbers drawn there would be fixed too.
  crt::srand(7);
  Lumo::SimpleParticleSystem burst(effects_, "particles/burst.ini", 100.0f);
  // Stops here if the picture was not found, which is easier to understand than a frame that does
  // not match.
  ASSERT_NE(burst.image, nullptr);
  burst.FireAt(128.0f, 110.0f);
  for (int tick = 0; tick < 40; ++tick) burst.Advance(1.0f);
  Lumo::Testing::ExpectMatchesGolden(Golden("simple_burst.png"),
                                     Frame([&burst](Lumo::Graphics& graphics) { burst.Draw(graphics); }));
}

TEST_F(ParticlesGoldenTest, ARemovalMidFlight) {
  effects_.AddTableImage("IMAGE_LIGHTNING", Lumo::Testing::MakeSpots(12, 12, 4));
  // Two separate generators are in play, the global one and the C-style one, and both are seeded
  // before the remover exists.
  Lumo::ReseedGlobalRandom(4357);
  crt::srand(11);
  Lumo::EffectRemover remover(effects_, 30, 200, {{226, 40}, {226, 220}, {128, 24}}, nullptr);
  for (int update = 0; update < 40; ++update) {
    remover.Update();
    remover.Advance(1.0f);
  }
  Lumo::Testing::ExpectMatchesGolden(Golden("removal_mid_flight.png"),
                                     Frame([&remover](Lumo::Graphics& graphics) { remover.Draw(graphics); }));
}

}  // namespace
