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

// Runs the viewer in the game folder with its standard output into the file; answers its
// exit status.
int RunUiview(const std::vector<std::string>& arguments, const std::string& output) {
  return RunProgram(LUMO_UIVIEW, arguments, {.folder = LUMO_GAMEDATA_DIR, .outputFile = output});
}

// The viewer's dark blue ground, within the steps of a 16-bit display.
bool IsGround(uint32_t pixel) {
  const auto near = [](uint32_t value, int channel) {
    return static_cast<int>(value & 0xFF) >= channel - 8 && static_cast<int>(value & 0xFF) <= channel + 8;
  };
  return near(pixel >> 16, 32) && near(pixel >> 8, 48) && near(pixel, 80);
}

// The picture itself is looked at by a person; here: the viewer ends well, the window has
// the game's size, the ground lies around the dialog resting in the middle, and the click on
// "Cancel" (3) flies it out with the answer of the quit question (301).
TEST(UiviewShotTest, TheQuitQuestionRestsIsPicturedAndAnswersAClickOnCancel) {
  // A virtual X server on a busy machine may take a moment before it takes clients.
  ASSERT_TRUE(Lumo::Testing::ReachDisplay([] { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; })) << SDL_GetError();
  TempFolder folder;
  const std::string shot = folder / "quit.png";
  const std::string output = folder / "output.txt";
  ASSERT_EQ(RunUiview({"--shot", shot, "--click", "3", "UI/QuitGame.txt"}, output), 0);
  EXPECT_EQ(folder.Read("output.txt"), "answer 301 3\n");

  Lumo::Testing::PngPicture picture;
  ASSERT_TRUE(Lumo::Testing::ReadPng(shot, picture));
  ASSERT_EQ(picture.width, 1024);
  ASSERT_EQ(picture.height, 768);
  const auto at = [&picture](int x, int y) { return picture.pixels[static_cast<size_t>(y) * picture.width + x]; };
  EXPECT_TRUE(IsGround(at(5, 5)));
  EXPECT_TRUE(IsGround(at(1018, 760)));
  EXPECT_TRUE(IsGround(at(320, 384))) << "left of the dialog (512 - 180)";
  EXPECT_FALSE(IsGround(at(512, 384))) << "the dialog rests with its centre on (512, 384)";
  EXPECT_FALSE(IsGround(at(340, 384)));

  EXPECT_EQ(RunUiview({"--click", "3", "UI/QuitGame.txt"}, output), 2) << "a click needs the scripted run";
}

}  // namespace
