// fontgen: the fonts it makes are the same bytes run after run, and the engine loads them
// without a complaint, with a glyph for every Latin-1 and Cyrillic letter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TempFolder.h"
#include "engine/resources/FontData.h"
#include "engine/resources/ImageFont.h"
#include "tests/support/FontTestHost.h"

namespace Lumo {
namespace {

// Runs fontgen with the arguments (no shell); its exit code, or -1 when it did not run.
int RunFontgen(const std::vector<std::string>& arguments) { return RunProgram(LUMO_FONTGEN, arguments); }

std::string Bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(FontgenTest, TwoRunsMakeTheSameBytesAsTheBuild) {
  TempFolder folder;
  for (const char* run : {"first", "second"}) {
    std::filesystem::create_directory(folder / run);
    ASSERT_EQ(RunFontgen({"--face", LUMO_DEJAVU_SANS, "--size", "14", "--output", folder / run + "/Font"}), 0) << run;
  }
  const std::string description = Bytes(folder / "first/Font");
  const std::string sheet = Bytes(folder / "first/Font.png");
  ASSERT_GT(description.size(), 1000u);
  ASSERT_GT(sheet.size(), 1000u);
  EXPECT_EQ(description.substr(0, 2), "\xFF\xFE") << "UTF-16 little-endian with a byte-order mark";
  EXPECT_TRUE(Bytes(folder / "second/Font") == description);
  EXPECT_TRUE(Bytes(folder / "second/Font.png") == sheet);
  // The build's fallback font is the same face and size under another name: only the
  // sheet's name inside the description differs.
  EXPECT_TRUE(Bytes(std::string(LUMO_GAMEDATA_DIR) + "/fonts/Tahoma14.png") == sheet);
}

TEST(FontgenTest, BadArgumentsFailWithoutWritingAnything) {
  TempFolder folder;
  EXPECT_EQ(RunFontgen({"--face", LUMO_DEJAVU_SANS, "--size", "0", "--output", folder / "x"}), 1);
  EXPECT_EQ(RunFontgen({"--face", folder / "missing.ttf", "--size", "14", "--output", folder / "x"}), 1);
  EXPECT_EQ(RunFontgen({"--size", "14", "--output", folder / "x"}), 1);
  EXPECT_EQ(RunFontgen({"--face", LUMO_DEJAVU_SANS, "--size", "14", "--output", folder / "x", "--shadow", "1"}), 1);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(FontgenTest, TheFallbackFontLoadsWithAGlyphForEveryLetter) {
  Testing::FontTestHost host;
  ImageFont font(&host, std::string(LUMO_GAMEDATA_DIR) + "/fonts/Tahoma14");
  ASSERT_TRUE(font.Data().Initialised());
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(host.loadedPaths, std::vector<std::string>{std::string(LUMO_GAMEDATA_DIR) + "/fonts/Tahoma14.png"});
  EXPECT_EQ(font.PointSize(), 14);
  EXPECT_GT(font.Ascent(), 10);
  EXPECT_GT(font.Height(), font.Ascent());
  std::wstring letters;
  for (wchar_t c = 0x21; c <= 0x7E; ++c) letters += c;
  for (wchar_t c = 0xC0; c <= 0xFF; ++c) letters += c;
  for (wchar_t c = 0x410; c <= 0x44F; ++c) letters += c;
  letters += L"\u0401\u0451\u2014\u00AB\u00BB\u2116";
  for (const wchar_t c : letters) EXPECT_GT(font.MeasureCharW(c), 0) << "U+" << std::hex << static_cast<int>(c);
  const ActiveFontLayer& layer = font.ActiveLayers().at(0);
  EXPECT_GT(layer.GlyphRect(L'\u0416')->width, 0);
  EXPECT_GT(layer.GlyphRect(L'\'')->width, 0) << "quote characters survive the description's quoting";
  EXPECT_GT(layer.GlyphRect(L'"')->width, 0);
  EXPECT_GT(layer.GlyphRect(L'\\')->width, 0);
  EXPECT_LT(font.MeasureTextW(L"AT"), font.MeasureCharW(L'A') + font.MeasureCharW(L'T')) << "kerned";
}

}  // namespace
}  // namespace Lumo
