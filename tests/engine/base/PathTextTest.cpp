/*
 * Checks the functions that join, split and finish paths as plain text; the paths are literals and
 * no file has to exist. Both slash and backslash count as separators throughout.
 */
#include <gtest/gtest.h>

#include "engine/base/PathText.h"

namespace {

using namespace Lumo;

// Example: "..\img.png" against "data\fonts\" drops the last base folder, fonts, and appends the
// rest to give "data\img.png". A base without a trailing separator is still a folder, so
// "./x/y.png" against "fonts" stays below fonts.
TEST(PathTextTest, ResolvesOnlyLeadingDotParts) {
  struct Case {
    const char* relative;
    const char* base;
    const char* result;
  } cases[] = {
      {"./x/y.png", "fonts", "fonts/x/y.png"},
      {"..\\img.png", "data\\fonts\\", "data\\img.png"},
      {"C:\\a.png", "anything/", "C:\\a.png"},
      {"a/../b", "c/", "c/a/../b"},     // after the first folder name nothing is resolved
      {"../../x", "data/", "../x"},     // a used-up base keeps the remaining ".."
      {"\\x", "C:\\games\\", "C:\\x"},  // a leading separator starts at the root
      {"../x", "a/../", "a/../../x"},   // a base ending in ".." grows
      {"./x/y", "a\\b", "a\\b\\x\\y"},  // one backslash makes every separator one
      {"x.png", "", "x.png"},
      {"../x.png", "fonts", "x.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveRelativePath(c.relative, c.base), c.result) << c.relative << " against " << c.base;
  }
}

// The extension is looked for in the last part alone: the dot in "dir.old/file" belongs to a
// folder and cuts nothing.
TEST(PathTextTest, TakesFileAndDirectoryParts) {
  struct Case {
    const char* path;
    bool withoutExtension;
    const char* name;
  } names[] = {
      {"dir.old/file", true, "file"},  {"a\\b.c/d.e", true, "d"}, {"name.txt", true, "name"},
      {"name.txt", false, "name.txt"}, {"a/b/", false, ""},       {"a\\noext", true, "noext"},
  };
  for (const auto& c : names) EXPECT_EQ(FileNamePart(c.path, c.withoutExtension), c.name) << c.path;

  EXPECT_EQ(DirectoryPart("a/b\\c", true), "a/b\\");
  EXPECT_EQ(DirectoryPart("a/b\\c", false), "a/b");
  EXPECT_EQ(DirectoryPart("file", true), "");
}

// One separator is removed per call, so two trailing backslashes leave one. An existing separator
// of either kind is kept whatever the flag asks for, and an empty path stays empty, as a lone
// separator would mean the root.
TEST(PathTextTest, StripsAndEnsuresOneTrailingSeparator) {
  EXPECT_EQ(StripTrailingSeparator("a/b/"), "a/b");
  EXPECT_EQ(StripTrailingSeparator("a\\\\"), "a\\");
  EXPECT_EQ(StripTrailingSeparator(""), "");
  EXPECT_EQ(EnsureTrailingSeparator("a", true), "a\\");
  EXPECT_EQ(EnsureTrailingSeparator("a", false), "a/");
  EXPECT_EQ(EnsureTrailingSeparator("a/", true), "a/");
  EXPECT_EQ(EnsureTrailingSeparator("", true), "");
}

}  // namespace
