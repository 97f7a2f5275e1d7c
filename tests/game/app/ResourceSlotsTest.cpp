// Binding the resource ids from a small manifest: each group fills only its own slots from
// the manager, a lookup of the wrong kind or outside the table gives nothing, and a missing
// or mis-declared entry stops its group without a crash.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

#include "ExpectedResourceTable.h"
#include "TempFolder.h"
#include "engine/resources/ResourceManager.h"
#include "game/app/ResourceSlots.h"
#include "tests/support/FakeResourceHost.h"
#include "tests/support/PngFile.h"

namespace {

const char* GroupName(ResourceGroup group) {
  switch (group) {
    case ResourceGroup::kInit:
      return "Init";
    case ResourceGroup::kTitleScreen:
      return "TitleScreen";
    case ResourceGroup::kGame:
      break;
  }
  return "Game";
}

class ResourceSlotsTest : public ::testing::Test {
 protected:
  // The manifest's entry of each kind: a system font, a 1 x 1 picture of the id's own
  // (so that no two images share an object) or a sound file.
  std::string Entry(const std::string& name, ResourceKind kind) const {
    switch (kind) {
      case ResourceKind::kFont:
        return "<Font id=\"" + name + "\" path=\"!sys:DejaVu Sans\" size=\"10\"/>";
      case ResourceKind::kImage:
        return "<Image id=\"" + name + "\" path=\"" + Picture(name) + "\"/>";
      case ResourceKind::kSound:
        break;
    }
    return "<Sound id=\"" + name + "\" path=\"sounds/" + name + ".ogg\"/>";
  }

  std::string Picture(const std::string& name) const {
    const std::string path = folder_ / (name + ".png");
    EXPECT_TRUE(Lumo::Testing::WritePng(path, {1, 1, {0xFF808080u}}));
    return path;
  }

  // Reads a manifest of every id in its group, plus a "Tessary" group with an image that is
  // no id. An edit replaces the entry of its name; an empty edit leaves the name out.
  void ReadManifest(const std::map<std::string, std::string>& edits = {}) {
    std::string text = "<ResourceManifest>\n";
    for (const ResourceGroup group : kEveryResourceGroup) {
      text += "<Resources id=\"" + std::string(GroupName(group)) + "\">\n";
      for (const std::string& name : ExpectedBindingOrder(group)) {
        const auto edit = edits.find(name);
        text += (edit != edits.end() ? edit->second : Entry(name, ExpectedResourceKind(name))) + "\n";
      }
      text += "</Resources>\n";
    }
    text += "<Resources id=\"Tessary\">\n" + Entry("IMAGE_TESSARY_TILES", ResourceKind::kImage) +
            "\n</Resources>\n</ResourceManifest>\n";
    folder_.Write("resources.xml", text);
    ASSERT_TRUE(manager_.ReadManifestFile(folder_ / "resources.xml")) << manager_.ErrorMessage();
  }

  bool LoadAndBind(ResourceGroup group) {
    EXPECT_TRUE(manager_.LoadGroup(GroupName(group))) << manager_.ErrorMessage();
    return slots_.BindGroup(group, manager_);
  }

  // The slot holds the manager's object for the name.
  void ExpectBound(const std::string& name) {
    const int id = ResourceIdFromName(name);
    switch (ExpectedResourceKind(name)) {
      case ResourceKind::kFont:
        EXPECT_NE(slots_.FontAt(id), nullptr) << name;
        EXPECT_EQ(slots_.FontAt(id), manager_.FindFont(name)) << name;
        break;
      case ResourceKind::kImage:
        EXPECT_NE(slots_.ImageAt(id), nullptr) << name;
        EXPECT_EQ(slots_.ImageAt(id), manager_.ImageById(name)) << name;
        break;
      case ResourceKind::kSound:
        EXPECT_GE(slots_.SoundAt(id), 0) << name;
        EXPECT_EQ(slots_.SoundAt(id), static_cast<const Lumo::SoundRes&>(*manager_.Sounds().at(name)).soundId) << name;
        break;
    }
  }

  void ExpectEmpty(int id) const {
    EXPECT_EQ(slots_.FontAt(id), nullptr) << id;
    EXPECT_EQ(slots_.ImageAt(id), nullptr) << id;
    EXPECT_EQ(slots_.SoundAt(id), -1) << id;
  }

  void ExpectGroupEmpty(ResourceGroup group) const {
    for (const int id : ResourceIdsInBindingOrder(group)) ExpectEmpty(id);
  }

  TempFolder folder_;
  Lumo::Testing::FakeResourceHost host_;
  Lumo::ResourceManager manager_{&host_};
  ResourceSlots slots_;
};

TEST_F(ResourceSlotsTest, EachGroupFillsOnlyItsOwnSlots) {
  ReadManifest();
  for (int id = 0; id < ResourceId::kCount; ++id) ExpectEmpty(id);

  // Bound before its group has loaded: the first image is not there.
  EXPECT_FALSE(slots_.BindGroup(ResourceGroup::kGame, manager_));
  EXPECT_EQ(manager_.ErrorMessage(), "Image resource not found: IMAGE_BLINK_COLL");
  ExpectGroupEmpty(ResourceGroup::kGame);

  ASSERT_TRUE(LoadAndBind(ResourceGroup::kInit)) << manager_.ErrorMessage();
  for (const std::string& name : ExpectedBindingOrder(ResourceGroup::kInit)) ExpectBound(name);
  ExpectGroupEmpty(ResourceGroup::kTitleScreen);
  ExpectGroupEmpty(ResourceGroup::kGame);

  ASSERT_TRUE(LoadAndBind(ResourceGroup::kTitleScreen)) << manager_.ErrorMessage();
  ExpectGroupEmpty(ResourceGroup::kGame);
  ASSERT_TRUE(manager_.LoadGroup("Tessary"));
  ASSERT_TRUE(LoadAndBind(ResourceGroup::kGame)) << manager_.ErrorMessage();
  EXPECT_FALSE(manager_.HasFailed());

  std::set<void*> objects;
  for (const std::string_view name : kExpectedResourceNames) {
    ExpectBound(std::string(name));
    const int id = ResourceIdFromName(name);
    void* object = slots_.FontAt(id) ? static_cast<void*>(slots_.FontAt(id)) : slots_.ImageAt(id);
    if (object) objects.insert(object);
  }
  EXPECT_EQ(objects.size(), 69u) << "nine fonts and 58 images, each its own";
  EXPECT_EQ(host_.sounds.at(slots_.SoundAt(ResourceId::SOUND_MUTATOR)), "sounds/SOUND_MUTATOR.ogg");
  EXPECT_EQ(host_.sounds.at(slots_.SoundAt(ResourceId::SOUND_TIMER)), "sounds/SOUND_TIMER.ogg");
}

TEST_F(ResourceSlotsTest, LookupsOfAnotherKindOrOutsideTheTableGiveNothing) {
  ReadManifest();
  for (const ResourceGroup group : kEveryResourceGroup) ASSERT_TRUE(LoadAndBind(group)) << manager_.ErrorMessage();

  for (int id = 0; id < ResourceId::kCount; ++id) {
    const ResourceKind kind = ExpectedResourceKind(kExpectedResourceNames[id]);
    EXPECT_EQ(slots_.FontAt(id) != nullptr, kind == ResourceKind::kFont) << id;
    EXPECT_EQ(slots_.ImageAt(id) != nullptr, kind == ResourceKind::kImage) << id;
    EXPECT_EQ(slots_.SoundAt(id) != -1, kind == ResourceKind::kSound) << id;
  }
  // The Tessary image is in the manager but has no id, so no slot reaches it.
  ASSERT_NE(manager_.ImageById("IMAGE_TESSARY_TILES"), nullptr);
  for (const int id : {ResourceIdFromName("IMAGE_TESSARY_TILES"), -1, 71, INT_MIN, INT_MAX}) ExpectEmpty(id);
}

TEST_F(ResourceSlotsTest, AMissingSoundFailsTheGameGroupAfterEveryImage) {
  ReadManifest({{"SOUND_TIMER", ""}});
  ASSERT_TRUE(LoadAndBind(ResourceGroup::kInit));
  EXPECT_FALSE(LoadAndBind(ResourceGroup::kGame));
  EXPECT_EQ(manager_.ErrorMessage(), "Sound resource not found: SOUND_TIMER");

  std::vector<std::string> order = ExpectedBindingOrder(ResourceGroup::kGame);
  order.pop_back();
  for (const std::string& name : order) ExpectBound(name);
  ExpectEmpty(ResourceId::SOUND_TIMER);
}

// A group stops at the first entry the manager has no loaded object of the id's kind for:
// the ids before it stay bound, the rest stay empty, and the misfit is reached by no lookup.
struct MisfitCase {
  const char* label;
  std::string name;       // the id whose entry is replaced
  std::string entryName;  // the id the replacing entry declares
  ResourceKind entryKind;
  ResourceGroup group;
  std::string error;
};

void PrintTo(const MisfitCase& test, std::ostream* out) { *out << test.label; }

class ResourceSlotsMisfitTest : public ResourceSlotsTest, public ::testing::WithParamInterface<MisfitCase> {};

TEST_P(ResourceSlotsMisfitTest, StopsItsGroupAndBindsNothingOfIt) {
  const MisfitCase& test = GetParam();
  ReadManifest({{test.name, Entry(test.entryName, test.entryKind)}});
  EXPECT_FALSE(LoadAndBind(test.group));
  EXPECT_EQ(manager_.ErrorMessage(), test.error);

  const auto& loaded = test.entryKind == ResourceKind::kFont    ? manager_.Fonts()
                       : test.entryKind == ResourceKind::kImage ? manager_.Images()
                                                                : manager_.Sounds();
  ASSERT_TRUE(loaded.at(test.entryName)->IsLoaded()) << "the manager holds the misfit";

  bool reached = false;
  for (const std::string& name : ExpectedBindingOrder(test.group)) {
    reached = reached || name == test.name;
    if (reached) {
      ExpectEmpty(ResourceIdFromName(name));
    } else {
      ExpectBound(name);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Misfits, ResourceSlotsMisfitTest,
    ::testing::Values(MisfitCase{"FontDeclaredAsImage", "FONT_DEFAULT16", "FONT_DEFAULT16", ResourceKind::kImage,
                                 ResourceGroup::kInit, "Font resource not found: FONT_DEFAULT16"},
                      MisfitCase{"ImageDeclaredAsSound", "IMAGE_TITLE_PROGRESS", "IMAGE_TITLE_PROGRESS",
                                 ResourceKind::kSound, ResourceGroup::kTitleScreen,
                                 "Image resource not found: IMAGE_TITLE_PROGRESS"},
                      MisfitCase{"SoundDeclaredAsFont", "SOUND_MUTATOR", "SOUND_MUTATOR", ResourceKind::kFont,
                                 ResourceGroup::kGame, "Sound resource not found: SOUND_MUTATOR"},
                      MisfitCase{"NameInOtherLetterCase", "IMAGE_TIP", "image_tip", ResourceKind::kImage,
                                 ResourceGroup::kGame, "Image resource not found: IMAGE_TIP"}),
    [](const ::testing::TestParamInfo<MisfitCase>& named) { return std::string(named.param.label); });

// A manifest that names only part of the ids (the data set while it grows): what is loaded
// with its id's kind is bound, the rest is named and left empty.
TEST_F(ResourceSlotsTest, BindingWhatIsLoadedSkipsMissingAndMisdeclaredIds) {
  ReadManifest(
      {{"IMAGE_BLINK_COLL", ""}, {"SOUND_TIMER", ""}, {"IMAGE_TIP", Entry("IMAGE_TIP", ResourceKind::kSound)}});
  ASSERT_TRUE(manager_.LoadGroup("Game")) << manager_.ErrorMessage();
  EXPECT_EQ(slots_.BindGroupLoaded(ResourceGroup::kGame, manager_),
            (std::vector<std::string>{"IMAGE_BLINK_COLL", "IMAGE_TIP", "SOUND_TIMER"}));
  for (const std::string& name : ExpectedBindingOrder(ResourceGroup::kGame)) {
    if (name == "IMAGE_BLINK_COLL" || name == "IMAGE_TIP" || name == "SOUND_TIMER") {
      ExpectEmpty(ResourceIdFromName(name));
    } else {
      ExpectBound(name);
    }
  }
  ExpectGroupEmpty(ResourceGroup::kInit);
}

// The program's slots, as the loading steps bind them and the screens read them.
TEST_F(ResourceSlotsTest, TheExtractFunctionsFillTheProgramSlots) {
  ReadManifest();
  for (const ResourceGroup group : kEveryResourceGroup) ASSERT_TRUE(manager_.LoadGroup(GroupName(group)));
  EXPECT_TRUE(ExtractInitResources(manager_));
  EXPECT_TRUE(ExtractTitleScreenResources(manager_));
  EXPECT_TRUE(ExtractGameResources(manager_));

  EXPECT_EQ(ResourceFontFromId(ResourceId::FONT_NUMBERS), manager_.FindFont("FONT_NUMBERS"));
  EXPECT_EQ(ResourceImageFromId(ResourceId::IMAGE_TITLE_BACK), manager_.ImageById("IMAGE_TITLE_BACK"));
  EXPECT_EQ(ResourceImageFromId(ResourceId::IMAGE_TIP_ARROW), manager_.ImageById("IMAGE_TIP_ARROW"));
  EXPECT_EQ(ResourceSoundFromId(ResourceId::SOUND_TIMER),
            static_cast<const Lumo::SoundRes&>(*manager_.Sounds().at("SOUND_TIMER")).soundId);
  EXPECT_EQ(ResourceImageFromId(ResourceId::FONT_NUMBERS), nullptr);
  EXPECT_EQ(ResourceFontFromId(ResourceId::kCount), nullptr);
}

}  // namespace
