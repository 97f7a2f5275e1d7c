// The hover glow takes the resource picture "IMAGE_OVER", which exists only once the
// loading thread has loaded the Game group: long after the layouts were set up.
#include "BoardViewTest.h"
#include "engine/resources/ResourceManager.h"
#include "fx/SpriteDesc.h"
#include "game/app/ResourceSlots.h"
#include "tests/support/FakeResourceHost.h"
#include "tests/support/PngFile.h"

namespace {

using BoardTesting::BoardViewTest;

// Loads a Game group holding every id of the group, each image a 1 x 1 picture of its own,
// and binds the program's slots to it. The manager lives as long as the program, since the
// slots keep pointing at its objects.
void BindGameGroup(const TempFolder& folder) {
  static Lumo::Testing::FakeResourceHost host;
  static Lumo::ResourceManager manager(&host);
  std::string manifest = "<ResourceManifest>\n<Resources id=\"Game\">\n";
  for (const int id : ResourceIdsInBindingOrder(ResourceGroup::kGame)) {
    const std::string name = ResourceNameFromId(id);
    if (IsResourceOfKind(id, ResourceKind::kImage)) {
      ASSERT_TRUE(Lumo::Testing::WritePng(folder / (name + ".png"), {1, 1, {0xFF808080u}}));
      manifest += "<Image id=\"" + name + "\" path=\"" + folder / (name + ".png") + "\"/>\n";
    } else if (IsResourceOfKind(id, ResourceKind::kFont)) {
      manifest += "<Font id=\"" + name + "\" path=\"!sys:DejaVu Sans\" size=\"10\"/>\n";
    } else {
      manifest += "<Sound id=\"" + name + "\" path=\"sounds/" + name + ".ogg\"/>\n";
    }
  }
  folder.Write("resources.xml", manifest + "</Resources>\n</ResourceManifest>\n");
  ASSERT_TRUE(manager.ReadManifestFile(folder / "resources.xml")) << manager.ErrorMessage();
  ASSERT_TRUE(manager.LoadGroup("Game")) << manager.ErrorMessage();
  ASSERT_TRUE(ExtractGameResources(manager)) << manager.ErrorMessage();
}

class HoverPictureTest : public BoardViewTest {};

TEST_F(HoverPictureTest, TheHoverTakesItsPictureOnceTheGameGroupHasLoaded) {
  folder_.Write("data/over.anim",
                "[Main]\r\nSprite=Over\r\nFrames=0\r\nFrameDelay=8\r\n"
                "[Over]\r\nImageFile=images/over.png\r\nRects=0,0,58,69\r\n");
  layout_->InitResources();
  LoadTiles({{0, 0, 0}, {0, 0, 4}});
  ASSERT_NE(view_->HoverAnimation().Sprite(), nullptr);
  PointAt(0);
  EXPECT_EQ(view_->HoverAnimation().Sprite()->image, nullptr) << "set up before the group loaded";

  BindGameGroup(folder_);
  Lumo::MemoryImage* over = ResourceImageFromId(ResourceId::IMAGE_OVER);
  ASSERT_NE(over, nullptr);
  PointAt(1);
  EXPECT_EQ(view_->HoverAnimation().Sprite()->image, over);
  EXPECT_EQ(view_->SelectionAnimation().Sprite()->image, nullptr) << "the shared description is left alone";
}

}  // namespace
