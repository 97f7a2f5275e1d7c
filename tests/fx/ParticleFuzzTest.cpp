#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FxTestSupport.h"
#include "ParticleFuzzHarness.h"
#include "fx/ParticleEmitter.h"
#include "fx/SimpleParticleSystem.h"

namespace fs = std::filesystem;

namespace {

// Scenes that reach every shape, every line type, shape images and the glow; a simple
// description with every appear mode's keys.
const char* const kFixtures[] = {
    "[Main]\r\nX=10\r\nY=20\r\nTime=0.5\r\n"
    "[Item01]\r\nImage=images/spots.png\r\nTextRect=0,0,16,16\r\nShape=1\r\nShapeName=images/shape.png\r\n"
    "WIDTH=0,80\r\nHEIGHT=0,60\r\nNUMBER=0,50\r\nEMISSION_RANGE=0,1\r\nLIFE=0,0.5\r\nLIFE_VAR=0,0.2\r\n"
    "SIZE=0,1;1,0.2\r\nVELOCITY=0,1\r\nWEIGHT=0,0.1\r\nWEIGHT_VAR=0,0.2\r\nTANGENT_ACCEL=0,0.5\r\n"
    "MOTION_RAND=0,1\r\nSPIN=0,0.1\r\nSPIN_VAR=0,0.1\r\nALPHA=0,255;1,0\r\nCOLOR=0,0xFFFF8000;0.5,0xFF00FF00\r\n"
    "PivotX=4\r\nPivotY=-3\r\nDrawReverse=1\r\nLineIndex=0\r\nTrMoveItems=1\r\nTRAJECTORY_SPEED=0,2\r\n"
    "[Item02]\r\nImage=images/spots.png\r\nShape=2\r\nWIDTH=0,40\r\nHEIGHT=0,30\r\nNUMBER=0,20\r\n"
    "EMISSION_RANGE=0,1\r\nLIFE=0,0.3\r\nUseDeltaAngle=1\r\nSTART_DIRECTION=0,6.28\r\nLineIndex=1\r\n"
    "[Item03]\r\nImage=images/spots.png\r\nShape=3\r\nWIDTH=0,50\r\nHEIGHT=0,20\r\nNUMBER=0,20\r\n"
    "EMISSION_RANGE=0,1\r\nNUMBER_VAR=0,6\r\nLIFE=0,0.3\r\nNeverEnding=1\r\nLineIndex=2\r\n"
    "[Line01]\r\nType=0\r\nPoints=0.5;1;10,10,100,10,100,100,10,100,\r\n"
    "[Line02]\r\nType=1\r\nPoints=1,80,60,100,50\r\n"
    "[Line03]\r\nType=2\r\nPoints=1.5,80,60,120,80\r\n"
    "[Line04]\r\nType=3\r\nPoints=1;0;0,0,150,0,150,100,\r\n",
    "[Main]\r\nTime=0.2\r\n[LineItem]\r\nType=3\r\nPoints=1;1;5,5,5,5,\r\nImage=images/spots.png\r\n"
    "NUMBER=0,5\r\nEMISSION_RANGE=0,1\r\nLIFE=0,0.1\r\nLineIndex=0\r\n",
    "[Default]\r\nnEmission=300\r\nfLifetime=0.5\r\nfParticleLifeMin=0.2\r\nfParticleLifeMax=0.8\r\n"
    "fDirection=1\r\nfSpread=2\r\nbRelative=1\r\nfSpeedMin=0.5\r\nfSpeedMax=2\r\nfGravityMin=1\r\nfGravityMax=2\r\n"
    "fRadialAccelMin=-1\r\nfRadialAccelMax=1\r\nfTangentialAccelMin=-1\r\nfTangentialAccelMax=1\r\n"
    "fSizeStart=1\r\nfSizeEnd=0.2\r\nfSpinEnd=3\r\nfSpinVar=1\r\ncolColorStart=1,1,1,1;1,0,0,1\r\n"
    "colColorEnd=0,0,1,0;0,1,0,0.5\r\niDrawMode=1\r\nImageFile=spots.png\r\nbUseRandomRect=0\r\n"
    "TextureRect0=0,0,16,16\r\nTextureRect1=16,0,16,16\r\nTextureRect2=8,8,30,30\r\nAppearMode=2\r\n"
    "SizeX=20\r\nSizeY=10\r\n",
};

const char* const kOddValues[] = {"1e30",       "-1e30",       "-7", "nan",   "NAN", "inf", "-inf",
                                  "2147483647", "-2147483648", "0",  "1e-30", "",    "x"};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// One mutation of the text, chosen and placed by the generator.
std::string Mutated(const std::string& text, std::mt19937& random) {
  std::vector<std::string> lines = Lines(text);
  const auto pick = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
  switch (random() % 6) {
    case 0: {  // bytes flipped
      std::string bytes = text;
      for (int i = 0; i < 4 && !bytes.empty(); ++i) bytes[pick(bytes.size())] ^= static_cast<char>(1 << (random() % 8));
      return bytes;
    }
    case 1:  // lines cut, or one cut short
      if (lines.empty()) return text;
      if (random() % 2 == 0) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(pick(lines.size())));
      } else {
        std::string& line = lines[pick(lines.size())];
        line.resize(pick(line.size() + 1));
      }
      return Joined(lines);
    case 2: {  // a value replaced by an odd one, in a curve key or whole
      if (lines.empty()) return text;
      std::string& line = lines[pick(lines.size())];
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos) return text;
      const std::string odd = kOddValues[pick(std::size(kOddValues))];
      const std::size_t comma = line.find(',', equals);
      line = comma != std::string::npos && random() % 2 == 0 ? line.substr(0, comma + 1) + odd
                                                             : line.substr(0, equals + 1) + odd;
      return Joined(lines);
    }
    case 3:  // a line index out of range
      lines.push_back(random() % 2 == 0 ? "LineIndex=99" : "LineIndex=-3");
      return Joined(lines);
    case 4: {  // a curve of thousands of keys
      const char* curves[] = {"NUMBER", "SIZE", "COLOR", "ALPHA", "VELOCITY", "LIFE", "TRAJECTORY_SPEED"};
      const std::string name = curves[pick(std::size(curves))];
      std::string curve = name + "=";
      for (int key = 0; key < 3000; ++key) {
        curve += std::to_string(key / 3000.0) + "," + (name == "COLOR" ? "0xFF8040FF" : std::to_string(key % 50)) + ";";
      }
      lines.push_back(curve);
      return Joined(lines);
    }
    default:  // huge counts
      lines.push_back(random() % 2 == 0 ? "NUMBER=0,1000000000" : "nEmission=2000000000");
      lines.push_back("EMISSION_RANGE=0,1");
      return Joined(lines);
  }
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class ParticleFuzzTest : public Lumo::Testing::FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    Lumo::Testing::WriteParticlePictures();
  }
};

// Shipped and fixture descriptions, each mutated again and again from one seed: every
// mutant loads, runs 300 updates and draws as both kinds of particle system within the
// particle bounds, and the sanitizers stay quiet. A mutant the systems cannot get through
// hangs the run, which the test's own limit ends.
TEST_F(ParticleFuzzTest, MutatedDescriptionsLoadRunAndDrawWithinBounds) {
  std::vector<std::string> seeds(std::begin(kFixtures), std::end(kFixtures));
  for (const auto& entry : fs::directory_iterator(fs::path(LUMO_ASSETS_DIR) / "particles")) {
    if (entry.path().extension() == ".ini") seeds.push_back(ReadFile(entry.path()));
  }
  ASSERT_GE(seeds.size(), 12u);
  std::mt19937 random(20261214);
  constexpr int kMutantsPerSeed = 20;
  for (const std::string& seed : seeds) {
    std::string text = seed;
    for (int mutant = 0; mutant < kMutantsPerSeed; ++mutant) {
      // Mutations pile up on one text for a while, then start again from the seed.
      text = Mutated(mutant % 4 == 0 ? seed : text, random);
      const Lumo::Testing::ParticlePlayReport report = Lumo::Testing::PlayParticleDescription(effects_, text);
      EXPECT_LE(report.mostSceneParticles, static_cast<std::size_t>(Lumo::ParticleEmitter::kMaxParticles))
          << text.substr(0, 400);
      EXPECT_LE(report.mostSimpleParticles, Lumo::SimpleParticleSystem::kMostParticles) << text.substr(0, 400);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
