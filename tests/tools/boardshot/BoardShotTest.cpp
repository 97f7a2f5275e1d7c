#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/ImageLib.h"
#include "tests/support/GoldenPicture.h"
#include "tools/boardshot/BoardShot.h"

namespace fs = std::filesystem;

namespace {

class InGameFolder {
 public:
  InGameFolder() : previous_(fs::current_path()) { fs::current_path(LUMO_GAMEDATA_DIR); }
  ~InGameFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// The shipped classic layout dealt after srand(1) with the shipped tiles: the layers step
// right and up, a tile of a higher layer covers the edges of the ones below, the blocked
// tiles are shaded, the selection glows on the first tile of the first available pair and
// the hover on its second.
TEST(BoardShotTest, TheClassicLayoutDealtAndShaded) {
  const InGameFolder inFolder;
  BoardShot::Options options;
  options.layout = "classic.lay";
  options.shade = true;
  std::string error;
  const auto picture = BoardShot::Draw(options, error);
  ASSERT_TRUE(picture) << error;
  Lumo::Testing::ExpectMatchesGolden(std::string(LUMO_GOLDEN_DIR) + "/boardshot_classic.png",
                                     {picture->width, picture->height, picture->pixels});
}

TEST(BoardShotTest, ALayoutThatDoesNotLoadIsNamed) {
  const InGameFolder inFolder;
  BoardShot::Options options;
  options.layout = "missing.lay";
  std::string error;
  EXPECT_FALSE(BoardShot::Draw(options, error));
  EXPECT_NE(error.find("missing.lay"), std::string::npos) << error;
}

}  // namespace
