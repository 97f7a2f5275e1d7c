/*
 * Checks frame animations described in XML, from reading the element to the pixels drawn. Each
 * test writes a small XML file, loads one named element under its root, and then uses Start,
 * Advance and Draw. A newly loaded animation is stopped: until Start is called, time does not move
 * it and nothing is drawn. The element supplies the frame time, blending and base position, and
 * its items supply a picture name and an offset each. The last test reads the XML from a mounted
 * archive instead of a folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FxTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "lib/files/PakFormat.h"
#include "lib/files/PakInterface.h"
#include "fx/XmlFrameAnim.h"
#include "tests/support/TestImages.h"

namespace {

using Lumo::XmlFrameAnim;

class XmlFrameAnimTest : public Lumo::Testing::FxTest {
 protected:
  // Two 4 x 4 frames: opaque red and opaque green.
  void WriteFrames() {
    // Pixels are 0xAARRGGBB, so the leading FF makes them opaque.
    WritePicture("images/fire/red.png", 4, 4, std::vector<uint32_t>(16, 0xFFFF0000));
    WritePicture("images/fire/green.png", 4, 4, std::vector<uint32_t>(16, 0xFF00FF00));
  }
  // Advances by 0.01 s until the frame changes; the number of advances.
  static int AdvancesUntilTheFrameChanges(XmlFrameAnim& anim) {
    const int frame = anim.currentFrame;
    for (int updates = 1; updates <= 1000; ++updates) {
      anim.Advance(0.01f);
      if (anim.currentFrame != frame) return updates;
    }
    return -1;
  }
};

TEST_F(XmlFrameAnimTest, ReadsTheNamedElementOfTheRoot) {
  WriteText("data/fire.xml",
            "<?xml version=\"1.0\"?>\n<anims>\n <smoke time=\"1\"><item name=\"images/fire/green.png\"/></smoke>\n"
            " <fire x=\"30\" y=\"-7\">\n  <item name=\"images/fire/red.png\" x=\"2\" y=\"3\"/>\n"
            "  <item x=\"9\"/>\n  <item name=\"images/fire/green.png\"/>\n </fire>\n</anims>\n");
  WriteFrames();
  XmlFrameAnim anim(effects_);
  // The last argument is true where the pictures are needed and false in tests whose items name
  // pictures that were not written.
  ASSERT_TRUE(anim.LoadFromFile("data/fire.xml", "fire", true));
  EXPECT_EQ(anim.frameTime, 0.2f) << "no \"time\": 0.2 s";
  ASSERT_EQ(anim.FrameCount(), 2) << "the item without a name is skipped";
  // Item numbers count the kept items, so the third item in the XML is Item(1).
  EXPECT_EQ(anim.Item(0).offsetX, 2);
  EXPECT_EQ(anim.Item(0).offsetY, 3);
  EXPECT_EQ(anim.Item(1).offsetX, 0);
  // The element's own x and y are available from the item as its base position.
  EXPECT_EQ(anim.Item(0).baseX, 30);
  EXPECT_EQ(anim.Item(0).baseY, -7);
  EXPECT_FALSE(anim.Item(0).image.additive) << "no \"additive\": normal blending";
  ASSERT_NE(anim.Item(1).image.Image(), nullptr);
  EXPECT_EQ(anim.Item(1).image.Image()->PixelWidth(), 4);
}

TEST_F(XmlFrameAnimTest, TheFrameTimeDecidesWhenTheFrameChanges) {
  struct Case {
    const char* time;
    int updatesPerFrame;
  };
  // 0.2 s at 0.01 s per update: every 20 updates; a time that does not parse is 0, and
  // the frame then changes at every advance.
  const Case cases[] = {{"0.2", 20}, {"soon", 1}, {"0", 1}};
  for (const Case& c : cases) {
    WriteText("data/fire.xml", std::string("<a><fire time=\"") + c.time +
                                   "\" additive=\"1\"><item name=\"a.png\"/><item name=\"b.png\"/>"
                                   "<item name=\"c.png\"/></fire></a>");
    XmlFrameAnim anim(effects_);
    ASSERT_TRUE(anim.LoadFromFile("data/fire.xml", "fire", false));
    EXPECT_TRUE(anim.Item(0).image.additive);
    // Advancing before Start must not change the frame or the first count below would be wrong.
    anim.Advance(0.01f);
    EXPECT_EQ(anim.currentFrame, 0) << "a stopped animation does not advance";
    anim.Start();
    EXPECT_EQ(AdvancesUntilTheFrameChanges(anim), c.updatesPerFrame) << c.time;
    // The second count equals the first, so changing the frame leaves no time behind that would
    // shorten or lengthen the next one.
    EXPECT_EQ(AdvancesUntilTheFrameChanges(anim), c.updatesPerFrame) << c.time;
    EXPECT_EQ(anim.currentFrame, 2);
    AdvancesUntilTheFrameChanges(anim);
    EXPECT_EQ(anim.currentFrame, 0) << "wraps after the last frame";
  }
}

TEST_F(XmlFrameAnimTest, DrawsTheCurrentFrameAtItsOffsetUnlessStopped) {
  WriteFrames();
  WriteText("data/fire.xml",
            "<a><fire time=\"0.01\" x=\"3\" y=\"2\"><item name=\"images/fire/red.png\" x=\"1\"/>"
            "<item name=\"images/fire/green.png\" y=\"4\"/></fire></a>");
  XmlFrameAnim anim(effects_);
  ASSERT_TRUE(anim.LoadFromFile("data/fire.xml", "fire", true));
  // Opaque black, which differs from both frame colours.
  constexpr uint32_t kBack = 0xFF000000;
  const auto canvas = Lumo::Testing::FilledImage(12, 12, kBack);
  Lumo::Graphics graphics(canvas.get());
  anim.Draw(graphics);
  EXPECT_EQ(Lumo::Testing::PixelsOf(*canvas), std::vector<uint32_t>(144, kBack)) << "not started";
  anim.Start();
  anim.Draw(graphics);
  // Base (3, 2) plus offset (1, 0) puts the red frame's corner at (4, 2), so the pixel to its left
  // keeps the background.
  EXPECT_EQ(Lumo::Testing::PixelAt(*canvas, 4, 2), 0xFFFF0000u);
  EXPECT_EQ(Lumo::Testing::PixelAt(*canvas, 3, 2), kBack);
  // One advance equals the frame time of 0.01 s and so reaches the green frame.
  anim.Advance(0.01f);
  anim.Draw(graphics);
  // Base (3, 2) plus offset (0, 4) gives (3, 6), and the 4 x 4 frame ends at (6, 9). The canvas is
  // not cleared between the draws, but red covered rows 2 to 5, so both probes read fresh pixels.
  EXPECT_EQ(Lumo::Testing::PixelAt(*canvas, 3, 6), 0xFF00FF00u);
  EXPECT_EQ(Lumo::Testing::PixelAt(*canvas, 6, 9), 0xFF00FF00u);
}

// Positions and offsets beyond a million pixels stop there, so the animation's position plus an
// item's offset cannot overflow; the frame lands far off the canvas. The first file is a
// damaged one as found (its item's attributes unquoted and unspaced).
TEST_F(XmlFrameAnimTest, FarPositionsAndOffsetsStopAtAMillionPixels) {
  WriteFrames();
  struct Case {
    const char* xml;
    // The expected values after limiting. Each stays within a million either way, so a sum of two
    // is at most two million and fits an int easily. In the third case -1000001 becomes -1000000
    // and cancels the base, leaving x = 0; y = -1000000 + 1 still keeps the frame off the canvas.
    int baseX, baseY, offsetX, offsetY;
  } const cases[] = {
      {"<anims><fire x=\"3\"><item name=\"i\"x=2147483647/></fire></anims>", 3, 0, 1000000, 0},
      {"<a><fire x=\"-2147483648\" y=\"99999999999\"><item name=\"images/fire/red.png\" x=\"-2147483648\" "
       "y=\"2147483647\"/></fire></a>",
       -1000000, 1000000, -1000000, 1000000},
      {"<a><fire x=\"1000000\" y=\"-1000000\"><item name=\"images/fire/red.png\" x=\"-1000001\" y=\"1\"/>"
       "</fire></a>",
       1000000, -1000000, -1000000, 1},
  };
  for (const Case& c : cases) {
    WriteText("data/fire.xml", c.xml);
    XmlFrameAnim anim(effects_);
    // Loading succeeds even for the first file, whose item names a picture that does not exist.
    ASSERT_TRUE(anim.LoadFromFile("data/fire.xml", "fire", true)) << c.xml;
    ASSERT_EQ(anim.FrameCount(), 1) << c.xml;
    EXPECT_EQ(anim.Item(0).baseX, c.baseX) << c.xml;
    EXPECT_EQ(anim.Item(0).baseY, c.baseY) << c.xml;
    EXPECT_EQ(anim.Item(0).offsetX, c.offsetX) << c.xml;
    EXPECT_EQ(anim.Item(0).offsetY, c.offsetY) << c.xml;
    constexpr uint32_t kBack = 0xFF000000;
    const auto canvas = Lumo::Testing::FilledImage(8, 8, kBack);
    Lumo::Graphics graphics(canvas.get());
    // Without Start nothing would be drawn anywhere, and the unchanged canvas would prove nothing
    // about the position.
    anim.Start();
    anim.Draw(graphics);
    EXPECT_EQ(Lumo::Testing::PixelsOf(*canvas), std::vector<uint32_t>(64, kBack)) << c.xml;
  }
}

// The archive format written by hand: magic, version, one record, the end, the data, every
// byte scrambled.
std::string OneEntryArchive(const std::string& name, const std::string& data) {
  std::string plain;
  // Appends to plain by reference, low byte first, so the order of the calls is the order of the
  // bytes in the file.
  auto u32 = [&plain](uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) plain += static_cast<char>((value >> shift) & 0xFF);
  };
  u32(Lumo::PakFormat::kMagic);
  u32(Lumo::PakFormat::kVersion);
  plain += '\0';
  // The name's length is one byte, so a name can have at most 255 characters.
  plain += static_cast<char>(name.size());
  plain += name;
  u32(static_cast<uint32_t>(data.size()));
  u32(0);
  u32(0);
  // This mark ends the directory; the entry's data has to come directly after it.
  plain += static_cast<char>(Lumo::PakFormat::kEndOfDirectory);
  plain += data;
  // The XOR runs last, over the finished bytes, so the header, directory and data are scrambled
  // alike. The same XOR applied again restores them.
  for (char& byte : plain) byte = static_cast<char>(byte ^ Lumo::PakFormat::kScrambleByte);
  return plain;
}

TEST_F(XmlFrameAnimTest, TheFileMayLieInTheArchive) {
  folder_.Write("main.pak",
                OneEntryArchive("data\\packedfire.xml", "<a><fire time=\"0.5\"><item name=\"x.png\"/></fire></a>"));
  ASSERT_TRUE(Lumo::PakInterface::Instance().MountArchive(folder_ / "main.pak"));
  XmlFrameAnim anim(effects_);
  // The entry was stored with a backslash and is asked for with a forward slash, so the lookup has
  // to treat the two as the same.
  ASSERT_TRUE(anim.LoadFromFile("data/packedfire.xml", "fire", false));
  // 0.5 is exact in binary floating point, so comparing for equality works.
  EXPECT_EQ(anim.frameTime, 0.5f);
  EXPECT_EQ(anim.FrameCount(), 1);
}

}  // namespace
