/*
 * Feeds reports holding section:offset addresses through the map lookup and compares the whole
 * returned text. The first test passes kMap directly, one report per row; the second has the
 * lookup find the map in the current folder. An address becomes the nearest symbol at or below it
 * in its section, followed by the nearest line record where the section has any; text that yields
 * no symbol comes back as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "engine/app/MapFileSymbols.h"

namespace {

using Lumo::EnrichWithMapText;

// A linker map of the original platform's kind, written by hand: symbol lines, then the line
// records of one source file. The block's last two lines are one character short and one
// too long for records, and must be passed over.
const std::string kMap =
    " Address         Publics by Value              Rva+Base       Lib:Object\r\n"
    "\r\n"
    " 0001:00000100       _Foo                       00401100 f   foo.obj\r\n"
    " 0001:00000200       _Bar                       00401200 f   bar.obj\r\n"
    " 0001:00000300       _ZN4Game4TickEv            00401300 f   game.obj\r\n"
    " 0002:00000000       _Data                      00402000     data.obj\r\n"
    "\r\n"
    "Line numbers for .\\Release\\foo.obj(C:\\src\\foo.cpp) segment .text\r\n"
    "\r\n"
    "    10 0001:00000100    11 0001:00000110    12 0001:00000118    13 0001:00000124\r\n"
    "    20 0001:00000200    21 0001:00000210    22 0001:00000218    23 0001:0000022\r\n"
    "    30 0001:00000300    31 0001:00000310    32 0001:00000318    33 0001:000003240\r\n";

TEST(MapFileSymbolsTest, AddressesBecomeSymbolsAndSourceLines) {
  const struct {
    const char* name;
    const char* report;
    const char* enriched;
  } cases[] = {
      {"inside a symbol, after a line record", "at 0001:00000120 in foo",
       "at _Foo+0x20\r\n    C:\\src\\foo.cpp line 12 +0x8 in foo"},
      {"a symbol's own address", "0001:00000100", "_Foo\r\n    C:\\src\\foo.cpp line 10 +0x0"},
      {"lines of 79 and 81 characters hold no records", "0001:00000210",
       "_Bar+0x10\r\n    C:\\src\\foo.cpp line 13 +0xEC"},
      {"a C++ name is demangled", "0001:00000304", "Game::Tick()+0x4\r\n    C:\\src\\foo.cpp line 13 +0x1E0"},
      {"a section without line records", "0002:00000010", "_Data+0x10"},
      {"no symbol at or below in that section", "0001:00000050", "0001:00000050"},
      {"a section the map does not know", "0003:00000010", "0003:00000010"},
      {"not hexadecimal", "ABCG:00000100 0001:0000010Z", "ABCG:00000100 0001:0000010Z"},
      {"an offset cut short by the end of the report", "last 0001:0000012", "last 0001:0000012"},
      {"a colon too near the start", "01:00000100", "01:00000100"},
      {"two addresses in a line", "0001:00000100 0002:00000004\r\n",
       "_Foo\r\n    C:\\src\\foo.cpp line 10 +0x0 _Data+0x4\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(EnrichWithMapText(c.report, kMap), c.enriched) << c.name;
}

// EnrichWithMapFile is given no folder, so the test moves the process into its own.
TEST(MapFileSymbolsTest, TheFirstMapFileOfTheCurrentFolderIsRead) {
  TempFolder folder;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  const std::string report = "Logical Address: 0002:00000008\r\n";
  const std::string withoutMap = Lumo::EnrichWithMapFile(report);
  folder.Write("Zentaria.MAP", kMap);
  const std::string withMap = Lumo::EnrichWithMapFile(report);
  // The current folder is shared by the whole process: it must be put back, or later tests would
  // resolve relative paths elsewhere.
  std::filesystem::current_path(before);

  EXPECT_EQ(withoutMap, report);
  EXPECT_EQ(withMap, "Logical Address: _Data+0x8\r\n");
}

}  // namespace
