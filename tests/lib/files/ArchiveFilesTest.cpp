/*
 * Checks the file wrappers on plain files in a temporary folder: a missing file gives null, and a
 * file can be measured by seeking to its end, asking the position and seeking back before reading.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "TempFolder.h"
#include "lib/files/ArchiveFiles.h"

namespace {

// Without a published archive the file functions read the folder.
class ArchiveFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write("Text.txt", "ab\r\ncd\r\n"); }
  std::string Path(const char* name) const { return folder_ / name; }
  TempFolder folder_;
};

TEST_F(ArchiveFilesTest, MissingFilesDoNotOpen) {
  EXPECT_EQ(Lumo::PakFileOpen(Path("missing.txt").c_str(), "rb"), nullptr);
}

TEST_F(ArchiveFilesTest, WrappersMeasureAFileTheWayLoadersDo) {
  // The file was written as "Text.txt", so the open must find it despite the different case.
  Lumo::PakFileHandle* handle = Lumo::PakFileOpen(Path("TEXT.txt").c_str(), "rb");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(Lumo::PakFileSeek(handle, 0, SEEK_END), 0);
  // Two lines of two letters plus "\r\n" make 8 bytes, so carriage returns count in the size.
  EXPECT_EQ(Lumo::PakFileTell(handle), 8);
  EXPECT_EQ(Lumo::PakFileSeek(handle, 0, SEEK_SET), 0);
  EXPECT_EQ(Lumo::PakFileGetChar(handle), 'a');
  EXPECT_EQ(Lumo::PakFileClose(handle), 0);
}

}  // namespace
