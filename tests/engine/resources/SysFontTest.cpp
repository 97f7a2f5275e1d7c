// System fonts through fontconfig and FreeType. The pixel values depend on the FreeType
// version and the DejaVu faces installed (fonts-dejavu-core); the tests check relations
// that hold for any of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/SysFont.h"
#include "platform/SystemFont.h"

namespace Lumo {
namespace {

// Measures text in system fonts and draws it on blank in-memory images, then compares the results
// with each other instead of with stored pictures. Canvas makes the image, a Graphics on top of it
// takes the drawing, and InkBox reduces the pixels to the box that holds ink. The image must
// outlive the Graphics, which is given a bare pointer to it.
std::unique_ptr<MemoryImage> Canvas(int width, int height) {
  auto image = std::make_unique<MemoryImage>(nullptr);
  image->MakeBlank(width, height);
  return image;
}

// The rows and columns that hold any drawn pixel, as (left, top, right, bottom).
IntRect InkBox(MemoryImage& image) {
  const uint32_t* pixels = image.AccessPixels();
  // The limits start inverted, so an image without ink yields left and top at the image size and
  // right and bottom at -1.
  int left = image.PixelWidth(), top = image.PixelHeight(), right = -1, bottom = -1;
  for (int y = 0; y < image.PixelHeight(); ++y) {
    for (int x = 0; x < image.PixelWidth(); ++x) {
      // Any bit counts as ink, alpha included, so opaque black on a blank image is found too.
      if (pixels[y * image.PixelWidth() + x] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // The box is inclusive and fills the width and height fields with the right and bottom
  // positions, not with extents. The tests below read them in that sense.
  return IntRect(left, top, right, bottom);
}

TEST(SystemFontTest, WindowsFaceNamesResolveToDejaVu) {
  struct Case {
    const char* faceName;
    const char* family;
  } const cases[] = {
      {"Arial", "DejaVu Sans"},     {"Tahoma", "DejaVu Sans"},           {"Arial Unicode MS", "DejaVu Sans"},
      {"SansSerif", "DejaVu Sans"}, {"COURIER NEW", "DejaVu Sans Mono"}, {"DejaVu Serif", "DejaVu Serif"}};
  // Upper-case "COURIER NEW" shows that case is ignored, and "DejaVu Serif" that a family that is
  // no Windows name stays as it is.
  for (const Case& c : cases) EXPECT_EQ(Platform::SubstituteFamily(c.faceName), c.family) << c.faceName;
  const Platform::FaceLocation regular = Platform::FindFontFace("Arial", false, false);
  const Platform::FaceLocation bold = Platform::FindFontFace("Arial", true, false);
  // Only the file name is compared, since the folder depends on the installation.
  EXPECT_NE(regular.path.find("DejaVuSans.ttf"), std::string::npos) << regular.path;
  EXPECT_NE(bold.path.find("DejaVuSans-Bold.ttf"), std::string::npos) << bold.path;
  EXPECT_TRUE(bold.bold);
  EXPECT_NE(Platform::FindFontFace("Courier New", false, false).path.find("DejaVuSansMono"), std::string::npos);
}

TEST(SysFontTest, SizeIsACharacterHeightAtTheResolution) {
  const SysFont standard("Arial", 12, false, false, false);
  // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels.
  EXPECT_EQ(standard.PixelSize(), 16);
  EXPECT_EQ(SysFont(120, "Arial", 12, kAnsiCharset, false, false, false).PixelSize(), 20);
  // 10 points give 13.33 pixels, which becomes 13.
  EXPECT_EQ(SysFont(96, "Arial", 10, kAnsiCharset, false, false, false).PixelSize(), 13);
  EXPECT_GT(standard.Ascent(), 12);
  // The height also covers the part of the cell below the baseline.
  EXPECT_GT(standard.Height(), standard.Ascent());
  EXPECT_EQ(standard.AscentPadding(), 0);
  EXPECT_EQ(standard.LineSpacingOffset(), 0);
  EXPECT_EQ(standard.LineSpacing(), standard.Height());
}

TEST(SysFontTest, MeasuresInTheAdvancesItDrawsWith) {
  SysFont font("Arial", 12, false, false, false);
  EXPECT_EQ(font.MeasureText(L""), 0);
  const std::wstring text = L"Hello, world";
  int sum = 0;
  for (const wchar_t c : text) sum += font.MeasureChar(c);
  // The width is the plain sum of the single advances. Kerning between pairs in MeasureText alone
  // would break this.
  EXPECT_EQ(font.MeasureText(text), sum);
  EXPECT_EQ(font.MeasureChar(L'W'), font.MeasureText(L"W"));
  EXPECT_EQ(font.MeasureTextW(text), font.MeasureText(text)) << "the wide set measures too";
  EXPECT_EQ(font.MeasureCharW(L'W'), font.MeasureChar(L'W'));
  EXPECT_EQ(font.MeasureChar(0xE000), 0) << "a character without a glyph has no width";
  SysFont mono("Courier New", 12, false, false, false);
  // The narrowest and the widest letters only measure the same if the substitute is really a
  // monospaced face.
  EXPECT_EQ(mono.MeasureText(L"iiii"), mono.MeasureText(L"WWWW"));
  SysFont bold("Arial", 12, true, false, false);
  EXPECT_GT(bold.MeasureText(text), font.MeasureText(text));
}

TEST(SysFontTest, DrawsAtTheBaselineWithinTheClipAndTheOrigin) {
  SysFont font("Arial", 12, false, false, false);
  auto image = Canvas(120, 40);
  Graphics graphics(image.get());
  // The drawing starts at x 0, so the ink may begin at column 10 at the earliest, and all rows
  // move down by 5.
  graphics.ShiftOrigin(10, 5);
  font.RenderText(graphics, 0, font.Ascent(), L"HHH", RgbaColor(255, 0, 0), graphics.clip);
  const IntRect ink = InkBox(*image);
  // The cell's top lies at y - ascent + 1: the capitals' tops sit below it, their feet on
  // the baseline at y + 1.
  EXPECT_GE(ink.x, 10);
  EXPECT_EQ(ink.height, 5 + font.Ascent());
  // With y equal to the ascent the cell's top is row 1, or row 6 after the shift.
  EXPECT_GT(ink.y, 6);
  EXPECT_LE(ink.width, 10 + font.MeasureText(L"HHH"));
  // Only red is drawn, opaque where covered, whatever the colour's alpha.
  uint32_t reddest = 0;
  for (const uint32_t pixel : std::vector<uint32_t>(image->AccessPixels(), image->AccessPixels() + 120 * 40)) {
    // The low 16 bits are green and blue, which pure red must leave at zero, also in the blended
    // edge pixels.
    EXPECT_EQ(pixel & 0x0000FFFF, 0u);
    // Alpha is the top byte, so the largest value is the most opaque pixel and, among equals, the
    // reddest.
    reddest = std::max(reddest, pixel);
  }
  EXPECT_EQ(reddest >> 24, 0xFFu);
  // One step below full red is allowed for rounding in the blend.
  EXPECT_GE((reddest >> 16) & 0xFF, 0xFEu);

  auto clipped = Canvas(120, 40);
  Graphics clipping(clipped.get());
  clipping.SetClip(0, 0, 14, 40);
  font.RenderText(clipping, 0, font.Ascent(), L"HHH", RgbaColor(255, 0, 0, 10), clipping.clip);
  // The clip is 14 columns wide from 0, so 13 is the last column that may hold ink.
  EXPECT_LE(InkBox(*clipped).width, 13);
}

TEST(SysFontTest, UnderlineAndItalicChangeThePicture) {
  SysFont plain("Arial", 12, false, false, false);
  SysFont underlined("Arial", 12, false, false, true);
  SysFont italic("Arial", 12, false, true, false);
  // Text, place and colour are the same for all three fonts, so a difference between the boxes
  // comes from the style alone.
  const auto draw = [](SysFont& font) {
    auto image = Canvas(80, 30);
    Graphics graphics(image.get());
    font.RenderText(graphics, 2, 20, L"Il", kOpaqueBlack, graphics.clip);
    return image;
  };
  auto plainImage = draw(plain);
  auto underlinedImage = draw(underlined);
  auto italicImage = draw(italic);
  // Neither letter of "Il" reaches below the baseline, so the underline is the lowest ink.
  EXPECT_GT(InkBox(*underlinedImage).height, InkBox(*plainImage).height);
  // The slant moves the right edge, but by how much depends on the face, so only a difference is
  // required.
  EXPECT_NE(InkBox(*italicImage).width, InkBox(*plainImage).width);
}

TEST(SysFontTest, ClonesAreIndependent) {
  auto original = std::make_unique<SysFont>("Tahoma", 8, false, false, false);
  const int width = original->MeasureText(L"Tahoma");
  std::unique_ptr<Font> clone = original->Clone();
  // The original goes before the clone is used, so a clone that still leaned on its face or glyphs
  // would fail here.
  original.reset();
  EXPECT_EQ(clone->MeasureText(L"Tahoma"), width);
  auto image = Canvas(60, 20);
  Graphics graphics(image.get());
  clone->RenderText(graphics, 0, 12, L"Tahoma", kOpaqueWhite, graphics.clip);
  // A blank image would give -1, so this shows that something was drawn.
  EXPECT_GT(InkBox(*image).width, 0);
}

TEST(SysFontTest, AnUnknownFaceStillDraws) {
  SysFont font("No Such Face Anywhere", 12, false, false, false);
  EXPECT_GT(font.MeasureText(L"abc"), 0) << "fontconfig falls back to a face it has";
}

}  // namespace
}  // namespace Lumo
