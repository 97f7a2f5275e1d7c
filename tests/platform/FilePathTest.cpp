/*
 * Checks that a path spelled in another case or with backslashes is turned into the spelling found
 * on disk, against one real file in a temporary folder.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/FilePath.h"

namespace {

class FilePathTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write("Data/Sounds/Click.WAV", "x"); }
  std::string Root() const { return folder_.Path().string(); }
  TempFolder folder_;
};

TEST_F(FilePathTest, ResolvesEachSpellingToTheExistingFile) {
  const std::string expected = Root() + "/Data/Sounds/Click.WAV";
  for (const std::string spelled : {"/Data/Sounds/Click.WAV", "/data/sounds/click.wav", "\\DATA\\sounds\\CLICK.wav"}) {
    EXPECT_EQ(Platform::ResolvePath(Root() + spelled), expected) << spelled;
  }
}

TEST_F(FilePathTest, KeepsMissingComponentsAsSpelled) {
  // Here "data" is found as "Data", while "New" does not exist, so it and what follows keep their
  // spelling; backslashes still become slashes.
  EXPECT_EQ(Platform::ResolvePath(Root() + "\\data\\New\\file.txt"), Root() + "/Data/New/file.txt");
  EXPECT_EQ(Platform::ResolvePath(""), "");
}

}  // namespace
