/*
 * Checks where the user's data, configuration and runtime folders are placed, that the program's
 * own paths are absolute, and how a name is made fit for use as one path component. The
 * environment is changed through scoped objects, so each setting lasts until its block ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScopedEnvironment.h"
#include "platform/Folders.h"

namespace {

using Lumo::Testing::ScopedEnvironment;

TEST(FoldersTest, XdgVariablesCountOnlyWhenAbsolute) {
  const ScopedEnvironment home("HOME", "/home/player");
  // A relative value is passed over as if unset, which leads to the default below HOME. With no
  // runtime folder named either, that one falls back to the configuration folder.
  const ScopedEnvironment configHome("XDG_CONFIG_HOME", "relative/config");
  const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", nullptr);
  {
    const ScopedEnvironment dataHome("XDG_DATA_HOME", "/data/here");
    EXPECT_EQ(Platform::DataHome(), "/data/here");
    EXPECT_EQ(Platform::ConfigHome(), "/home/player/.config");
    EXPECT_EQ(Platform::RuntimeFolder(), "/home/player/.config");
  }
  const ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Platform::DataHome(), "/home/player/.local/share");
}

TEST(FoldersTest, ExecutableAndCurrentFolderAreAbsolute) {
  EXPECT_EQ(Platform::ExecutablePath().front(), '/');
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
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
  // For "../../x", turning separators into "_" gives ".._.._x", and dropping the leading dots
  // leaves "_.._x". A name with nothing left becomes "_".
  for (const auto& c : cases) EXPECT_EQ(Platform::SafePathComponent(c.name), c.safe) << c.name;
}

}  // namespace
