// The small scene drawn in software into a memory image, compared exactly with its golden
// picture.
#include "GoldenScene.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

TEST(GoldenSceneTest, SoftwareSceneMatchesTheGoldenPicture) {
  MemoryImage scene(nullptr);
  ASSERT_TRUE(scene.MakeBlank(200, 150));
  Testing::DrawScene(scene, Testing::ImageOf);
  Testing::ExpectMatchesGolden(std::string(LUMO_GOLDEN_DIR) + "/scene.png", {200, 150, Testing::PixelsOf(scene)});
}

}  // namespace
}  // namespace Lumo
