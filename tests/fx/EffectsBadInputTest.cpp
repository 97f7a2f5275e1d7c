#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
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
    Lumo::XmlFrameAnim anim(effects_);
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
    Lumo::ScrollAnimObject layer(effects_);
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

// A text at the very end of readable memory: its terminating zero is the last byte before a
// page that cannot be read, so reading a byte past the zero ends the program.
class TextBeforeAnUnreadablePage {
 public:
  explicit TextBeforeAnUnreadablePage(const std::string& text) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t readable = (text.size() + page) / page * page;
    size_ = readable + page;
    void* memory = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return;
    memory_ = static_cast<char*>(memory);
    if (mprotect(memory_ + readable, page, PROT_NONE) != 0) return;
    text_ = memory_ + readable - text.size() - 1;
    text.copy(text_, text.size());
    text_[text.size()] = '\0';
  }
  ~TextBeforeAnUnreadablePage() {
    if (memory_) munmap(memory_, size_);
  }
  TextBeforeAnUnreadablePage(const TextBeforeAnUnreadablePage&) = delete;
  TextBeforeAnUnreadablePage& operator=(const TextBeforeAnUnreadablePage&) = delete;

  // Null when the memory could not be set up.
  const char* Text() const { return text_; }

 private:
  char* memory_ = nullptr;
  std::size_t size_ = 0;
  char* text_ = nullptr;
};

// Texts whose last character is cut short, each placed at the very end of readable memory:
// the parser would step over the terminating zero by the length the cut character's first
// byte announces. The first is a damaged file as found: its attribute value is never closed,
// so the parser reads on to the end; the second's text is never closed either. Ending in the
// whole character instead, the third still reads.
TEST_F(EffectsBadInputTest, XmlCutInItsLastCharacterIsRefusedWithoutReadingPastItsEnd) {
  struct Case {
    const char* text;
    const char* lastCharacter;
    bool wholeReads;
  } const cases[] = {
      {"<?xml version=\"1.0\"?>\n<anims>\n <smoke time=\"1\"><item naie=\"images/hint.png\"/></smoke>\n"
       " <fire time=\"0.are.png\" xy=\"300\" additive=\"1\">\n  <item name=\"images/perticllare.png\" x=\"0\" "
       "y=\"-2\"/>\n  <item x=\"9\"/>\n  <item name=\"images/hint.pn0\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
       "0x7FFFFFFFe>\n</anims>\n",
       "\xc5\x81", false},
      {"<anims><fire><item name=\"images/a.png\"/>the torch ", "\xe2\x82\xac", false},
      {"<anims><fire><item name=\"images/a.png\"/></fire></anims>", "\xf0\x9f\x94\x91", true},
  };
  for (const Case& c : cases) {
    const std::string whole = std::string(c.text) + c.lastCharacter;
    for (std::size_t cut = 1; cut < std::strlen(c.lastCharacter); ++cut) {
      const TextBeforeAnUnreadablePage damaged(whole.substr(0, whole.size() - cut));
      ASSERT_NE(damaged.Text(), nullptr);
      Lumo::XmlFrameAnim anim(effects_);
      EXPECT_FALSE(anim.LoadFromText(damaged.Text(), "fire", false)) << c.text << " cut by " << cut;
    }
    const TextBeforeAnUnreadablePage intact(whole);
    ASSERT_NE(intact.Text(), nullptr);
    Lumo::XmlFrameAnim anim(effects_);
    EXPECT_EQ(anim.LoadFromText(intact.Text(), "fire", false), c.wholeReads) << c.text;
  }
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
