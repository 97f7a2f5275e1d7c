/*
 * Covers the storage error texts and the path helpers that the storages build on. An error
 * composes its message from code, storage name, file name and operation. Paths are meant to be
 * normalised first and then split or classified, since the classification itself is
 * case-sensitive.
 */
#include <gtest/gtest.h>

#include "lib/Stg.h"

namespace {

TEST(StgErrorTest, MessagesNameTheCodeTheStorageTheFileAndTheOperation) {
  // kStgOpNone leaves out the "Mode=" line altogether, whereas empty names still keep their
  // labels.
  EXPECT_EQ(std::string(errStg_e("stg", "f.txt", 3, kStgOpNone).Message()),
            "Invalid directory\r\nStorage name : stg\r\nFile name : f.txt");
  EXPECT_EQ(std::string(errStg_e("stg", "f.txt", 3, kStgOpOpenFileRead).Message()),
            "Invalid directory\r\nStorage name : stg\r\nFile name : f.txt\r\nMode=openFileRead");
  EXPECT_EQ(std::string(errStg_e("", "", 22, kStgOpDeleteFile).Message()),
            "Function is not realized\r\nStorage name : \r\nFile name : \r\nMode=DeleteFile");
  EXPECT_STREQ(errStg_e("", "", 0, kStgOpNone).Message(), "Unknown error\r\nStorage name : \r\nFile name : ");
  EXPECT_STREQ(errStg_e("", "", 1, kStgOpNone).Kind(), "Storage Error");
  EXPECT_STREQ(err_e().Kind(), "UnknownError");
}

// Both errors are alive at once, so a text buffer shared between them would show the second
// message in the first. The 1000-character name rules out cutting at a small fixed size.
TEST(StgErrorTest, EachErrorKeepsItsOwnTextAndLongPathsAreWhole) {
  const std::string longName(1000, 'x');
  const errStg_e first("a", longName, 15, kStgOpNone);
  const errStg_e second("b", "y", 16, kStgOpNone);
  EXPECT_NE(std::string(first.Message()).find(longName), std::string::npos);
  EXPECT_EQ(std::string(first.Message()).substr(0, 10), "Read error");
  EXPECT_EQ(std::string(second.Message()).substr(0, 11), "Write error");
}

TEST(StgPathTest, NormaliseSplitAndKind) {
  std::string path = "Data/Sounds/";
  StgNormalizePath(path);
  EXPECT_EQ(path, "data\\sounds");
  std::string empty;
  StgNormalizePath(empty);
  EXPECT_EQ(empty, "");

  std::string last;
  // Given a pointer, the final piece goes there and is left out of the result; with null it stays
  // in the vector.
  EXPECT_EQ(StgSplitPath("a\\b\\c.txt", &last), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(last, "c.txt");
  EXPECT_EQ(StgSplitPath("a\\b\\c.txt", nullptr), (std::vector<std::string>{"a", "b", "c.txt"}));
  EXPECT_EQ(StgSplitPath("a\\\\b", nullptr), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(StgSplitPath("", &last).empty());
  EXPECT_EQ(last, "");

  // The extension need not come last: ".cdf" followed by ".bak" still counts as compressed.
  EXPECT_EQ(StgFileKind("x.cdf.bak"), StgFileKind_t::kCompressed);
  EXPECT_EQ(StgFileKind("x.CDF"), StgFileKind_t::kPlain);
  std::string upper = "x.CDF";
  // Lower-casing turns the kind from plain to compressed, so classifying a path before normalising
  // it gives a wrong answer.
  StgNormalizePath(upper);
  EXPECT_EQ(StgFileKind(upper), StgFileKind_t::kCompressed);
  EXPECT_EQ(StgFileKind("a.cda"), StgFileKind_t::kUnsupported);
  EXPECT_EQ(StgFileKind("plain.wav"), StgFileKind_t::kPlain);
}

}  // namespace
