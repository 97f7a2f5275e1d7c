// Description files that are not descriptions: random bytes and parameters of the wrong
// kind end in the error texts of the language, with nothing loaded and nothing crashed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/base/TextConversion.h"
#include "engine/resources/FontData.h"
#include "engine/resources/ImageFont.h"
#include "tests/support/FontTestHost.h"

namespace Lumo {
namespace {

const std::vector<std::wstring> kErrorTexts = {
    L"Unexpected List End",
    L"Unexpected List Start",
    L"Unterminated Single Quotes",
    L"Unterminated Double Quotes",
    L"Unterminated List",
    L"List Nested Too Deeply",
    L"Missing Command",
    L"Unable to Dereference \"",
    L"Invalid Number of Parameters",
    L"Unknown Command",
    L"Invalid Paramater Type",
    L"List Size Mismatch",
    L"Undefined Layer",
    L"Layer Already Exists",
    L"Layer image not set",
    L"Image rectangle out of bounds",
    L"Failed to Load Image",
};

bool IsErrorText(const std::wstring& message) {
  const size_t start = message.find(L"\r\n");
  if (start == std::wstring::npos) return false;
  for (const std::wstring& text : kErrorTexts) {
    if (message.compare(start + 2, text.size(), text) == 0) return true;
  }
  return false;
}

TEST(FontBadInputTest, RandomBytesEndInTheLanguagesErrorTexts) {
  TempFolder folder;
  std::mt19937 random(20240614);
  int rejected = 0;
  for (int file = 0; file < 300; ++file) {
    std::string bytes;
    // Some files claim to be UTF-16 in either byte order.
    if (file % 3 == 1) bytes = "\xFF\xFE";
    if (file % 3 == 2) bytes = "\xFE\xFF";
    const int length = 1 + static_cast<int>(random() % 2048);
    for (int i = 0; i < length; ++i) bytes += static_cast<char>(random() & 0xFF);
    folder.Write("random", bytes);

    Testing::FontTestHost host;
    ImageFont font(&host, folder / "random");
    // A file of blanks and comments only is an empty description.
    EXPECT_EQ(font.Data().Initialised(), host.errors.empty()) << "file " << file;
    rejected += font.Data().Initialised() ? 0 : 1;
    for (const std::wstring& message : host.errors) EXPECT_TRUE(IsErrorText(message)) << EncodeUtf8(message);
    EXPECT_EQ(font.MeasureTextW(L"Random"), 0);
  }
  EXPECT_GE(rejected, 290);
}

// A description of nothing but ten thousand "(", as a damaged file was found: refused with the
// error text on line 1, not a stack overflow.
TEST(FontBadInputTest, DeeplyNestedListsAreRefused) {
  TempFolder folder;
  folder.Write("nested", std::string(10000, '('));
  Testing::FontTestHost host;
  ImageFont font(&host, folder / "nested");
  EXPECT_FALSE(font.Data().Initialised());
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_NE(host.errors[0].find(L"\r\nList Nested Too Deeply on Line 1:"), std::wstring::npos)
      << EncodeUtf8(host.errors[0]);
}

// Each definition in terms of the one before nests one level deeper: the 64th level is
// defined, the 65th is refused where it would be built.
TEST(FontBadInputTest, ListsDefinedInTermsOfListsNestNoDeeperThanWritten) {
  std::string description = "Define A0 (1);\r\n";
  for (int level = 1; level <= 64; ++level) {
    description += "Define A" + std::to_string(level) + " (A" + std::to_string(level - 1) + ");\r\n";
  }
  TempFolder folder;
  folder.Write("chain", description);
  Testing::FontTestHost host;
  FontData data;
  data.LoadFromFile(&host, folder / "chain");
  EXPECT_FALSE(data.Initialised());
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_NE(host.errors[0].find(L"\r\nList Nested Too Deeply on Line 65:"), std::wstring::npos)
      << EncodeUtf8(host.errors[0]);
  ASSERT_NE(data.FindDefine(L"A63"), nullptr);
  EXPECT_EQ(DescParserW::ElementToText(*data.FindDefine(L"A63")),
            std::wstring(64, L'(') + L"1" + std::wstring(64, L')'));
  EXPECT_EQ(data.FindDefine(L"A64"), nullptr);
}

TEST(FontBadInputTest, EveryParameterOfTheWrongKindIsATypeFailure) {
  // After a layer "L" with an image and the defined names W (a word) and P (a list).
  const char* const statements[] = {
      "Define (x) 1",
      "Define 'x' 1",
      "CreateHorzSpanRectList (R) (0, 0, 0, 0) (1)",
      "CreateHorzSpanRectList R (0, 0, 0) (1)",
      "CreateHorzSpanRectList R W (1)",
      "CreateHorzSpanRectList R (0, 0, 0, 0) (x1)",
      "SetDefaultPointSize W",
      "SetDefaultPointSize (1)",
      "SetDefaultPointSize 1.5",
      "SetCharMap W ('a')",
      "SetCharMap ('a') ((b))",
      "SetCharMap ('ab') ('c')",
      "CreateLayer (L2)",
      "CreateLayerFrom L2 (L)",
      "CreateLayerFrom (L2) L",
      "LayerRequireTags (L) ('a')",
      "LayerRequireTags L W",
      "LayerExcludeTags L ((a))",
      "LayerPointRange L 1 x",
      "LayerPointRange L '1' 2",
      "LayerSetPointSize L P",
      "LayerSetImage L (sheet.png)",
      "LayerSetImage L P",
      "LayerSetDrawMode L -1",
      "LayerSetColorMult L (1, 1, 1, x)",
      "LayerSetColorAdd L (1, 1, 1, 1, 1)",
      "LayerSetAscent L 0xg",
      "LayerSetAscentPadding L ()",
      "LayerSetLineSpacingOffset L W",
      "LayerSetOffset L (1)",
      "LayerSetOffset L 1",
      "LayerSetCharWidths L ('a') ('b')",
      "LayerSetCharWidths L (W) (1)",
      "LayerSetSpacing L +1",
      "LayerSetImageMap L ('a') ((0, 0, 1))",
      "LayerSetImageMap L ('a') W",
      "LayerSetCharOffsets L ('a') ((1, 2, 3))",
      "LayerSetCharOffsets L ('a') (5)",
      "LayerSetKerningPairs L ('a') (1)",
      "LayerSetKerningPairs L ('ab') (1.0)",
      "LayerSetBaseOrder L '0'",
      "LayerSetCharOrders L ('a', 'bc') (1, 2)",
  };
  TempFolder folder;
  Testing::PngPicture sheet{4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF)};
  ASSERT_TRUE(Testing::WritePng(folder / "sheet.png", sheet));
  for (const char* statement : statements) {
    folder.Write("font",
                 std::string("Define W word; Define P (1, 2); CreateLayer L; LayerSetImage L 'sheet.png';\r\n") +
                     statement + ";\r\nCreateLayer Never;");
    Testing::FontTestHost host;
    FontData data;
    data.LoadFromFile(&host, folder / "font");
    EXPECT_FALSE(data.Initialised()) << statement;
    ASSERT_FALSE(host.errors.empty()) << statement;
    const std::wstring& last = host.errors.back();
    EXPECT_NE(last.find(L"\r\nInvalid Paramater Type on Line 2:\r\n\r\n" + WidenString(statement)), std::wstring::npos)
        << statement << ": " << EncodeUtf8(last);
    EXPECT_EQ(data.Layers().size(), 1u) << statement;
  }
}

}  // namespace
}  // namespace Lumo
