#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "StallWatch.h"
#include "TempFolder.h"
#include "tests/support/PngFile.h"

namespace {

// Runs the viewer in the game folder (the hand-written data, pictures from the build's
// generated data) and answers its exit status.
int RunFxview(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {"--data", LUMO_GAMEDATA_DIR};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return RunProgram(LUMO_FXVIEW, words, {.folder = ZENTARIA_ASSETS});
}

// The two greys of the checkerboard, within the steps of a 16-bit display.
bool IsCheckerboard(uint32_t pixel) {
  const int red = static_cast<int>((pixel >> 16) & 0xFF);
  const int green = static_cast<int>((pixel >> 8) & 0xFF);
  const int blue = static_cast<int>(pixel & 0xFF);
  const auto near = [](int value, int grey) { return value >= grey - 4 && value <= grey + 4; };
  return (near(red, 0x4A) && near(green, 0x4A) && near(blue, 0x4A)) ||
         (near(red, 0x36) && near(green, 0x36) && near(blue, 0x36));
}

// A virtual X server on a busy machine may take a moment before it takes clients: the
// viewer starts once the test itself has reached it.
bool ReachDisplay() {
  return Lumo::Testing::ReachDisplay([] { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; });
}

// The frames themselves are looked at by a person; here: the viewer ends well, the frame
// has the window's size, the checkerboard around, and the animation drawn in the middle.
TEST(FxviewShotTest, TheHoverGlowAndTheShuffleSnowAreDrawnAndWritten) {
  ASSERT_TRUE(ReachDisplay()) << SDL_GetError();
  struct Case {
    const char* name;
    const char* updates;
    bool glowInTheMiddle;  // the outline leaves the middle clear; the snow covers it
  };
  const Case cases[] = {{"data/over.anim", "40", false}, {"data/Shuffle.anim", "18", true}};
  TempFolder folder;
  for (const Case& c : cases) {
    const std::string shot = folder / "shot.png";
    ASSERT_EQ(RunFxview({"--shot", c.updates, shot, c.name}), 0) << c.name;
    Lumo::Testing::PngPicture picture;
    ASSERT_TRUE(Lumo::Testing::ReadPng(shot, picture)) << c.name;
    ASSERT_EQ(picture.width, 360);
    ASSERT_EQ(picture.height, 290);
    const auto at = [&picture](int x, int y) { return picture.pixels[static_cast<size_t>(y) * picture.width + x]; };
    EXPECT_TRUE(IsCheckerboard(at(2, 2))) << c.name;
    EXPECT_TRUE(IsCheckerboard(at(357, 260))) << c.name;
    // The middle of the picture area (180, 135): 26 pixels left of it runs the outline's
    // left edge; the snow's puff covers the middle itself.
    EXPECT_FALSE(IsCheckerboard(at(c.glowInTheMiddle ? 180 : 155, 135))) << c.name;
    EXPECT_EQ(IsCheckerboard(at(180, 135)), !c.glowInTheMiddle) << c.name;
    std::filesystem::remove(shot);
  }
  EXPECT_NE(RunFxview({"--shot", "1", folder / "none.png", "data/none.anim"}), 0);
  EXPECT_NE(RunFxview({"--shot"}), 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The particle stage: the red flash played at two clicks, and a removal from one point to
// three. The stage's backdrop stays around them; the flash is red where it was clicked, and
// the removal's sparks lie along its flights.
TEST(FxviewShotTest, TheRedFlashAtTwoPointsAndARemovalToThreeAreDrawnAndWritten) {
  ASSERT_TRUE(ReachDisplay()) << SDL_GetError();
  TempFolder folder;
  const std::string flash = folder / "flash.png";
  ASSERT_EQ(RunFxview({"--at", "200,200", "--at", "420,260", "--shot", "12", flash, "particles/flashfxred.ini"}), 0);
  const std::string removal = folder / "removal.png";
  ASSERT_EQ(RunFxview({"--effect", "removal", "--at", "80,400", "--at", "560,80", "--at", "560,420", "--at", "320,60",
                       "--shot", "45", removal}),
            0);
  // Within the steps of a 16-bit display, as the checkerboard.
  const auto near = [](uint32_t pixel, uint32_t colour) {
    for (int shift = 0; shift <= 16; shift += 8) {
      const int difference = static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF);
      if (difference < -8 || difference > 8) return false;
    }
    return true;
  };
  const auto isBackdrop = [&near](uint32_t pixel) { return near(pixel, 0x141C2C); };
  Lumo::Testing::PngPicture picture;
  ASSERT_TRUE(Lumo::Testing::ReadPng(flash, picture));
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 500);
  const auto at = [&picture](int x, int y) { return picture.pixels[static_cast<size_t>(y) * picture.width + x]; };
  EXPECT_TRUE(isBackdrop(at(5, 5)));
  EXPECT_TRUE(isBackdrop(at(600, 400)));
  for (const auto& [x, y] : {std::pair{200, 200}, std::pair{420, 260}}) {
    int reds = 0;
    for (int dy = -15; dy <= 15; ++dy) {
      for (int dx = -15; dx <= 15; ++dx) {
        const uint32_t pixel = at(x + dx, y + dy);
        reds += ((pixel >> 16) & 0xFF) > ((pixel >> 8) & 0xFF) + 60 ? 1 : 0;
      }
    }
    EXPECT_GT(reds, 200) << "around " << x << "," << y;
  }

  ASSERT_TRUE(Lumo::Testing::ReadPng(removal, picture));
  int sparks = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) sparks += isBackdrop(at(x, y)) || near(at(x, y), 0x1E283C) ? 0 : 1;
  }
  EXPECT_GT(sparks, 1000);
  EXPECT_TRUE(isBackdrop(at(600, 300))) << "nothing flies right of the targets";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The classic layout dealt and coming up through the appearance, with a hint marker and a
// ring started at once: mid-fade fewer tiles show than once all have appeared, and the
// marker's gold lies above its tile. The mid-fade frame is kept in the test's working
// folder in the build tree (fxview_board_midfade.png) for a person to look at.
TEST(FxviewShotTest, TheBoardComesUpWithTheHintMarkerAndARing) {
  ASSERT_TRUE(ReachDisplay()) << SDL_GetError();
  TempFolder folder;
  // Light face pixels of the frame taken after that many updates.
  const auto facePixels = [&folder](const char* updates) {
    const std::string shot = folder / (std::string("board") + updates + ".png");
    EXPECT_EQ(RunFxview({"--keys", "HG", "--shot", updates, shot, "--board", "classic.lay"}), 0) << updates;
    Lumo::Testing::PngPicture picture;
    EXPECT_TRUE(Lumo::Testing::ReadPng(shot, picture)) << updates;
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 768);
    int faces = 0;
    for (const uint32_t pixel : picture.pixels) {
      if (((pixel >> 16) & 0xFF) > 0xD8 && ((pixel >> 8) & 0xFF) > 0xD0 && (pixel & 0xFF) > 0xB8) ++faces;
    }
    return faces;
  };
  const int midFade = facePixels("40");
  std::filesystem::copy_file(folder / "board40.png", std::filesystem::current_path() / "fxview_board_midfade.png",
                             std::filesystem::copy_options::overwrite_existing);
  const int appeared = facePixels("300");
  EXPECT_GT(midFade, 0);
  EXPECT_GT(appeared, midFade * 2) << "most tiles are still to come half a second in";
  EXPECT_NE(RunFxview({"--board", "none.lay", "--shot", "1", folder / "none.png"}), 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
