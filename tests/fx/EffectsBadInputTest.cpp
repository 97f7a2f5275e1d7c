#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "FxTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "fx/ScrollAnimObject.h"
#include "fx/XmlFrameAnim.h"
#include "tests/support/TestImages.h"

namespace {

constexpr uint32_t kBlackBackdrop = 0xFF000000;

class EffectsBadInputTest : public Lumo::Testing::FxTest {
 protected:
  // Loads, starts, advances and draws; true when anything was drawn.
  bool PlayXml(const std::string& element) {
    Lumo::XmlFrameAnim anim;
    anim.LoadFromFile("data/fire.xml", element, true);
    anim.Start();
    const auto canvas = Lumo::Testing::FilledImage(32, 32, kBlackBackdrop);
    Lumo::Graphics graphics(canvas.get());
    for (int update = 0; update < 50; ++update) {
      anim.Advance(0.01f);
      anim.Draw(graphics);
    }
    return Lumo::Testing::PixelsOf(*canvas) != std::vector<uint32_t>(32 * 32, kBlackBackdrop);
  }
  // Loads the layer, scrolls it and draws it onto a small canvas; true when anything was
  // drawn.
  bool PlayLayer(const std::string& text) {
    // A file of its own each time: sprites are cached by the file they came from.
    const std::string name = "data/layer" + std::to_string(++layers_) + ".anim";
    WriteText(name, text);
    Lumo::ScrollAnimObject layer;
    layer.LoadFromFile(name);
    layer.Reset();
    const auto canvas = Lumo::Testing::FilledImage(32, 32, kBlackBackdrop);
    Lumo::Graphics graphics(canvas.get());
    for (int update = 0; update < 20; ++update) {
      layer.Advance(1.0f);
      layer.Draw(graphics);
    }
    return Lumo::Testing::PixelsOf(*canvas) != std::vector<uint32_t>(32 * 32, kBlackBackdrop);
  }

  int layers_ = 0;
};

TEST_F(EffectsBadInputTest, BrokenXmlAnimationsNeitherAdvanceNorDraw) {
  const char* const documents[] = {
      "",
      "not xml at all",
      "<anims>",                                                                  // unterminated
      "<anims><smoke><item name=\"images/a.png\"/></smoke></anims>",              // no "fire"
      "<fire><item name=\"images/a.png\"/></fire>",                               // "fire" is the root itself
      "<anims><fire time=\"0.01\"></fire></anims>",                               // no items
      "<anims><fire><item/><item name=\"\"/><other name=\"x\"/></fire></anims>",  // items without names
      "<anims><fire time=\"nan\" x=\"99999999999\" y=\"-99999999999\"><item name=\"images/missing.png\"/>"
      "</fire></anims>",
      "<anims><fire time=\"-1\"><item name=\"../../../../etc/passwd\"/></fire></anims>",
  };
  for (const char* document : documents) {
    WriteText("data/fire.xml", document);
    EXPECT_FALSE(PlayXml("fire")) << document;
  }
  std::mt19937 generator(28);
  for (int round = 0; round < 50; ++round) {
    std::string bytes(static_cast<std::size_t>(generator() % 400), '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator());
    if (round % 2 == 0) bytes = "<anims><fire>" + bytes;
    folder_.Write("data/fire.xml", bytes);
    EXPECT_FALSE(PlayXml("fire")) << "round " << round;
  }
}

TEST_F(EffectsBadInputTest, DeeplyNestedXmlIsRefusedWithoutExhaustingTheStack) {
  std::string document;
  for (int depth = 0; depth < 200000; ++depth) document += "<a>";
  folder_.Write("data/fire.xml", document);
  EXPECT_FALSE(PlayXml("fire"));
}

TEST_F(EffectsBadInputTest, ScrollLayersWithoutAPictureSizeOrOfAbsurdSizeDrawNothingOrEnd) {
  WritePicture("images/dot.png", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF));
  const char* const nothing[] = {
      "[Main]\nWidth=32\nHeight=32\nSpeedX=1\n",                                                // no sprite
      "[Main]\nSprite=S\nWidth=32\nHeight=32\n[S]\nImageFile=images/dot.png\nRects=0,0,0,0\n",  // empty
      "[Main]\nSprite=S\nWidth=32\nHeight=32\n[S]\nImageFile=images/dot.png\nRects=0,0,2,0\n",
      "[Main]\nSprite=S\nWidth=32\nHeight=32\n[S]\nImageFile=images/dot.png\nRects=0,0,-4,-4\n",
      "[Main]\nSprite=S\nWidth=32\nHeight=32\n[S]\nImageFile=images/dot.png\n",  // no rectangles
      "[Main]\nSprite=S\nWidth=-32\nHeight=32\n[S]\nImageFile=images/dot.png\nRects=0,0,2,2\n",
  };
  for (const char* text : nothing) EXPECT_FALSE(PlayLayer(text)) << text;
  // An area of a billion pixels square of one-pixel copies, far off and scrolling fast:
  // only what meets the window is visited.
  EXPECT_TRUE(
      PlayLayer("[Main]\nSprite=S\nX=-1000000000\nY=-500000000\nWidth=1050000000\nHeight=1050000000\nSpeedX=1e30\n"
                "SpeedY=nan\n[S]\nImageFile=images/dot.png\nRects=0,0,1,1\n"));
}

}  // namespace
