// The font description language: what each command stores, the errors it reports, and
// fonts of a glyph strip and a legacy width file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/base/TextConversion.h"
#include "engine/resources/FontData.h"
#include "tests/engine/resources/Utf16Bytes.h"
#include "tests/support/FontTestHost.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

// Drives FontData through real files in a temporary folder and checks what it stored and what it
// reported. FontDataTest puts a picture into the folder, then Load writes a description beside it,
// runs LoadFromFile with host_ collecting errors, and hands the data to the test. The two table
// tests push many small descriptions through that path, one row after another, so each row has to
// start from a new host. LegacyFontTest takes the other way in: LoadLegacyFont gets a strip
// already in memory and a width file. Since a load can return true and still have failed, the
// tests ask Initialised() for the outcome.
constexpr int kSheetWidth = 16;
// The rectangle cases rest on this 16 by 8 size: (4, 0, 12, 8) ends at 4 + 12 = 16 and just fits,
// while (1, 0, 16, 8) ends at 17 and is refused. A change here means new numbers there.
constexpr int kSheetHeight = 8;

class FontDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::PngPicture sheet{kSheetWidth, kSheetHeight, std::vector<uint32_t>(kSheetWidth * kSheetHeight, 0xFFFFFFFF)};
    // A fatal failure in SetUp keeps the test body from running, so a picture that was not written
    // does not show up as a string of misleading image errors.
    ASSERT_TRUE(Testing::WritePng(folder_ / "sheet.png", sheet));
  }

  // A font data read from the description text; host_ holds its errors.
  std::unique_ptr<FontData> Load(const std::string& description) {
    // Without a new host, the errors and loaded paths of one table row would be counted against
    // the next.
    host_ = Testing::FontTestHost();
    // The description lies in the same folder as sheet.png, because the bare name 'sheet.png' is
    // expected to resolve to that folder.
    folder_.Write("font.txt", description);
    auto data = std::make_unique<FontData>();
    // True is expected even for descriptions full of errors; it says nothing about success. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(data->LoadFromFile(&host_, folder_ / "font.txt"));
    return data;
  }

  // The error texts reported, without the file prefix and the statement.
  std::vector<std::wstring> ErrorTexts() const {
    std::vector<std::wstring> texts;
    for (const std::wstring& message : host_.errors) {
      const size_t start = message.find(L"\r\n") + 2;
      texts.push_back(message.substr(start, message.find(L" on Line ") - start));
    }
    return texts;
  }

  TempFolder folder_;
  // Replaced by each Load, so it describes the latest load; tests that call LoadFromFile
  // themselves use the unused one that a new fixture brings.
  Testing::FontTestHost host_;
};

using Testing::Utf16Bytes;

// Gives a row layer 0 with an image already set, which LayerSetImageMap needs before it accepts
// rectangles. Both statements are closed, so further ones can simply be appended.
constexpr const char* kMain = "CreateLayer Main;\r\nLayerSetImage Main 'sheet.png';\r\n";

// Layers are indexed in the order of their creation. at() throws on a missing layer, which fails
// the test instead of reading past the end. The reference is good for as long as the data lives.
const FontLayer& LayerAt(const FontData& data, size_t index) { return *data.Layers().at(index); }

TEST_F(FontDataTest, EachCommandStoresWhatItSays) {
  struct Case {
    const char* name;
    std::string description;
    // Runs even when the load reported errors, since the expectations before it are not fatal.
    std::function<void(const FontData&)> check;
  } const cases[] = {
      {"SetDefaultPointSize", "SetDefaultPointSize 12", [](const FontData& d) { EXPECT_EQ(d.DefaultPointSize(), 12); }},
      {"SetCharMap maps the low bytes", Utf16Bytes(u"SetCharMap ('a', 'b') ('\xC6', '\u0416')"),
       [](const FontData& d) {
         EXPECT_EQ(d.MapCharacter(L'a'), L'\xC6');
         // U+0416 keeps its low byte: 0x0416 & 0xFF = 0x16.
         EXPECT_EQ(d.MapCharacter(L'b'), 0x16);
         EXPECT_EQ(d.MapCharacter(L'c'), L'c');
         // 0x461 has the low byte 0x61, which is 'a' and is mapped above. A lookup by low byte
         // alone would wrongly give 0xC6 here.
         EXPECT_EQ(d.MapCharacter(0x461), 0x461) << "characters above 255 are not mapped";
       }},
      {"names of commands and layers ignore case", "createlayer main; LAYERSETASCENT MAIN 3",
       [](const FontData& d) { EXPECT_EQ(LayerAt(d, 0).ascent, 3); }},
      {"CreateLayerFrom copies glyphs and shares the image",
       std::string(kMain) +
           "LayerSetCharWidths Main ('x') (5); LayerSetKerningPairs Main ('xy') (3);"
           "CreateLayerFrom Copy Main; LayerSetCharWidths Copy ('x') (7); LayerSetKerningPairs Copy ('xy') (4)",
       [](const FontData& d) {
         // The copy is changed after it is made. The original still holding 5 and 3 proves that
         // glyphs and their kerning are not shared between the layers.
         EXPECT_EQ(LayerAt(d, 0).Glyph(L'x')->width, 5);
         EXPECT_EQ(LayerAt(d, 0).Glyph(L'x')->Kerning(L'y'), 3);
         EXPECT_EQ(LayerAt(d, 1).Glyph(L'x')->width, 7);
         EXPECT_EQ(LayerAt(d, 1).Glyph(L'x')->Kerning(L'y'), 4);
         EXPECT_EQ(LayerAt(d, 1).image, LayerAt(d, 0).image);
       }},
      {"tags are upper-cased", "CreateLayer Main; LayerRequireTags Main ('bold', 'Big'); LayerExcludeTags Main ('x')",
       [](const FontData& d) {
         EXPECT_EQ(LayerAt(d, 0).requiredTags, (std::vector<std::wstring>{L"BOLD", L"BIG"}));
         EXPECT_EQ(LayerAt(d, 0).excludedTags, std::vector<std::wstring>{L"X"});
       }},
      {"point sizes", "CreateLayer Main; LayerPointRange Main 10 20; LayerSetPointSize Main 16",
       [](const FontData& d) {
         EXPECT_EQ(LayerAt(d, 0).minPointSize, 10);
         EXPECT_EQ(LayerAt(d, 0).maxPointSize, 20);
         EXPECT_EQ(LayerAt(d, 0).pointSize, 16);
       }},
      {"draw mode", "CreateLayer Main; LayerSetDrawMode Main 1",
       [](const FontData& d) { EXPECT_EQ(LayerAt(d, 0).drawMode, 1); }},
      {"colours are fractions of 255, truncated and not clamped",
       "CreateLayer Main; LayerSetColorMult Main (1, 1, 1, 0.5); LayerSetColorAdd Main (0.2, 0, 2, -0.1)",
       [](const FontData& d) {
         // 0.5 * 255 = 127.5 is truncated to 127.
         EXPECT_EQ(LayerAt(d, 0).colourMultiplier, RgbaColor(255, 255, 255, 127));
         // 0.2 * 255 = 51, 2 * 255 = 510 and -0.1 * 255 = -25.5, cut towards zero to -25. The
         // channels must therefore hold values outside 0 to 255.
         EXPECT_EQ(LayerAt(d, 0).colourAddend, RgbaColor(51, 0, 510, -25));
       }},
      {"layer numbers",
       "CreateLayer Main; LayerSetAscent Main 11; LayerSetAscentPadding Main 2; LayerSetLineSpacingOffset Main -1;"
       "LayerSetSpacing Main 3; LayerSetBaseOrder Main -4",
       [](const FontData& d) {
         const FontLayer& layer = LayerAt(d, 0);
         EXPECT_EQ(layer.ascent, 11);
         EXPECT_EQ(layer.ascentPadding, 2);
         EXPECT_EQ(layer.lineSpacingOffset, -1);
         EXPECT_EQ(layer.spacing, 3);
         EXPECT_EQ(layer.baseOrder, -4);
       }},
      {"an offset list of defined numbers", "Define DX 3; CreateLayer Main; LayerSetOffset Main (DX, -2)",
       [](const FontData& d) {
         // A defined name is resolved inside a list, whereas the same name as a plain int
         // parameter is a type failure in the error table below.
         EXPECT_EQ(LayerAt(d, 0).offsetX, 3);
         EXPECT_EQ(LayerAt(d, 0).offsetY, -2);
       }},
      {"glyph widths and orders make the glyph pages they need",
       Utf16Bytes(
           u"CreateLayer Main; LayerSetCharWidths Main ('a', '\u0416') (5, 9); LayerSetCharOrders Main ('a') (-200)"),
       [](const FontData& d) {
         const FontLayer& layer = LayerAt(d, 0);
         EXPECT_EQ(layer.Glyph(L'a')->width, 5);
         EXPECT_EQ(layer.Glyph(L'\u0416')->width, 9);
         // A page covers 256 characters: 0x416 / 256 gives page 4, and 'a' lies on page 0. Page 1,
         // which no glyph needs, must stay unmade.
         EXPECT_TRUE(layer.HasPage(4));
         EXPECT_EQ(layer.Glyph(L'a')->order, -200);
         EXPECT_TRUE(layer.HasPage(0));
         EXPECT_FALSE(layer.HasPage(1));
       }},
      {"image rectangles up to the image's edges set the layer height",
       std::string(kMain) + "LayerSetCharOffsets Main ('a', 'b') ((1, 4), (0, -1));"
                            "LayerSetImageMap Main ('a', 'b') ((0, 0, 4, 5), (4, 0, 12, 8))",
       [](const FontData& d) {
         const FontLayer& layer = LayerAt(d, 0);
         EXPECT_EQ(layer.Glyph(L'a')->imageRect, IntRect(0, 0, 4, 5));
         EXPECT_EQ(layer.Glyph(L'b')->imageRect, IntRect(4, 0, 12, 8));
         EXPECT_EQ(layer.Glyph(L'a')->offsetX, 1);
         EXPECT_EQ(layer.Glyph(L'b')->offsetY, -1);
         // The height is the largest of rectangle height plus vertical offset: 'a' gives 5 + 4 =
         // 9, 'b' gives 8 - 1 = 7. It is worked out when the map is set, so the offsets have to
         // come first to count.
         EXPECT_EQ(layer.height, 9) << "5 + 4 for 'a'";
       }},
      {"offsets set after the map leave the height",
       std::string(kMain) + "LayerSetImageMap Main ('a') ((0, 0, 4, 5));"
                            "LayerSetCharOffsets Main ('a') ((0, 3))",
       [](const FontData& d) { EXPECT_EQ(LayerAt(d, 0).height, 5); }},
      {"kerning values are signed bytes",
       "CreateLayer Main; LayerSetCharWidths Main ('a') (1); LayerSetKerningPairs Main ('ab', 'ac') (200, -3)",
       [](const FontData& d) {
         // 200 does not fit a signed byte and wraps to 200 - 256 = -56.
         EXPECT_EQ(LayerAt(d, 0).Glyph(L'a')->Kerning(L'b'), -56);
         EXPECT_EQ(LayerAt(d, 0).Glyph(L'a')->Kerning(L'c'), -3);
         EXPECT_EQ(LayerAt(d, 0).Glyph(L'a')->Kerning(L'd'), 0);
       }},
      {"kerning stops at the first pair whose glyph page is missing",
       Utf16Bytes(u"CreateLayer Main; LayerSetCharWidths Main ('a') (1);"
                  u"LayerSetKerningPairs Main ('ab', '\u0416a', 'ac') (1, 2, 3)"),
       [](const FontData& d) {
         // Only 'a' was given a width, so page 4 for U+0416 does not exist. The second pair ends
         // the command there, the third is not stored, and no error is reported.
         EXPECT_EQ(LayerAt(d, 0).Glyph(L'a')->Kerning(L'b'), 1);
         EXPECT_EQ(LayerAt(d, 0).Glyph(L'a')->Kerning(L'c'), 0);
       }},
      {"rectangle lists span widths from a rectangle", "CreateHorzSpanRectList R (0, 10, 0, 20) (5, 6, 7)",
       [](const FontData& d) {
         // Each rectangle starts where the last one ended: 0, 0 + 5 = 5, 5 + 6 = 11. Top 10 and
         // height 20 are carried over, while the width 0 of the given rectangle is replaced by 5,
         // 6 and 7. Looking up "r" for R also shows that defined names ignore case.
         EXPECT_EQ(DescParserW::ElementToText(*d.FindDefine(L"r")),
                   L"((0, 10, 5, 20), (5, 10, 6, 20), (11, 10, 7, 20))");
       }},
      {"Define keeps words with their quotes and copies named values",
       "Define A 'x y'; Define B A; Define C (1, A); Define D (C)",
       [](const FontData& d) {
         EXPECT_EQ(DescParserW::ElementToText(*d.FindDefine(L"A")), L"'x y'");
         EXPECT_EQ(DescParserW::ElementToText(*d.FindDefine(L"b")), L"'x y'");
         EXPECT_EQ(DescParserW::ElementToText(*d.FindDefine(L"C")), L"(1, 'x y')");
         // The value of C is itself a list and goes in whole, hence the double brackets.
         EXPECT_EQ(DescParserW::ElementToText(*d.FindDefine(L"D")), L"((1, 'x y'))");
       }},
  };
  for (const Case& c : cases) {
    const auto data = Load(c.description);
    EXPECT_TRUE(data->Initialised()) << c.name;
    EXPECT_TRUE(host_.errors.empty()) << c.name << ": " << (host_.errors.empty() ? "" : EncodeUtf8(host_.errors[0]));
    c.check(*data);
  }
}

TEST_F(FontDataTest, TwoLayersOfOneImageFileShareOneLoadedImage) {
  const auto data = Load(std::string(kMain) + "CreateLayer Other; LayerSetImage Other \"sheet.png\"");
  ASSERT_TRUE(data->Initialised());
  // The exact list matters: a second entry would mean that the file was read again for the layer
  // Other.
  EXPECT_EQ(host_.loadedPaths, std::vector<std::string>{folder_ / "sheet.png"});
  EXPECT_EQ(LayerAt(*data, 0).image, LayerAt(*data, 1).image);
}

TEST_F(FontDataTest, ErrorsStopTheDescriptionWithTheirTexts) {
  struct Case {
    const char* name;
    std::string description;
    // In the order reported. A specific cause can come before the general one: an undefined layer
    // gives "Undefined Layer" and then "Invalid Paramater Type".
    std::vector<std::wstring> errors;
    // True only in the last row: creating a layer twice, here as Main and MAIN, is reported but
    // does not fail the load.
    bool initialised;
  } const cases[] = {
      {"an unknown command", "Frobnicate 1", {L"Unknown Command"}, false},
      {"a wrong parameter count", "SetDefaultPointSize 1 2", {L"Invalid Number of Parameters"}, false},
      {"a defined number as an int",
       "Define DX 3; CreateLayer Main; LayerSetAscent Main DX",
       {L"Invalid Paramater Type"},
       false},
      {"a quoted number as an int", "CreateLayer Main; LayerSetAscent Main '3'", {L"Invalid Paramater Type"}, false},
      {"a list as a name", "CreateLayer (Main)", {L"Invalid Paramater Type"}, false},
      {"a literal as a defined name", "Define 5x 1", {L"Invalid Paramater Type"}, false},
      {"an undefined layer", "LayerSetAscent Main 3", {L"Undefined Layer", L"Invalid Paramater Type"}, false},
      {"a draw mode other than 0 or 1",
       "CreateLayer Main; LayerSetDrawMode Main 2",
       {L"Invalid Paramater Type"},
       false},
      {"a colour of three values",
       "CreateLayer Main; LayerSetColorMult Main (1, 1, 1)",
       {L"Invalid Paramater Type"},
       false},
      {"lists of different lengths",
       "CreateLayer Main; LayerSetCharWidths Main ('a', 'b') (1)",
       {L"List Size Mismatch"},
       false},
      {"a bad entry is skipped, the rest stored",
       "CreateLayer Main; LayerSetCharWidths Main ('ab', 'c') (1, 2)",
       {L"Invalid Paramater Type"},
       false},
      {"a name that is not defined in a list",
       "CreateLayer Main; LayerSetCharWidths Main (nothing) (1)",
       {L"Unable to Dereference \"nothing\"", L"Invalid Paramater Type"},
       false},
      {"a name redefined in terms of itself", "Define L (1); Define L (L, 2)", {L"Unable to Dereference \"L\""}, false},
      {"an image map before the image",
       "CreateLayer Main; LayerSetImageMap Main ('a') ((0, 0, 1, 1))",
       {L"Layer image not set"},
       false},
      {"a rectangle one pixel too wide",
       std::string(kMain) + "LayerSetImageMap Main ('a', 'b') ((0, 0, 1, 1), (1, 0, 16, 8))",
       {L"Image rectangle out of bounds"},
       false},
      {"a rectangle left of the image",
       std::string(kMain) + "LayerSetImageMap Main ('a') ((-1, 0, 1, 1))",
       {L"Image rectangle out of bounds"},
       false},
      {"an image file that cannot be read",
       "CreateLayer Main; LayerSetImage Main 'missing.png'",
       {L"Failed to Load Image"},
       false},
      {"a second layer of one name",
       "CreateLayer Main; CreateLayer MAIN; LayerSetAscent Main 3",
       {L"Layer Already Exists"},
       true},
  };
  for (const Case& c : cases) {
    const auto data = Load(c.description);
    EXPECT_EQ(data->Initialised(), c.initialised) << c.name;
    // Whole lists are compared, so an extra error or a changed order fails the row too.
    EXPECT_EQ(ErrorTexts(), c.errors) << c.name;
  }
}

TEST_F(FontDataTest, AnErrorNamesTheFileTheLineAndTheStatement) {
  const auto data = Load("# a font\r\nCreateLayer Main;\r\nLayerSetAscent Main\r\n  x;\r\nCreateLayer Never;");
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_EQ(host_.errors[0], L"Font Descriptor Error in " + WidenString(folder_ / "font.txt") +
                                 L"\r\nInvalid Paramater Type on Line 3:\r\n\r\nLayerSetAscent Main\nx");
  EXPECT_EQ(data->Layers().size(), 1u) << "statements after the failing one do not run";
}

TEST_F(FontDataTest, WhatStatementsBeforeAFailureStoredStays) {
  // The rectangle for 'b' ends at 9 + 8 = 17, one pixel past the sheet. Those for 'a' and 'c' both
  // fit, so a missing 'c' can only come from the command stopping.
  const auto data = Load(std::string(kMain) +
                         "LayerSetImageMap Main ('a', 'b', 'c') ((0, 0, 2, 2), (9, 0, 8, 1), "
                         "(2, 0, 2, 2))");
  EXPECT_EQ(LayerAt(*data, 0).Glyph(L'a')->imageRect, IntRect(0, 0, 2, 2));
  EXPECT_EQ(LayerAt(*data, 0).Glyph(L'c')->imageRect, IntRect()) << "entries after the bad rectangle are not stored";
}

TEST_F(FontDataTest, AFileThatCannotBeOpenedLeavesTheDataUninitialisedSilently) {
  FontData data;
  // The return value is true here as well; a caller learns of the unreadable file only from
  // Initialised().
  EXPECT_TRUE(data.LoadFromFile(&host_, folder_ / "absent"));
  EXPECT_FALSE(data.Initialised());
  EXPECT_TRUE(host_.errors.empty());
}

TEST_F(FontDataTest, WithoutAHostErrorsAreNotShown) {
  folder_.Write("bad.txt", "Frobnicate");
  FontData data;
  // An unknown command makes the load report an error, which has to work with a null host.
  EXPECT_TRUE(data.LoadFromFile(nullptr, folder_ / "bad.txt"));
  EXPECT_FALSE(data.Initialised());
}

class LegacyFontTest : public ::testing::Test {
 protected:
  TempFolder folder_;
};

TEST_F(LegacyFontTest, WidthsCutTheStripIntoGlyphsLeftToRight) {
  const auto strip = Testing::FilledImage(20, 6, 0xFFFFFFFF);
  // The first two numbers are the width of the space and the ascent; pairs of a character and its
  // width follow. Blanks, tabs and line ends all separate them.
  folder_.Write("widths.txt", "3 5\r\na 4 b 6\r\nc\t2\r\n");
  FontData data;
  ASSERT_TRUE(data.LoadLegacyFont(strip.get(), folder_ / "widths.txt"));
  EXPECT_TRUE(data.Initialised());
  EXPECT_EQ(data.Path(), folder_ / "widths.txt");
  const FontLayer& layer = LayerAt(data, 0);
  EXPECT_EQ(layer.Glyph(L' ')->width, 3);
  EXPECT_EQ(layer.ascent, 5);
  EXPECT_EQ(layer.height, 6);
  // Each glyph starts at the sum of the widths before it, 0, then 4, then 4 + 6 = 10, and takes
  // the full strip height of 6.
  EXPECT_EQ(layer.Glyph(L'a')->imageRect, IntRect(0, 0, 4, 6));
  EXPECT_EQ(layer.Glyph(L'b')->imageRect, IntRect(4, 0, 6, 6));
  EXPECT_EQ(layer.Glyph(L'c')->imageRect, IntRect(10, 0, 2, 6));
  EXPECT_EQ(layer.Glyph(L'c')->width, 2);
  EXPECT_EQ(data.MapCharacter(L'A'), L'a') << "upper case falls back to lower case";
  // Neither D nor d has a glyph, so there is nothing to fall back to and the character stays
  // itself.
  EXPECT_EQ(data.MapCharacter(L'D'), L'D');
  EXPECT_FALSE(data.LoadLegacyFont(strip.get(), folder_ / "widths.txt")) << "loaded once";
}

TEST_F(LegacyFontTest, LowerCaseFallsBackToUpperCase) {
  const auto strip = Testing::FilledImage(20, 6, 0xFFFFFFFF);
  folder_.Write("widths.txt", "3 5 A 4 b 6 B 2");
  FontData data;
  ASSERT_TRUE(data.LoadLegacyFont(strip.get(), folder_ / "widths.txt"));
  EXPECT_EQ(data.MapCharacter(L'a'), L'A');
  EXPECT_EQ(data.MapCharacter(L'b'), L'b') << "both cases have glyphs";
}

TEST_F(LegacyFontTest, GlyphRectanglesStayInsideAStripNarrowerThanTheirWidths) {
  const auto strip = Testing::FilledImage(10, 4, 0xFFFFFFFF);
  // The widths add up to more than the strip's 10 pixels: 'a' covers 0 to 6, 'b' would reach 12
  // and keeps 4 of its 6 pixels, and 'c' would start at 12, beyond the edge.
  folder_.Write("widths.txt", "3 4 a 6 b 6 c 6 d -2 e 1");
  FontData data;
  ASSERT_TRUE(data.LoadLegacyFont(strip.get(), folder_ / "widths.txt"));
  const FontLayer& layer = LayerAt(data, 0);
  EXPECT_EQ(layer.Glyph(L'a')->imageRect, IntRect(0, 0, 6, 4));
  EXPECT_EQ(layer.Glyph(L'b')->imageRect, IntRect(6, 0, 4, 4)) << "cut at the strip's edge";
  EXPECT_EQ(layer.Glyph(L'c')->imageRect, IntRect()) << "wholly outside";
  EXPECT_EQ(layer.Glyph(L'd')->imageRect, IntRect()) << "a negative width";
  EXPECT_EQ(layer.Glyph(L'b')->width, 6) << "the advance stays what the file says";
}

TEST_F(LegacyFontTest, AMissingWidthFileLeavesTheDataUninitialised) {
  const auto strip = Testing::FilledImage(10, 4, 0xFFFFFFFF);
  FontData data;
  // Unlike LoadFromFile, this returns false for a file that cannot be opened.
  EXPECT_FALSE(data.LoadLegacyFont(strip.get(), folder_ / "missing.txt"));
  EXPECT_FALSE(data.Initialised());
  // The layer is there even after the failure, so a layer count above zero does not mean that a
  // font was loaded.
  EXPECT_EQ(data.Layers().size(), 1u);
}

}  // namespace
}  // namespace Lumo
