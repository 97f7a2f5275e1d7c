// The shipped manifest against the resource-id table: every id once, in its group, of its
// kind, and every group loading and binding in full; the sparks' pictures cut into small
// see-through cells; the message boxes' ids apart from the dialogs that open them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "ScreensTestSupport.h"
#include "engine/resources/ResourceManager.h"
#include "game/app/ResourceIds.h"
#include "game/app/ResourceSlots.h"
#include "lib/IniFile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGameFolder = ZENTARIA_GAMEDATA;
const fs::path kAssets = ZENTARIA_ASSETS;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(ManifestDataTest, EveryResourceIdIsNamedOnceInItsGroupWithItsKind) {
  const std::string manifest = ReadFile(kAssets / "properties" / "resources.xml");
  const std::regex group(R"re(<Resources id="([A-Za-z]+)">([\s\S]*?)</Resources>)re");
  const std::regex entry(R"re(<(Font|Image|Sound|SetDefaults) ([^>]*)/>)re");
  const std::regex attribute(R"re((\w+)="([^"]*)")re");
  std::map<std::string, std::pair<std::string, std::string>> found;  // id -> group, kind
  std::vector<std::string> groups;
  for (auto g = std::sregex_iterator(manifest.begin(), manifest.end(), group); g != std::sregex_iterator(); ++g) {
    groups.push_back((*g)[1]);
    const std::string body = (*g)[2];
    std::string prefix;
    for (auto e = std::sregex_iterator(body.begin(), body.end(), entry); e != std::sregex_iterator(); ++e) {
      const std::string attributes = (*e)[2];
      std::map<std::string, std::string> values;
      for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute); a != std::sregex_iterator();
           ++a) {
        values[(*a)[1]] = (*a)[2];
      }
      if ((*e)[1] == "SetDefaults") {
        prefix = values["idprefix"];
        continue;
      }
      const std::string id = prefix + values["id"];
      EXPECT_FALSE(found.count(id)) << id << " named twice";
      found[id] = {(*g)[1], (*e)[1]};
    }
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"Init", "TitleScreen", "Game", "Tessary"}));
  EXPECT_EQ(found.size(), 71u);
  const std::map<ResourceGroup, std::string> groupNames = {
      {ResourceGroup::kInit, "Init"}, {ResourceGroup::kTitleScreen, "TitleScreen"}, {ResourceGroup::kGame, "Game"}};
  for (const auto& [resourceGroup, name] : groupNames) {
    for (const int id : ResourceIdsInBindingOrder(resourceGroup)) {
      const std::string idName = ResourceNameFromId(id);
      ASSERT_TRUE(found.count(idName)) << idName << " is missing";
      EXPECT_EQ(found[idName].first, name) << idName;
      const std::string kind = IsResourceOfKind(id, ResourceKind::kFont)    ? "Font"
                               : IsResourceOfKind(id, ResourceKind::kImage) ? "Image"
                                                                            : "Sound";
      EXPECT_EQ(found[idName].second, kind) << idName;
    }
  }
}

class ManifestLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_ = fs::current_path();
    fs::current_path(kGameFolder);
  }
  void TearDown() override { fs::current_path(start_); }
  fs::path start_;
};

TEST_F(ManifestLoadingTest, EachGroupLoadsAndBindsEveryIdOfItsKind) {
  Lumo::Testing::ScreensTestApp app;
  Lumo::ResourceManager& manager = *app.resourceManager;
  ASSERT_TRUE(manager.ReadManifestFile("properties\\resources.xml")) << manager.ErrorMessage();
  const struct {
    const char* group;
    bool (*bind)(Lumo::ResourceManager&);
    int count;
  } groups[] = {{"Init", ExtractInitResources, 13},
                {"TitleScreen", ExtractTitleScreenResources, 2},
                {"Game", ExtractGameResources, 56}};
  for (const auto& g : groups) {
    EXPECT_EQ(manager.CountGroupResources(g.group), g.count) << g.group;
    ASSERT_TRUE(manager.LoadGroup(g.group)) << g.group << ": " << manager.ErrorMessage();
    EXPECT_TRUE(g.bind(manager)) << g.group << ": " << manager.ErrorMessage();
  }
  EXPECT_EQ(manager.CountGroupResources("Tessary"), 0);
  EXPECT_TRUE(manager.LoadGroup("Tessary"));
  for (int id = 0; id < ResourceId::kCount; ++id) {
    if (IsResourceOfKind(id, ResourceKind::kFont)) {
      EXPECT_NE(ResourceFontFromId(id), nullptr) << ResourceNameFromId(id);
    } else if (IsResourceOfKind(id, ResourceKind::kImage)) {
      EXPECT_NE(ResourceImageFromId(id), nullptr) << ResourceNameFromId(id);
    } else {
      EXPECT_GE(ResourceSoundFromId(id), 0) << ResourceNameFromId(id);
    }
  }
  EXPECT_TRUE(app.fontErrors.empty());
}

// The sparks fly by the dozen, drawn additively over the board: each picture is a row of
// small cells that a spark steps through, mostly see-through, so that a trail reads as
// sparks with the tiles showing between them. A picture drawn whole, or one meant for
// something larger, lays one white smear over the board.
TEST_F(ManifestLoadingTest, TheSparksPicturesAreRowsOfSmallSeeThroughCells) {
  Lumo::Testing::ScreensTestApp app;
  Lumo::ResourceManager& manager = *app.resourceManager;
  ASSERT_TRUE(manager.ReadManifestFile("properties\\resources.xml")) << manager.ErrorMessage();
  ASSERT_TRUE(manager.LoadGroup("Game")) << manager.ErrorMessage();
  constexpr int kLargestCell = 32;
  for (const char* name : {"IMAGE_LIGHTNING", "IMAGE_SPARKLE", "IMAGE_MAIN_STAR_SPARKLE"}) {
    Lumo::MemoryImage* image = manager.ImageById(name);
    ASSERT_NE(image, nullptr) << name;
    EXPECT_EQ(image->Rows(), 1) << name;
    EXPECT_GT(image->Columns(), 1) << name << " is drawn whole";
    EXPECT_EQ(image->PixelWidth() % image->Columns(), 0) << name << " is not cut into equal cells";
    const int cellWidth = image->PixelWidth() / image->Columns();
    const int cellHeight = image->PixelHeight();
    EXPECT_LE(cellWidth, kLargestCell) << name;
    EXPECT_LE(cellHeight, kLargestCell) << name;
    const uint32_t* pixels = image->AccessPixels();
    ASSERT_NE(pixels, nullptr) << name;
    for (int cell = 0; cell < image->Columns(); ++cell) {
      int solid = 0;
      for (int y = 0; y < cellHeight; ++y) {
        for (int x = cell * cellWidth; x < (cell + 1) * cellWidth; ++x) {
          if ((pixels[y * image->PixelWidth() + x] >> 24) >= 128) ++solid;
        }
      }
      // Fewer than a quarter of the cell's pixels at half opacity or more.
      EXPECT_LT(solid * 4, cellWidth * cellHeight) << name << " cell " << cell;
    }
  }
}

int FileDialogId(const std::string& path) {
  IniFile_t file;
  file.Load((kGameFolder / path).string(), true);
  std::string id;
  file.GetString("Main", "ID", "0", id);
  return std::atoi(id.c_str());
}

TEST(MessageBoxDataTest, TheBoxesIdsDifferFromEveryDialogThatOpensOne) {
  // Attaching a box under the id of the dialog that asks would close the asking dialog.
  std::vector<int> askers = {1, 101, 103, 111, 333, 444, 555, 1024};
  for (const char* asking : {"ui/ChangeUser.txt", "ui/newuser.txt", "ui/options.txt", "ui/SelectGame.txt"}) {
    ASSERT_TRUE(fs::exists(kGameFolder / asking)) << asking;
    askers.push_back(FileDialogId(asking));
  }
  for (const char* box : {"ui/messagebox.txt", "ui/messageboxOKC.txt"}) {
    ASSERT_TRUE(fs::exists(kGameFolder / box)) << box;
    const int id = FileDialogId(box);
    for (const int asker : askers) EXPECT_NE(id, asker) << box;
  }
}

}  // namespace
