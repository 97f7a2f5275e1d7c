/*
 * Checks reading through the file wrapper, against one small file written afresh for each test:
 * line-end handling by mode, pushed-back characters and refused opens.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/PlainFile.h"

namespace {

class PlainFileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write("Text.txt", "ab\r\ncd\r\n"); }
  std::string Path(const char* name) const { return folder_ / name; }
  TempFolder folder_;
};

TEST_F(PlainFileTest, TextModeDropsCarriageReturnsBinaryKeepsThem) {
  char buffer[16] = {};
  // The file was written as Text.txt, so opening it under this spelling also needs a lookup that
  // ignores case.
  auto text = Platform::PlainFile::Open(Path("text.TXT"), "rt");
  ASSERT_TRUE(text);
  // Of the 8 bytes on disk the two carriage returns go, and the count returned is of what reached
  // the buffer.
  EXPECT_EQ(text->Read(buffer, 1, sizeof buffer), 6u);
  EXPECT_EQ(std::string(buffer, 6), "ab\ncd\n");
  EXPECT_TRUE(text->IsAtEnd());

  auto binary = Platform::PlainFile::Open(Path("text.txt"), "rb");
  ASSERT_TRUE(binary);
  EXPECT_EQ(binary->Read(buffer, 1, sizeof buffer), 8u);
  EXPECT_EQ(std::string(buffer, 8), "ab\r\ncd\r\n");
}

TEST_F(PlainFileTest, SeveralBytesCanBePushedBackInReverseOrder) {
  auto file = Platform::PlainFile::Open(Path("Text.txt"), "rb");
  ASSERT_TRUE(file);
  const int first = file->GetChar();
  const int second = file->GetChar();
  const int third = file->GetChar();
  // The last character read goes back first, so the next read meets them in file order; three
  // returns bring the position from 3 to 0.
  file->UngetChar(third);
  file->UngetChar(second);
  file->UngetChar(first);
  EXPECT_EQ(file->Tell(), 0);
  char buffer[3] = {};
  EXPECT_EQ(file->Read(buffer, 1, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "ab\r");
}

TEST_F(PlainFileTest, FoldersAndMissingFilesDoNotOpen) {
  EXPECT_FALSE(Platform::PlainFile::Open(folder_.Path().string(), "rb"));
  EXPECT_FALSE(Platform::PlainFile::Open(Path("missing.txt"), "rb"));
}

}  // namespace
