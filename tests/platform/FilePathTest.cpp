#include "platform/FilePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class FilePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("lumo_path_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Data" / "Sounds");
    std::ofstream(root_ / "Data" / "Sounds" / "Click.WAV") << "x";
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string Root() const { return root_.string(); }
  fs::path root_;
};

TEST_F(FilePathTest, ResolvesEachSpellingToTheExistingFile) {
  const std::string expected = Root() + "/Data/Sounds/Click.WAV";
  for (const std::string spelled : {"/Data/Sounds/Click.WAV", "/data/sounds/click.wav", "\\DATA\\sounds\\CLICK.wav"}) {
    EXPECT_EQ(Platform::ResolvePath(Root() + spelled), expected) << spelled;
  }
}

TEST_F(FilePathTest, KeepsMissingComponentsAsSpelled) {
  EXPECT_EQ(Platform::ResolvePath(Root() + "\\data\\New\\file.txt"), Root() + "/Data/New/file.txt");
  EXPECT_EQ(Platform::ResolvePath(""), "");
}

TEST_F(FilePathTest, TellsFoldersFromFiles) {
  EXPECT_TRUE(Platform::IsDirectory(Root() + "/data/SOUNDS"));
  EXPECT_FALSE(Platform::IsDirectory(Root() + "/data/sounds/click.wav"));
  EXPECT_FALSE(Platform::IsDirectory(Root() + "/nowhere"));
}

}  // namespace
