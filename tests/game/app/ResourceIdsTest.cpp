// The resource-id table: names and ids both ways, kinds, and the ids each group binds.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "ExpectedResourceTable.h"
#include "game/app/ResourceIds.h"

namespace {

constexpr ResourceKind kEveryKind[] = {ResourceKind::kFont, ResourceKind::kImage, ResourceKind::kSound};

TEST(ResourceIdsTest, NamesAndIdsMatchBothWaysWithTheirKinds) {
  ASSERT_EQ(ResourceId::kCount, 71);
  for (int id = 0; id < ResourceId::kCount; ++id) {
    const std::string_view expected = kExpectedResourceNames[id];
    EXPECT_EQ(ResourceNameFromId(id), expected) << id;
    EXPECT_EQ(ResourceIdFromName(expected), id) << expected;
    for (const ResourceKind kind : kEveryKind) {
      EXPECT_EQ(IsResourceOfKind(id, kind), kind == ExpectedResourceKind(expected)) << expected;
    }
  }
  // The enumerators are the ids code uses directly.
  EXPECT_EQ(ResourceId::FONT_DEFAULT, 0);
  EXPECT_EQ(ResourceId::IMAGE_CUSTOM_POINTER, 9);
  EXPECT_EQ(ResourceId::SOUND_TIMER, 16);
  EXPECT_EQ(ResourceId::IMAGE_MAP_LEVEL_COMPLETE, 70);
}

TEST(ResourceIdsTest, NamesAndIdsOutsideTheTableGiveNothing) {
  using namespace std::string_view_literals;
  const std::string_view strangers[] = {
      "font_default",        // letter case counts
      "Image_Tip",           //
      "FONT_DEFAULT ",       // no trimming
      "",                    //
      "IMAGE_",              // a prefix of many names
      "IMAGE_TIP_ARROWS",    // a longer name
      "IMAGE_TIP\0X"sv,      // a name followed by a NUL and more
      "IMAGE_TESSARY_TILES"  // a manifest entry that is no id
  };
  for (const std::string_view name : strangers) EXPECT_EQ(ResourceIdFromName(name), ResourceId::kCount) << name;

  for (const int id : {-1, 71, INT_MIN, INT_MAX}) {
    EXPECT_EQ(ResourceNameFromId(id), "") << id;
    for (const ResourceKind kind : kEveryKind) EXPECT_FALSE(IsResourceOfKind(id, kind)) << id;
  }
}

TEST(ResourceIdsTest, EveryIdBelongsToOneGroupInItsBindingOrder) {
  std::set<int> seen;
  for (const ResourceGroup group : kEveryResourceGroup) {
    std::vector<std::string> names;
    for (const int id : ResourceIdsInBindingOrder(group)) {
      names.push_back(ResourceNameFromId(id));
      EXPECT_TRUE(seen.insert(id).second) << names.back() << " is bound twice";
    }
    EXPECT_EQ(names, ExpectedBindingOrder(group)) << static_cast<int>(group);
  }
  EXPECT_EQ(seen.size(), 71u);

  const auto game = ResourceIdsInBindingOrder(ResourceGroup::kGame);
  ASSERT_EQ(game.size(), 56u);
  EXPECT_EQ(game[0], ResourceId::IMAGE_BLINK_COLL);
  EXPECT_EQ(game[53], ResourceId::IMAGE_TIP_ARROW);
}

}  // namespace
