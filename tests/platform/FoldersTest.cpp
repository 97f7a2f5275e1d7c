#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Folders.h"

namespace {

TEST(FoldersTest, XdgVariablesCountOnlyWhenAbsolute) {
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/here", 1);
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(Platform::DataHome(), "/data/here");
  EXPECT_EQ(Platform::ConfigHome(), "/home/player/.config");
  EXPECT_EQ(Platform::RuntimeFolder(), "/home/player/.config");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Platform::DataHome(), "/home/player/.local/share");
}

TEST(FoldersTest, ExecutableAndCurrentFolderAreAbsolute) {
  EXPECT_EQ(Platform::ExecutablePath().front(), '/');
  EXPECT_EQ(Platform::ExecutablePath().rfind(Platform::ExecutableFolder() + "/", 0), 0u);
  EXPECT_EQ(Platform::CurrentDirectory().front(), '/');
}

TEST(FoldersTest, SafeComponentsNeverClimbOrSplit) {
  const struct {
    const char* name;
    const char* safe;
  } cases[] = {{"Zentaria Mahjong", "Zentaria Mahjong"},
               {"../../x", "_.._x"},
               {"..", "_"},
               {"", "_"},
               {"a/b\\c", "a_b_c"},
               {".hidden", "hidden"}};
  for (const auto& c : cases) EXPECT_EQ(Platform::SafePathComponent(c.name), c.safe) << c.name;
}

}  // namespace
