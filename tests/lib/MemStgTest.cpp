/*
 * Exercises the in-memory storage at two levels. Free-standing descriptors from NewMemoryFileDescr
 * show capacity, seeking, truncating writes and borrowed bytes; whole MemStg_t objects show paths,
 * listing, copying and error codes. Failures of a storage come as thrown errors, which
 * StgErrorCodeOf turns into a code, whereas a refused call on a bare memory file leaves its count
 * argument untouched.
 */
#include <gtest/gtest.h>

#include <memory>

#include "StgTestSupport.h"
#include "lib/FileStg.h"
#include "lib/MemStg.h"

namespace {

std::unique_ptr<MemStg_t> NewMemStg() { return std::make_unique<MemStg_t>(nullptr, "Mem", 0); }

TEST(MemoryFileTest, CapacityIsThePowerOfTwoAboveTheLength) {
  const std::string bytes(100, 'x');
  // 100 bytes round up to 128, while lengths 0 and 1 both give 1, so even an empty file has a
  // capacity that doubling can grow.
  EXPECT_EQ(NewMemoryFileDescr(bytes.data(), 100, true)->memory->capacity, 128u);
  EXPECT_EQ(NewMemoryFileDescr(nullptr, 0, true)->memory->capacity, 1u);
  EXPECT_EQ(NewMemoryFileDescr(bytes.data(), 1, true)->memory->capacity, 1u);
}

struct SeekCase {
  int from;
  int origin;
  int32_t offset;
  uint32_t expected;
};

TEST(MemoryFileTest, SeeksOutsideTheFileLandAtTheStart) {
  // Origin 0 counts from the start, 1 from the current position and 2 from the end. From 5, origin
  // 2 with -4 gives 10 - 4 = 6. Offset 10 equals the length and is allowed, but 11 and 5 - 20 fall
  // outside and give 0. The unknown origin 7 leaves the position at 5.
  const SeekCase cases[] = {{0, 0, 10, 10}, {0, 0, 11, 0}, {5, 1, -20, 0}, {5, 1, 2, 7},
                            {5, 2, -4, 6},  {5, 7, 3, 5},  {5, 2, 0, 10}};
  const std::string bytes(10, 'x');
  for (const auto& c : cases) {
    auto file = NewMemoryFileDescr(bytes.data(), 10, true);
    file->Seek(0, c.from, nullptr);
    // 99 lies outside the ten-byte file, so a Seek that failed to store a position would be
    // noticed.
    uint32_t position = 99;
    file->Seek(c.origin, c.offset, &position);
    EXPECT_EQ(position, c.expected) << "from " << c.from << " origin " << c.origin << " offset " << c.offset;
  }
}

TEST(MemoryFileTest, WritesCutOffWhatLayBeyondAndBorrowedBytesStayUnwritten) {
  const std::string bytes = "0123456789";
  auto owned = NewMemoryFileDescr(bytes.data(), 10, true);
  owned->Seek(0, 2, nullptr);
  uint32_t count = 0;
  // Three bytes written at position 2 end at 5, and that becomes the new size: "56789" is cut off
  // instead of surviving behind the write.
  owned->memory->Write("abc", 3, &count);
  EXPECT_EQ(owned->Size(), 5u);
  EXPECT_EQ(count, 3u);
  owned->Seek(0, 0, nullptr);
  char back[8] = {};
  owned->Read(back, 8, &count);
  EXPECT_EQ(std::string(back, count), "01abc");

  // With false the descriptor uses the caller's bytes without owning them, so Write must refuse.
  // The count keeps its 77, which shows that a refusal does not even store a zero.
  auto borrowed = NewMemoryFileDescr(bytes.data(), 10, false);
  count = 77;
  borrowed->memory->Write("zz", 2, &count);
  EXPECT_EQ(count, 77u);
  EXPECT_EQ(bytes, "0123456789");

  borrowed->Close();
  count = 77;
  borrowed->Read(back, 2, &count);  // a closed free-standing file reads nothing
  EXPECT_EQ(count, 77u);
}

TEST(MemStgTest, FilesAreCreatedByWritingAndReopenedWhenClosed) {
  auto stg = NewMemStg();
  WriteStgText(stg.get(), "Sub/Deep/A.txt", "hello");
  EXPECT_TRUE(stg->TestDirPresent("sub\\deep"));
  EXPECT_TRUE(stg->TestFilePresent("SUB/deep/a.TXT"));
  EXPECT_EQ(ReadStgText(stg.get(), "sub\\deep\\a.txt"), "hello");

  // The file is held open on purpose: a second open of the same name fails until CloseFile gives
  // it back.
  FileDescr_t* open = stg->OpenFile("sub/deep/a.txt", false);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile("sub/deep/a.txt", false); }), kStgErrOpenFile);
  stg->CloseFile(open);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile("unknown.txt", false); }), kStgErrOpenFile);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile("nowhere/x.txt", false); }), kStgErrInvalidDirectory);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile("", false); }), kStgErrInvalidArgument);
  // After two trailing slashes the file name is empty, which is refused even though the call asks
  // to create the file.
  EXPECT_EQ(StgErrorCodeOf([&] { stg->OpenFile("folder//", true); }), kStgErrInvalidArgument);
  EXPECT_FALSE(stg->TestFilePresent("nowhere/x.txt"));

  WriteStgText(stg.get(), "sub/deep/a.txt", "hi");  // rewriting from the start leaves only the new bytes
  EXPECT_EQ(ReadStgText(stg.get(), "sub/deep/a.txt"), "hi");
  stg->DeleteFile("sub/deep/A.TXT");
  EXPECT_FALSE(stg->TestFilePresent("sub/deep/a.txt"));
  // Deleting an unknown name must not throw, since an exception here would end the test.
  stg->DeleteFile("sub/deep/unknown.txt");
  stg->DeleteDir("sub/deep");
  EXPECT_FALSE(stg->TestDirPresent("sub/deep"));
  EXPECT_TRUE(stg->TestDirPresent("sub"));
}

TEST(MemStgTest, ListsFoldersFirstWithMasks) {
  auto stg = NewMemStg();
  stg->CreateDir("Beta");
  stg->CreateDir("alpha");
  WriteStgText(stg.get(), "7.txt", "");
  WriteStgText(stg.get(), "A.txt", "");
  WriteStgText(stg.get(), "notes.doc", "");
  std::list<std::string> all;
  stg->List("*.*", true, true, all);
  // Folders come before files, and each group keeps its creation order: "beta" precedes "alpha".
  // Names come back in lower case.
  EXPECT_EQ(all, (std::list<std::string>{"beta", "alpha", "7.txt", "a.txt", "notes.doc"}));
  std::list<std::string> digits;
  stg->List("#.txt", true, false, digits);
  // In a mask '#' stands for a digit, so "7.txt" matches and "a.txt" does not.
  EXPECT_EQ(digits, (std::list<std::string>{"7.txt"}));
  std::list<std::string> texts = {"kept"};
  // List appends to the caller's list, which is why "kept" stays in front. The mask is matched
  // without regard to case, and "*?" acts as a single "*".
  stg->List("*?.TXT", true, false, texts);
  EXPECT_EQ(texts, (std::list<std::string>{"kept", "7.txt", "a.txt"}));
  // A run of '?' and '*' shrinks to one '*', the doubled '@' to one '@', and letters become lower
  // case.
  EXPECT_EQ(StgCleanMask("A?*B**C@@"), "a*b*c@");
}

TEST(MemStgTest, ReadOnlyHandlesAndMemoryStoragesAreNeverTheSamePlace) {
  auto stg = NewMemStg();
  WriteStgText(stg.get(), "a", "x");
  auto free = NewMemoryFileDescr("abc", 3, false);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->WriteFile(free.get(), "y", 1, nullptr); }), kStgErrInvalidFileMode);
  EXPECT_EQ(StgErrorCodeOf([&] { stg->ReadFile(nullptr, nullptr, 0, nullptr); }), kStgErrInvalidArgument);
  EXPECT_EQ(StgErrorCodeOf([&] { StgRead(nullptr, nullptr, 0, nullptr); }), kStgErrInvalidArgument);
  EXPECT_EQ(StgErrorCodeOf([&] { StgSize(nullptr); }), kStgErrInvalidArgument);
  EXPECT_EQ(StgSize(free.get()), 3u);

  auto other = NewMemStg();
  EXPECT_TRUE(StgSame(stg.get(), stg.get()));
  // Both storages carry the name "Mem", so StgSame cannot go by the name alone for memory
  // storages.
  EXPECT_FALSE(StgSame(stg.get(), other.get()));
  EXPECT_FALSE(StgSame(stg.get(), nullptr));
}

TEST(MemStgTest, CopyNewToStopsAtTheFirstNameThatExists) {
  auto source = NewMemStg();
  WriteStgText(source.get(), "1.txt", "one");
  WriteStgText(source.get(), "2.txt", "two");
  WriteStgText(source.get(), "3.txt", "three");
  auto destination = NewMemStg();
  WriteStgText(destination.get(), "2.txt", "old");
  try {
    source->CopyNewTo(destination.get());
    FAIL() << "the copy should fail";
  } catch (const errStg_e& error) {
    EXPECT_EQ(error.code, kStgErrFileExists);
    EXPECT_EQ(error.fileName, "2.txt");
  }
  // The copy runs in order and undoes nothing: "1.txt" has arrived before "2.txt" collides, and
  // "3.txt" is never reached. The existing "2.txt" keeps its old bytes.
  EXPECT_EQ(ReadStgText(destination.get(), "1.txt"), "one");
  EXPECT_FALSE(destination->TestFilePresent("3.txt"));
  EXPECT_EQ(ReadStgText(destination.get(), "2.txt"), "old");
}

TEST(MemStgTest, OpenStgOfAnEmptyPathMakesAFreshMemoryStorage) {
  // Empty and null paths both give a new storage per call, and the caller owes each one a Release.
  // OpenStgString differs and returns null for an empty string.
  Stg_t* first = OpenStg("", 0);
  Stg_t* second = OpenStg(nullptr, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->IsMemory());
  EXPECT_EQ(first->name, "Mem");
  EXPECT_EQ(OpenStgString("", 0), nullptr);
  first->Release();
  second->Release();
}

}  // namespace
