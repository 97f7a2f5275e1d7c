/*
 * Checks file queries against a real temporary folder, then the data folder setting and the
 * reduction of fractions. The fixture builds a small tree for the file test, while the other tests
 * need no files and work on process-wide settings or plain numbers.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/base/DataFolder.h"
#include "engine/base/FileFacts.h"
#include "engine/base/Fraction.h"

namespace fs = std::filesystem;

namespace {

using namespace Lumo;

class FileFactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "Keep");
    std::ofstream(root_ / "Keep" / "precious.txt") << "keep me";
  }
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
  TempFolder temp_;
  // Members are initialized in declaration order, so this must stay below temp_, whose path it
  // copies.
  const fs::path root_ = temp_.Path();
};

TEST_F(FileFactsTest, TellsFileFacts) {
  const std::string file = Path("Keep/precious.txt");
  const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  // The lookup ignores case and takes backslashes as separators, so this finds Keep/precious.txt.
  EXPECT_EQ(GetFileModifiedTime(Path("keep\\PRECIOUS.TXT")), 1'000'000'000);
  EXPECT_EQ(GetFileModifiedTime(Path("missing")), 0);

  // The link's target does not exist, yet the link itself counts as an existing path.
  fs::create_symlink(root_ / "nowhere", root_ / "dangling");
  EXPECT_TRUE(PathExists(file));
  EXPECT_TRUE(PathExists(Path("keep")));
  EXPECT_TRUE(PathExists(Path("dangling")));
  EXPECT_FALSE(PathExists(Path("missing")));
  EXPECT_TRUE(GrantEveryoneFileAccess(file));
}

TEST(DataFolderTest, EndsWithASeparatorOnceSet) {
  // A backslash is appended unless the path already ends in a separator; an empty path stays
  // empty.
  SetDataFolder("/home/u/.local/share/Co/Game");
  EXPECT_EQ(GetDataFolder(), "/home/u/.local/share/Co/Game\\");
  SetDataFolder("/data/");
  EXPECT_EQ(GetDataFolder(), "/data/");
  SetDataFolder("");
  EXPECT_EQ(GetDataFolder(), "");
}

TEST(DataFolderTest, FollowsTheXdgRule) {
  const char* savedHome = std::getenv("HOME");
  // Copied because a later setenv may invalidate the pointer from getenv.
  const std::string home = savedHome ? savedHome : "";
  ::setenv("HOME", "/home/player", 1);

  ::setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(CommonDataFolder(), "/srv/data");
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
  EXPECT_EQ(CommonDataFolder(), "/home/player/.local/share");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(CommonDataFolder(), "/home/player/.local/share");

  if (savedHome) ::setenv("HOME", home.c_str(), 1);
}

TEST(FractionTest, ReducesByTheHighestCommonFactor) {
  struct Case {
    int a, b, numerator, denominator;
  } cases[] = {
      {1024, 768, 4, 3}, {1920, 1080, 16, 9}, {5, 0, 1, 0}, {0, 5, 0, 1}, {0, 0, 0, 0}, {-4, 6, -2, 3},
  };
  for (const auto& c : cases) {
    Fraction fraction;
    // For 1920 and 1080 the common factor is 120, giving 16:9. Two zeros have no factor to divide
    // by and stay 0:0.
    fraction.SetReduced(c.a, c.b);
    EXPECT_EQ(fraction.numerator, c.numerator) << c.a << ":" << c.b;
    EXPECT_EQ(fraction.denominator, c.denominator) << c.a << ":" << c.b;
  }
}

}  // namespace
