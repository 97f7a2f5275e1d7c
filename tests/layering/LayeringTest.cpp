#include <gtest/gtest.h>

#include <sstream>

#include "IncludeLayers.h"
#include "TempFolder.h"

namespace {

TEST(LayeringTest, EachFolderIncludesOnlyItsOwnLayerAndTheOnesBelow) {
  const struct {
    const char* from;
    const char* to;
    bool allowed;
  } cases[] = {
      {"lib", "platform", true},
      {"platform", "lib", false},
      {"engine/base", "engine/raster", true},
      {"engine/raster", "engine/base", false},
      {"engine/graphics", "engine/base", true},
      {"engine/graphics", "engine/app", false},  // the helpers' old home: a folder-level cycle
      {"engine/widgets", "engine/resources", true},
      {"engine/resources", "engine/widgets", false},
      {"audio", "engine/widgets", true},
      {"engine/widgets", "audio", false},
      {"engine/app", "audio", true},
      {"engine/demo", "engine/app", true},
      {"engine/app", "engine/demo", false},
      {"fx", "engine/app", true},
      {"engine/app", "fx", false},
      {"game/app", "fx", true},
      {"game/board", "game/app", true},
      {"game/app", "game/board", false},
      {"game/screens", "game/board", true},
      {"game/board", "game/screens", false},
      {"game/play", "game/screens", true},
      {"game/play", "game/board", true},
      {"game/screens", "game/play", false},
      {"game/board", "game/play", false},
      {"game/main", "game/play", true},
      {"tools", "game/screens", true},
      {"game/screens", "tools", false},
      {"engine/base", "engine/base", true},
      {"engine/base", "", false},  // a header of no layer
  };
  for (const auto& c : cases) EXPECT_EQ(MayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(LayeringTest, PathsBelongToTheDeepestLayerFolder) {
  EXPECT_EQ(LayerFolderOf("engine/base/Buffer.h"), "engine/base");
  EXPECT_EQ(LayerFolderOf("game/screens/dialogs/Ok.h"), "game/screens");
  EXPECT_EQ(LayerFolderOf("lib/Stg.h"), "lib");
  EXPECT_EQ(LayerFolderOf("libextra/Stg.h"), "");
  EXPECT_EQ(LayerFolderOf("engine/Stray.h"), "");
}

TEST(LayeringTest, TheScanReportsBackEdgesStrayFilesAndMissingHeaders) {
  TempFolder root;
  root.Write("engine/graphics/Image.h", "#pragma once\n#include \"engine/base/Text.h\"\n");
  root.Write("engine/base/Text.h", "#pragma once\n");
  root.Write("engine/base/Text.cpp",
             "#include \"engine/base/Text.h\"\n#include <vector>\n  #  include \"engine/graphics/Image.h\"\n"
             "#include \"Text.h\"\n#include \"engine/base/Gone.h\"\n");
  root.Write("engine/Stray.cpp", "\n");
  root.Write("tests/engine/base/TextTest.cpp", "#include \"engine/app/Anything.h\"\n");
  root.Write("build/gen/Generated.cpp", "#include \"game/app/Anything.h\"\n");

  std::ostringstream found;
  for (const LayeringFault& fault : FindLayeringFaults(root.Path())) {
    found << fault.file << ":" << fault.line << " " << fault.what << "\n";
  }
  const std::string report = found.str();
  EXPECT_NE(report.find("engine/base/Text.cpp:3 includes \"engine/graphics/Image.h\" of engine/graphics, which lies "
                        "above engine/base\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("engine/base/Text.cpp:5 includes \"engine/base/Gone.h\", which is no file of the tree\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("engine/Stray.cpp:0 lies in no layer\n"), std::string::npos) << report;
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3) << report;
}

TEST(LayeringTest, TheSourcesKeepTheLayering) {
  std::ostringstream found;
  for (const LayeringFault& fault : FindLayeringFaults(LUMO_SOURCE_DIR)) {
    found << fault.file << ":" << fault.line << " " << fault.what << "\n";
  }
  EXPECT_EQ(found.str(), "");
}

}  // namespace
