/*
 * Tests compressed storage files, which hold an 8-byte header and a zlib stream. The header stores
 * the raw size and then the packed size, both little-endian. Most tests go through a storage
 * opened on a temporary folder, where the ".cdf" name selects compression, and compare with the
 * bytes on disk. Opening a damaged file succeeds; the error comes with the first read or seek. On
 * the writing side the packed bytes reach the file at the close, so that is where a failed write
 * shows.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <random>

#include "StgTestSupport.h"
#include "TempFolder.h"
#include "lib/FileStg.h"
#include "lib/PackFile.h"
#include "platform/FileSystem.h"

// A corrupt header must never decide how much is allocated: under AddressSanitizer an
// allocation above 256 MB ends the suite with a report instead of passing unnoticed.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=256"; }

namespace {

// Builds the header byte by byte, lowest first, so the result does not depend on the machine's
// byte order. A raw size of 300 (0x012C) gives 2C 01 00 00.
std::string Header(uint32_t raw, uint32_t packed) {
  std::string header(8, '\0');
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<char>(raw >> (8 * i));
    header[4 + i] = static_cast<char>(packed >> (8 * i));
  }
  return header;
}

class PackFileTest : public ::testing::Test {
 protected:
  void SetUp() override { stg_ = OpenStg(folder_.Path().c_str(), 0); }
  // Runs before the members are destroyed, so the storage is released while its folder still
  // exists.
  void TearDown() override { stg_->Release(); }

  // With writeAtAll false the file is created and closed without any WriteFile call, which is a
  // different case from writing zero bytes.
  void Write(const std::string& name, const std::string& bytes, bool writeAtAll = true) {
    FileDescr_t* file = stg_->OpenFile(name, true);
    if (writeAtAll) stg_->WriteFile(file, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
    stg_->CloseFile(file);
  }

  TempFolder folder_;
  Stg_t* stg_ = nullptr;
};

TEST_F(PackFileTest, ContentAboveOneOutputBlockRoundTrips) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 generator(7);
  std::string content(6'000'000, '\0');  // random bytes compress to more than one block
  for (char& c : content) c = static_cast<char>(generator());
  Write("big.cdf", content);
  // Confirms that the packed data really exceeds one block; otherwise the round trip would not
  // cover output that spans blocks.
  EXPECT_GT(folder_.Read("big.cdf").size(), PackFile_t::kBlockSize);

  FileDescr_t* file = stg_->OpenFile("big.cdf", false);
  EXPECT_EQ(stg_->FileSize(file), content.size());
  std::string back(content.size(), '\0');
  uint32_t count = 0;
  stg_->ReadFile(file, back.data(), static_cast<uint32_t>(back.size()), &count);
  EXPECT_EQ(count, content.size());
  EXPECT_TRUE(back == content);
  stg_->CloseFile(file);
}

TEST_F(PackFileTest, ReadsAndSeeksStayInsideTheContent) {
  Write("ten.cdf", "0123456789");
  FileDescr_t* file = stg_->OpenFile("ten.cdf", false);
  uint32_t position = 0;
  stg_->SeekFile(file, 0, 6, &position);
  char buffer[10];
  uint32_t count = 0;
  stg_->ReadFile(file, buffer, 10, &count);
  EXPECT_EQ(std::string(buffer, count), "6789");
  // Reading at the end is no error: the call succeeds with a count of 0.
  stg_->ReadFile(file, buffer, 10, &count);
  EXPECT_EQ(count, 0u);
  stg_->SeekFile(file, 2, -4, &position);
  EXPECT_EQ(position, 6u);
  // A memory file goes to the start in this situation, so code that seeks before the start gets
  // different positions from the two kinds of file.
  stg_->SeekFile(file, 1, -100, &position);  // before the start lands at the end
  EXPECT_EQ(position, 10u);
  stg_->SeekFile(file, 0, 50, &position);
  EXPECT_EQ(position, 10u);
  stg_->CloseFile(file);
}

TEST_F(PackFileTest, EmptyWritesAndUnwrittenFiles) {
  Write("zero.cdf", "");
  FileDescr_t* zero = stg_->OpenFile("zero.cdf", false);
  EXPECT_EQ(stg_->FileSize(zero), 0u);
  // Starts at 9 so that the later 0 must have been stored by ReadFile.
  uint32_t count = 9;
  char buffer[4];
  stg_->ReadFile(zero, buffer, 4, &count);
  EXPECT_EQ(count, 0u);
  stg_->CloseFile(zero);
  // Writing zero bytes still produces a header, whose first four bytes give the raw size 0. That
  // header is what makes the file readable.
  EXPECT_EQ(folder_.Read("zero.cdf").substr(0, 4), std::string(4, '\0'));

  Write("never.cdf", "", false);
  EXPECT_EQ(folder_.Read("never.cdf").size(), 0u);
  FileDescr_t* never = stg_->OpenFile("never.cdf", false);
  // A file that was never written has no header at all, so it opens but then fails both reading
  // and seeking.
  EXPECT_EQ(StgErrorCodeOf([&] { stg_->ReadFile(never, buffer, 4, &count); }), kStgErrRead);
  EXPECT_EQ(StgErrorCodeOf([&] { stg_->SeekFile(never, 0, 0, nullptr); }), kStgErrSeek);
  stg_->CloseFile(never);
}

TEST_F(PackFileTest, CorruptFilesFailOnFirstUseWithoutHugeAllocations) {
  Write("good.cdf", "some content worth keeping");
  const std::string good = folder_.Read("good.cdf");
  const std::string stream = good.substr(8);
  // Each case breaks one thing. The content is 26 bytes long, so Header(26, ...) tells the truth
  // about the raw size and lies about the packed size or precedes a bad stream. "garbge" has 6
  // bytes to match its packed size, which leaves zlib to find the fault.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"short_header.cdf", good.substr(0, 5)},
      {"truncated_stream.cdf", good.substr(0, good.size() - 3)},
      {"packed_size_lies.cdf", Header(26, 0xFFFFFFF0u) + stream},
      {"raw_size_lies_high.cdf", Header(0xFFFFFFF0u, static_cast<uint32_t>(stream.size())) + stream},
      {"raw_size_lies_low.cdf", Header(3, static_cast<uint32_t>(stream.size())) + stream},
      {"garbage_stream.cdf", Header(26, 6) + "garbge"},
  };
  for (const auto& c : cases) {
    folder_.Write(c.name, c.bytes);
    FileDescr_t* file = stg_->OpenFile(c.name, false);
    char buffer[32];
    uint32_t count = 0;
    EXPECT_EQ(StgErrorCodeOf([&] { stg_->ReadFile(file, buffer, sizeof buffer, &count); }), kStgErrRead) << c.name;
    stg_->CloseFile(file);
  }

  std::mt19937 generator(99);
  // Lengths run from 8 to 71 bytes, so a complete header is always present and the reader gets as
  // far as using its sizes. The error code is not checked, because the point is to get through
  // without a crash or a huge allocation.
  for (int round = 0; round < 50; ++round) {
    std::string bytes(8 + generator() % 64, '\0');
    for (char& c : bytes) c = static_cast<char>(generator());
    folder_.Write("random.cdf", bytes);
    FileDescr_t* file = stg_->OpenFile("random.cdf", false);
    char buffer[16];
    StgErrorCodeOf([&] { stg_->ReadFile(file, buffer, sizeof buffer, nullptr); });
    stg_->CloseFile(file);
  }
}

TEST_F(PackFileTest, AFileMadeWithoutTheWriterReadsBack) {
  std::string content;
  for (int i = 0; i < 30; ++i) content += "0123456789";  // 300 bytes: 0x012C
  // compressBound gives the largest size the result can have; compress2 then replaces it with the
  // real length, to which the string is cut below.
  uLongf packedSize = compressBound(content.size());
  std::string packed(packedSize, '\0');
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                      reinterpret_cast<const Bytef*>(content.data()), content.size(), Z_BEST_COMPRESSION),
            Z_OK);
  packed.resize(packedSize);
  // The header built next stores the packed length in its lowest byte and sets the other three to
  // zero, so it would be wrong from 256 bytes on.
  ASSERT_LT(packed.size(), 256u);
  const char header[8] = {0x2C, 0x01, 0x00, 0x00, static_cast<char>(packed.size()), 0x00, 0x00, 0x00};
  folder_.Write("byhand.cdf", std::string(header, 8) + packed);
  EXPECT_EQ(ReadStgText(stg_, "byhand.cdf"), content);

  // And the writer's file, read with zlib alone.
  Write("written.cdf", content);
  const std::string written = folder_.Read("written.cdf");
  ASSERT_GT(written.size(), 8u);
  // The length 4 is passed because the literal contains zero bytes, at which a plain C string
  // would end.
  EXPECT_EQ(written.substr(0, 4), std::string("\x2C\x01\x00\x00", 4));
  // The casts to uint8_t keep a byte above 127 from being sign-extended into the higher bits where
  // char is signed.
  const uint32_t packedLength = static_cast<uint8_t>(written[4]) | static_cast<uint8_t>(written[5]) << 8 |
                                static_cast<uint8_t>(written[6]) << 16 | static_cast<uint8_t>(written[7]) << 24;
  EXPECT_EQ(packedLength, written.size() - 8);
  std::string inflated(content.size(), '\0');
  uLongf inflatedSize = inflated.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflatedSize,
                       reinterpret_cast<const Bytef*>(written.data() + 8), written.size() - 8),
            Z_OK);
  EXPECT_EQ(inflated, content);
}

TEST_F(PackFileTest, CopyingAFileWhoseHeaderFailedTrustsNotItsSize) {
  // Eight bytes claiming 3.4 GB of content and an empty stream.
  folder_.Write("liar.cdf", Header(0xCAFEBABEu, 0));
  FileDescr_t* file = stg_->OpenFile("liar.cdf", false);
  EXPECT_EQ(stg_->FileSize(file), 0xCAFEBABEu);  // the size is still the header's
  stg_->CloseFile(file);
  Stg_t* memory = OpenStg("", 0);
  // The copy has to read the source before it touches the destination: no "copy" appears in the
  // memory storage, and an existing "copy.txt" keeps its content.
  EXPECT_EQ(StgErrorCodeOf([&] { stg_->CopyFileTo(memory, "copy", "liar.cdf"); }), kStgErrRead);
  folder_.Write("copy.txt", "kept");
  EXPECT_EQ(StgErrorCodeOf([&] { stg_->CopyFileTo(stg_, "copy.txt", "liar.cdf"); }), kStgErrRead);
  EXPECT_EQ(folder_.Read("copy.txt"), "kept");
  EXPECT_FALSE(memory->TestFilePresent("copy"));
  memory->Release();

  // The same copy with an intact source shows that the refusals above come from the damaged header
  // and not from copying compressed files as such.
  Write("honest.cdf", "content that is really there");
  Stg_t* target = OpenStg("", 0);
  stg_->CopyFileTo(target, "copy", "honest.cdf");
  EXPECT_EQ(ReadStgText(target, "copy"), "content that is really there");
  target->Release();
}

TEST(PackFileDirectTest, AFailedWriteOutIsReported) {
  TempFolder folder;
  folder.Write("x", "");
  // A file open for reading cannot take the packed bytes at the close.
  PackFile_t pack(Platform::File::OpenForReading(folder / "x"), true);
  // Write reports success because the bytes are merely taken in, as RawSize shows. The file that
  // cannot be written is met in Finish, so a caller must check that result to know the data was
  // stored.
  EXPECT_EQ(pack.Write("abc", 3, nullptr), 0);
  EXPECT_EQ(pack.RawSize(), 3u);
  EXPECT_FALSE(pack.Finish());

  // A null file makes the object failed from construction, and Read answers -1 instead of a count.
  PackFile_t missing(nullptr, false);
  EXPECT_TRUE(missing.Failed());
  EXPECT_EQ(missing.Read(nullptr, 0, nullptr), -1);
}

}  // namespace
