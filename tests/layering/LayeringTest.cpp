/*
 * Exercises the layering checker: a text table is parsed into a LayerTable, ScanIncludes walks a
 * source tree against it and gives back faults and the folder edges it saw used, and
 * FindLinkFaults, FindBandFaults and FindUnusedEdges judge what the table declares. Tests of
 * single rules use small tables and throwaway trees with known faults, so a checker that finds
 * nothing fails them. The first test checks the real table pair by pair, and the last holds the
 * real sources to empty reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "IncludeScan.h"
#include "LayerTable.h"
#include "LinkScan.h"
#include "TempFolder.h"

namespace {

// A small table of its own for the scans, so each rule has a case that fails.
constexpr std::string_view kSmallTable =
    "layer platform:\n"
    "layer engine/base: platform\n"
    "layer engine/graphics: engine/base\n"
    "layer audio: engine/base\n"
    "layer engine/app: audio engine/graphics\n"
    "layer engine/demo: engine/app\n"
    "layer tools: engine/app\n"
    "link engine/graphics lumo_graphics lumo_base engine/base\n"
    "link engine/graphics lumo_graphics PNG::PNG -\n"
    "link engine/base lumo_base lumo_app engine/app\n"
    "link audio lumo_audio lumo_graphics engine/graphics\n"
    "link audio lumo_audio PkgConfig::VORBISFILE -\n"
    "link platform lumo_platform PkgConfig::SDL2 -\n"
    "link tools fontgen PkgConfig::FREETYPE -\n";

// The expectation here does not stop the calling test: a problem in the text is reported and the
// test goes on with what was parsed.
LayerTable SmallTable() {
  std::vector<std::string> problems;
  LayerTable table = LayerTable::Parse(kSmallTable, problems);
  EXPECT_TRUE(problems.empty());
  return table;
}

// Each problem of the real table becomes a failure of the calling test. A file that cannot be
// opened gives an empty text and no exception, so the last test also expects one particular link
// to be in the table.
LayerTable TheProjectsTable() {
  std::ifstream in(LUMO_LAYERS_FILE);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  LayerTable table = LayerTable::Parse(text.str(), problems);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  return table;
}

// One line per fault in the order given, so a single comparison checks count, order and wording
// together. An empty list gives an empty text.
std::string Report(const std::vector<LayeringFault>& faults) {
  std::ostringstream found;
  for (const LayeringFault& fault : faults) found << fault.file << ":" << fault.line << " " << fault.what << "\n";
  return found.str();
}

std::string Report(const std::vector<std::string>& faults) {
  std::string found;
  for (const std::string& fault : faults) found += fault + "\n";
  return found;
}

// MayUse is asked in one direction at a time, so a one-way edge needs two rows: lib to platform is
// true, platform to lib false. Folders side by side are false both ways. Permission passes along
// edges, as engine/base reaches platform through lib/files, and a folder may use itself.
TEST(LayeringTest, EachFolderUsesOnlyWhatItBuildsOn) {
  const LayerTable table = TheProjectsTable();
  const struct {
    const char* from;
    const char* to;
    bool allowed;
  } cases[] = {
      {"lib", "platform", true},
      {"platform", "lib", false},
      {"engine/base", "lib/files", true},
      {"engine/base", "lib", false},       // the helpers read files, not storages
      {"engine/base", "platform", true},  // through lib/files
      {"engine/audio", "lib", true},      // the sound library reads through storages
      {"fx", "lib", true},
      {"engine/raster", "engine/base", false},
      {"engine/graphics", "engine/app", false},  // the helpers' old home: a folder-level cycle
      {"engine/widgets", "engine/resources", true},
      {"engine/resources", "engine/widgets", false},
      {"engine/audio", "engine/widgets", false},  // side by side
      {"engine/widgets", "engine/audio", false},
      {"engine/app", "engine/audio", true},
      {"engine/audio", "engine/app", false},
      {"lib", "lib/files", true},
      {"lib/files", "lib", false},
      {"lib/files", "engine/base", false},
      {"engine/demo", "engine/app", true},
      {"fx", "engine/demo", false},  // nothing builds on the engine's demo
      {"engine/app", "fx", false},
      {"fx", "engine/app", false},  // the effects and the game's data reach the application through their context
      {"game/app", "engine/app", false},
      {"game/board", "engine/app", false},
      {"game/screens", "engine/widgets", true},
      {"game/board", "game/app", true},
      {"game/app", "game/board", false},
      {"game/screens", "game/board", false},  // side by side
      {"game/board", "game/screens", false},
      {"game/play", "game/screens", true},
      {"game/play", "game/board", true},
      {"game/screens", "game/play", false},
      {"game/board", "game/play", false},
      {"game/main", "game/play", true},
      {"tools", "game/screens", true},
      {"game/screens", "tools", false},  // nothing builds on the tools
      {"game/main", "tools", false},
      {"engine/base", "engine/base", true},
      {"engine/base", "", false},  // a header of no layer
  };
  for (const auto& c : cases) EXPECT_EQ(table.MayUse(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(LayeringTest, TheTableIsReadAsWritten) {
  std::vector<std::string> problems;
  // One fault of each kind: lib names engine/base before its entry, the link entry has two fields
  // where those of kSmallTable have four, and rank is no known word. Bad entries are reported in
  // the order of the text and do not stop the reading of the others, so the folders below are
  // still found.
  const LayerTable table = LayerTable::Parse(
      "layer platform:\nlayer lib: platform engine/base\nlayer engine/base: lib\nlink lib lumo_lib\nrank 3\n", problems);
  EXPECT_EQ(Report(problems),
            "lib builds on engine/base, which is not listed before it\n"
            "unreadable link line: link lib lumo_lib\n"
            "unreadable line: rank 3\n");
  EXPECT_EQ(table.FolderOf("engine/base/Buffer.h"), "engine/base");
  EXPECT_EQ(table.FolderOf("engine/base/dialogs/Ok.h"), "engine/base");
  EXPECT_EQ(table.FolderOf("lib/Stg.h"), "lib");
  // A layer's name matches only up to a slash: libextra begins with the letters of lib but is
  // another folder. engine alone is not a layer either, although engine/base is.
  EXPECT_EQ(table.FolderOf("libextra/Stg.h"), "");
  EXPECT_EQ(table.FolderOf("engine/Stray.h"), "");
}

TEST(LayeringTest, TheIncludeScanReportsEveryKindOfFault) {
  TempFolder root;
  root.Write("engine/graphics/Image.h", "#pragma once\n#include \"engine/base/Text.h\"\n");
  root.Write("audio/Mixer.h", "#pragma once\n");
  root.Write("engine/demo/Demo.h", "#pragma once\n");
  root.Write("engine/base/Text.h", "#pragma once\n");
  // Six includes, three faults. The third has blanks around the hash and is still seen, the fifth
  // names a file that is not there, and the sixth shows that angle brackets do not hide a file of
  // the tree. The own header, the system header and the bare name Text.h pass.
  root.Write("engine/base/Text.cpp",
             "#include \"engine/base/Text.h\"\n#include <vector>\n  #  include \"engine/graphics/Image.h\"\n"
             "#include \"Text.h\"\n#include \"engine/base/Gone.h\"\n#include <engine/graphics/Image.h>\n");
  root.Write("engine/graphics/Draw.cpp", "#include \"audio/Mixer.h\"\n#include <SDL.h>\n#include <unistd.h>\n");
  root.Write("engine/app/App.cpp", "#include <engine/demo/Demo.h>\n#include <sys/mman.h>\n#include <cstdio>\n");
  root.Write("platform/Window.cpp", "#include <SDL.h>\n#include <unistd.h>\n");
  root.Write("tools/fontgen.cpp", "#include <ft2build.h>\n#include \"engine/app/App.h\"\n");
  root.Write("engine/app/App.h", "#pragma once\n");
  root.Write("engine/Stray.cpp", "\n");
  // Neither this file nor the generated one appears in the expected report, though their includes
  // would break the rules elsewhere: the scan does not judge tests/ and build/.
  root.Write("tests/engine/base/TextTest.cpp", "#include \"engine/app/Anything.h\"\n#include <SDL.h>\n");
  root.Write("build/gen/Generated.cpp", "#include \"game/app/Anything.h\"\n");

  EXPECT_EQ(Report(ScanIncludes(root.Path(), SmallTable()).faults),
            "engine/Stray.cpp:0 lies in no layer\n"
            "engine/app/App.cpp:1 includes <engine/demo/Demo.h> of engine/demo, which engine/app does not build on\n"
            "engine/app/App.cpp:2 includes <sys/mman.h>, which only platform may include\n"
            "engine/base/Text.cpp:3 includes \"engine/graphics/Image.h\" of engine/graphics, which engine/base does "
            "not build on\n"
            "engine/base/Text.cpp:5 includes \"engine/base/Gone.h\", which is no file of the tree\n"
            "engine/base/Text.cpp:6 includes <engine/graphics/Image.h> of engine/graphics, which engine/base does "
            "not build on\n"
            "engine/graphics/Draw.cpp:1 includes \"audio/Mixer.h\" of audio, which engine/graphics does not build "
            "on\n"
            "engine/graphics/Draw.cpp:2 includes <SDL.h>, which only platform may include\n"
            "engine/graphics/Draw.cpp:3 includes <unistd.h>, which only platform may include\n");
}

TEST(LayeringTest, TheLinkScanReportsLinksUpwardsAndLibrariesOnlyPlatformMayLink) {
  // Three of the seven links are faults: base links upwards to app, audio links graphics beside
  // it, and audio links a library kept for platform. SDL2 from platform and FREETYPE from tools
  // pass, and so does PNG::PNG, which is not a restricted name.
  EXPECT_EQ(Report(FindLinkFaults(SmallTable())),
            "engine/base: lumo_base links lumo_app of engine/app, which engine/base does not build on\n"
            "audio: lumo_audio links lumo_graphics of engine/graphics, which audio does not build on\n"
            "audio: lumo_audio links PkgConfig::VORBISFILE, which only platform may link\n");
}

TEST(LayeringTest, ATopLevelFolderWhoseLayersAnotherSplitsIsReported) {
  std::vector<std::string> problems;
  // The edges themselves are in order, so parsing finds no problem and only the grouping is wrong.
  // engine/audio follows engine/base directly and is not reported; engine/app is measured from the
  // nearest engine layer before it, so game/app is named and lib is not.
  const LayerTable table = LayerTable::Parse(
      "layer platform:\nlayer engine/files: platform\nlayer lib: engine/files\nlayer engine/base: lib\n"
      "layer engine/audio: engine/base\nlayer game/app: engine/audio\nlayer engine/app: game/app\n",
      problems);
  ASSERT_TRUE(problems.empty());
  EXPECT_EQ(Report(table.FindBandFaults()),
            "engine/base lies apart from the layers of engine/ before it: lib comes between\n"
            "engine/app lies apart from the layers of engine/ before it: game/app comes between\n");
}

TEST(LayeringTest, ADeclaredEdgeThatNoIncludeOrLinkUsesIsReported) {
  TempFolder root;
  root.Write("platform/Clock.h", "#pragma once\n");
  root.Write("engine/base/Text.h", "#pragma once\n#include \"platform/Clock.h\"\n");
  root.Write("engine/graphics/Image.h", "#pragma once\n#include \"engine/base/Text.h\"\n");
  root.Write("engine/audio/Mixer.h", "#pragma once\n#include \"engine/audio/Voice.h\"\n");
  root.Write("engine/audio/Voice.h", "#pragma once\n");
  std::vector<std::string> problems;
  const LayerTable table = LayerTable::Parse(
      "layer platform:\nlayer engine/base: platform\nlayer engine/graphics: engine/base platform\n"
      "layer engine/audio: engine/base\nlayer engine/app: engine/audio\n"
      "link engine/app lumo_app lumo_audio engine/audio\n",
      problems);
  ASSERT_TRUE(problems.empty());
  // The scan must run first, since its uses are what the declared edges are compared with; the
  // links come from the table itself.
  const IncludeScan scan = ScanIncludes(root.Path(), table);
  ASSERT_EQ(Report(scan.faults), "");
  // graphics reaches platform only through base; audio's include stays inside audio; app uses
  // audio by a link alone.
  EXPECT_EQ(Report(table.FindUnusedEdges(scan.uses)),
            "engine/graphics is declared to build on platform, but nothing of it includes or links platform\n"
            "engine/audio is declared to build on engine/base, but nothing of it includes or links engine/base\n");
}

TEST(LayeringTest, TheSourcesKeepTheLayering) {
  const LayerTable table = TheProjectsTable();
  const IncludeScan scan = ScanIncludes(LUMO_SOURCE_DIR, table);
  EXPECT_EQ(Report(scan.faults), "");
  EXPECT_EQ(Report(FindLinkFaults(table)), "");
  EXPECT_EQ(Report(table.FindBandFaults()), "");
  EXPECT_EQ(Report(table.FindUnusedEdges(scan.uses)), "");
  // The links were really read: the application's target and what it builds on.
  EXPECT_TRUE(std::any_of(table.Links().begin(), table.Links().end(), [](const TargetLink& link) {
    return link.target == "lumo_app" && link.linked == "lumo_base" && link.linkedFolder == "engine/base";
  }));
}

}  // namespace
