/*
 * Checks that constants marked in source code can be re-read from that source while the program
 * runs. A site is entered in a file table under its path, counter and line; its first use
 * registers it and marks the file used, and a reparse then fills in the site's value, which later
 * reads return in place of the compiled default. Failures and warnings arrive as message boxes,
 * collected in boxes_. The last test works on the program's global table, the others on tables of
 * their own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "engine/base/Tweakable.h"
#include "engine/base/TweakableFileTable.h"
#include "engine/base/TweakableReparser.h"

namespace {

using namespace Lumo;
namespace fs = std::filesystem;

// A use site of this file, for the program's own table.
int CompiledTwelve() { return LUMO_M(12); }
// Must stay directly below CompiledTwelve(), whose line it computes.
const int kCompiledTwelveLine = __LINE__ - 1;

class TweakableTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    home_.Write("program", "");
    SetAge("program", -60);
  }
  // Writes the source and makes it younger than the program.
  std::string WriteSource(const std::string& name, const std::string& text) {
    home_.Write(name, text);
    SetAge(name, 0);
    return home_ / name;
  }
  void SetAge(const std::string& name, int seconds) {
    fs::last_write_time(home_ / name, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
  }
  // Sites are held by pointer so that the references handed out stay valid when the vector grows.
  TweakSite& Site(const std::string& file, int counter, int line) {
    sites_.push_back(std::make_unique<TweakSite>(table_, file.c_str(), counter, line));
    return *sites_.back();
  }

  // Declared before sites_, so it is destroyed after the sites that were built on it.
  TweakableFileTable table_;
  std::vector<std::unique_ptr<TweakSite>> sites_;
};

TEST_F(TweakableTest, AReparseGivesEachUsedSiteItsArgumentOutsideCommentsAndStrings) {
  const std::string path = WriteSource("effect.cpp",
                                       "int a = LUMO_M(7);\n"
                                       "float b = LUMO_M(0.5f); float c = M2(-1.25);\n"
                                       "/* LUMO_M(99) */ const char* s = \"M(5)\"; int d = LUMO_M(0x10);\n"
                                       "/* a comment\n"
                                       "   over lines LUMO_M(98) */ const char* t = LUMO_M(\"say \\\"hi\\\"\\n\");\n"
                                       "// LUMO_M(97) \\\n"
                                       "   LUMO_M(96)\n"
                                       "int e = LUMO_M(33);\n");
  TweakSite& a = Site(path, 0, 1);
  TweakSite& b = Site(path, 1, 2);
  TweakSite& c = Site(path, 2, 2);
  TweakSite& d = Site(path, 3, 3);
  TweakSite& t = Site(path, 4, 5);
  TweakSite& unused = Site(path, 5, 8);
  EXPECT_EQ(TweakableInt(a, 1), 1);  // the compiled default, and the site is registered
  EXPECT_TRUE(a.registered);
  EXPECT_TRUE(table_.Files()[path].used);
  EXPECT_FALSE(unused.registered);

  TweakableReparser reparser(table_, home_ / "program");
  EXPECT_TRUE(reparser.Reparse()) << (boxes_.empty() ? "" : boxes_[0].text);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(TweakableInt(a, 1), 7);
  EXPECT_EQ(TweakableFloat(a, 1.0f), 0.0f);  // an int literal gives a float site 0.0
  EXPECT_EQ(TweakableFloat(b, 0.0f), 0.5f);
  EXPECT_EQ(TweakableFloat(c, 0.0f), -1.25f);
  EXPECT_EQ(TweakableInt(d, 0), 16);
  EXPECT_EQ(t.value.textValue, "say \"hi\"\n");
  EXPECT_TRUE(unused.registered);  // re-read sites are registered too
  EXPECT_EQ(unused.value.intValue, 33);

  // Nothing changed since: a warning names the files read, and the values stay.
  EXPECT_FALSE(reparser.Reparse());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "MODVAL WARNING!");
  EXPECT_EQ(boxes_[0].text, "WARNING: No file changes detected.  Files parsed: \r\n  " + path);
  EXPECT_EQ(TweakableInt(d, 0), 16);
}

TEST_F(TweakableTest, Errors) {
  const struct {
    const char* source;
    int siteLine;
    const char* caption;
    const char* message;  // after "ERROR in <path> on line "
  } rows[] = {
      {"int x = LUMO_M(-0x10);\n", 1, "MODVAL ERROR", "1.  Parsing Error."},
      {"int x = LUMO_M(12 );\n", 1, "MODVAL ERROR", "1.  Parsing Error."},
      {"const char* s = \"open;\nint y;\n", 1, "MODVAL ERROR", "1: Error parsing quotes"},
      {"int y;\n/* open\nint z;\n", 1, "MODVAL ERROR", "3: Error parsing c comment"},
      {"int y;\n// open \\\n", 1, "MODVAL ERROR", "2: Error parsing c++ comment"},
  };
  for (const auto& row : rows) {
    boxes_.clear();
    TweakableFileTable table;
    const std::string path = WriteSource("broken.cpp", row.source);
    TweakSite site(table, path.c_str(), 0, row.siteLine);
    RegisterTweakable(site);
    TweakableReparser reparser(table, home_ / "program");
    EXPECT_FALSE(reparser.Reparse()) << row.source;
    ASSERT_EQ(boxes_.size(), 1u) << row.source;
    EXPECT_EQ(boxes_[0].caption, row.caption);
    EXPECT_EQ(boxes_[0].text, "ERROR in " + path + " on line " + row.message) << row.source;
  }
  boxes_.clear();
  // This file is never written. Registering its site works all the same; only the reparse finds it
  // missing.
  TweakSite gone(table_, (home_ / "gone.cpp").c_str(), 0, 1);
  RegisterTweakable(gone);
  TweakableReparser reparser(table_, home_ / "program");
  EXPECT_FALSE(reparser.Reparse());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "MODVAL ERROR!");
  EXPECT_EQ(boxes_[0].text, "ERROR: Unable to open " + home_ / "gone.cpp" + " for reparsing.");
}

// The parsers get the text that follows the macro's opening parenthesis. A number must run right
// up to the closing one, and a refused number sets the result to 0 instead of leaving the old
// value: integer goes from 16 to 0. An exponent is refused. A string ends at its closing quote and
// what follows is not checked, but an unknown escape or a missing quote fails.
TEST_F(TweakableTest, TheArgumentGrammars) {
  int integer = -1;
  double number = -1;
  std::string text = "x";
  EXPECT_TRUE(TweakableReparser::ParseTweakInt("0x10) + 1", integer));
  EXPECT_EQ(integer, 16);
  EXPECT_FALSE(TweakableReparser::ParseTweakInt("-0x10)", integer));
  EXPECT_EQ(integer, 0);
  EXPECT_FALSE(TweakableReparser::ParseTweakInt("12", integer));  // no closing parenthesis
  EXPECT_TRUE(TweakableReparser::ParseTweakDouble("-2.5f)", number));
  EXPECT_EQ(number, -2.5);
  EXPECT_FALSE(TweakableReparser::ParseTweakDouble("2.5e1)", number));
  EXPECT_EQ(number, 0.0);
  EXPECT_TRUE(TweakableReparser::ParseTweakString("\"a\\tb\"  ; whatever", text));
  EXPECT_EQ(text, "a\tb");
  EXPECT_FALSE(TweakableReparser::ParseTweakString("\"a\\qb\")", text));
  EXPECT_FALSE(TweakableReparser::ParseTweakString("\"open", text));
  EXPECT_FALSE(TweakableReparser::ParseTweakString("12)", text));
}

// The macro's site enters the program's table at static initialisation and is re-read from
// this very file.
TEST_F(TweakableTest, AUseSiteOfTheMacroIsReadBackFromItsOwnSource) {
  auto& files = TweakableFileTable::Global().Files();
  // Asserted before the indexing below, which would itself insert an empty entry for a missing
  // path.
  ASSERT_EQ(files.count(__FILE__), 1u);
  TweakableFileTable::FileEntry& entry = files[__FILE__];
  ASSERT_EQ(entry.sites.size(), 1u);
  TweakSite& site = *entry.sites.begin()->second;
  EXPECT_EQ(site.line, kCompiledTwelveLine);
  // Holds only while nothing has called CompiledTwelve() earlier in this process, since the call
  // marks the file used.
  EXPECT_FALSE(entry.used);
  EXPECT_EQ(CompiledTwelve(), 12);
  EXPECT_TRUE(entry.used);
  EXPECT_FALSE(site.value.hasValue);
  ReparseTweakables();  // the source is older than the program: a warning, but the values are read
  EXPECT_TRUE(site.value.hasValue);
  EXPECT_EQ(site.value.intValue, 12);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "MODVAL WARNING!");
}

}  // namespace
