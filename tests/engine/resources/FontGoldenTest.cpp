// A line of Latin and Cyrillic text drawn by an image font that fontgen made from DejaVu
// Sans (fill, outline and shadow layers) at scale 1 and 2, and by a system font. The
// pixels depend on the FreeType version and the DejaVu faces (fonts-dejavu-core); set
// LUMO_UPDATE_GOLDEN=1 to write the pictures afresh, and look at them before committing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/FontData.h"
#include "engine/resources/ImageFont.h"
#include "engine/resources/SysFont.h"
#include "tests/support/FontTestHost.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

constexpr const wchar_t* kLine =
    L"Zentaria Mahjong \u2014 \u041C\u0430\u0434\u0436\u043E\u043D\u0433: "
    L"\u0441\u044A\u0435\u0448\u044C \u0435\u0449\u0451!";
constexpr int kMargin = 6;
constexpr uint32_t kJade = 0xFF2E7D5B;
constexpr RgbaColor kIvory(244, 235, 217);

Testing::PngPicture PictureOf(MemoryImage& image) {
  return {image.PixelWidth(), image.PixelHeight(), Testing::PixelsOf(image)};
}

// The line on a jade background, with a margin around the font's line.
void ExpectLineMatches(Font& font, const std::string& golden) {
  const int width = font.MeasureTextW(kLine) + 2 * kMargin;
  const int height = font.LineSpacing() + 2 * kMargin;
  const auto canvas = Testing::FilledImage(width, height, kJade);
  Graphics graphics(canvas.get());
  font.RenderTextW(graphics, kMargin, kMargin + font.Ascent(), kLine, kIvory, graphics.clip);
  Testing::ExpectMatchesGolden(std::string(LUMO_GOLDEN_DIR) + "/" + golden + ".png", PictureOf(*canvas));
}

TEST(FontGoldenTest, AFontgenFontAtScaleOne) {
  Testing::FontTestHost host;
  ImageFont font(&host, std::string(LUMO_TEST_FONTS_DIR) + "/Layered16");
  ASSERT_TRUE(font.Data().Initialised());
  ASSERT_TRUE(host.errors.empty());
  ExpectLineMatches(font, "fontgen_scale1");
}

TEST(FontGoldenTest, AFontgenFontAtScaleTwo) {
  Testing::FontTestHost host;
  ImageFont font(&host, std::string(LUMO_TEST_FONTS_DIR) + "/Layered16");
  ASSERT_TRUE(font.Data().Initialised());
  font.UseScale(2.0);
  ExpectLineMatches(font, "fontgen_scale2");
}

TEST(FontGoldenTest, TheSameLineThroughASystemFont) {
  SysFont font("Tahoma", 12, false, false, false);
  ExpectLineMatches(font, "sysfont");
}

}  // namespace
}  // namespace Lumo
