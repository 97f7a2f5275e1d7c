/*
 * Checks the demo file format in both directions: a recorded run must give exact bytes, and given
 * bytes must load to the right seed, markers, length and records. The files are spelled out byte
 * by byte, with integers stored low byte first, and kTinyDemo serves as the reference for writing,
 * reading and cutting. Damaged and random files must end in an error message and not in a read
 * past the data. Loading goes through a TestApp, whose product version has to match the one in the
 * file.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "engine/app/DemoFile.h"
#include "platform/KeyCodes.h"

namespace {

using namespace Lumo;

// Takes ints so that values above 0x7F can be listed without a narrowing error; the cast keeps the
// low byte.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// A file of format version 2 for product "1.0", written out by hand: the seed 0x12345678, no
// markers, a recorded length of 5 and the records 62 04 01 (a key-down of 'A' at update 2).
const std::string kTinyDemo =
    Bytes({0x78, 0xEF, 0xBE, 0x42, 0x02, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12, 0x03, 0x00, '1',  '.',
           '0',  0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x62, 0x04, 0x01});

// Load uses a new application for each file, so nothing read from one can leak into the next, and
// the caller sees just the result and the error text. ErrorOf is for files that must be refused
// and fails the test if one loads.
class DemoFileTest : public AppTest {
 protected:
  // Loads the bytes as the demo file of an application of product version "1.0".
  bool Load(const std::string& bytes, std::string& error) {
    home_.Write("test.dmo", bytes);
    TestApp app;
    app.productVersion = "1.0";
    app.Demo().fileName = home_ / "test.dmo";
    return app.LoadDemoFile(error);
  }
  std::string ErrorOf(const std::string& bytes) {
    std::string error;
    EXPECT_FALSE(Load(bytes, error));
    return error;
  }
};

TEST_F(DemoFileTest, ARecordedRunIsWrittenByteForByteInTheFormat) {
  {
    TestApp app;
    app.Demo().recording = true;
    app.productVersion = "1.0";
    app.randomSeed = 0x12345678;
    app.Demo().fileName = home_ / "tiny.dmo";
    // The key arrives and the queue is drained while the update count is 2, which is the update
    // stored with the record. The count moves to 5 only afterwards and becomes the recorded
    // length.
    app.Timing().updateCount = 2;
    app.MainWindowProc({Platform::kWmKeyDown, 'A', 0});
    app.DrainInputQueue(true);
    app.Timing().updateCount = 5;
  }  // the destructor writes the demo
  EXPECT_EQ(home_.Read("tiny.dmo"), kTinyDemo);
}

TEST_F(DemoFileTest, TheTinyFileLoadsWithItsSeedLengthAndRecord) {
  home_.Write("tiny.dmo", kTinyDemo);
  TestApp app;
  app.productVersion = "1.0";
  app.Demo().fileName = home_ / "tiny.dmo";
  std::string error;
  ASSERT_TRUE(app.LoadDemoFile(error)) << error;
  EXPECT_EQ(app.randomSeed, 0x12345678u);
  EXPECT_EQ(app.Demo().stream.recordedLength, 5);
  EXPECT_TRUE(app.Demo().stream.markers.empty());
  // The record belongs to update 2, so the count is set there before its header is read.
  app.Timing().updateCount = 2;
  EXPECT_TRUE(app.ReadDemoHeader());
  EXPECT_EQ(app.Demo().stream.command, kDemoKeyDown);
  // The key code starts at bit 10 of the records, low bits first: bit 2 of 04 and bit 0 of 01 are
  // the two set bits of 'A', 0x41.
  EXPECT_EQ(app.Demo().stream.records.TakeBits(8, false), 'A');
}

TEST_F(DemoFileTest, LoadErrors) {
  // Magic, format version 2, seed 0, then the product version as a two-byte length and its text:
  // 17 bytes. Cut to 15, it ends after the '1' although the length promises three characters.
  const std::string head = Bytes({0x78, 0xEF, 0xBE, 0x42, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x00, '1', '.', '0'});
  // A block of 4 bytes that holds just a marker count of zero.
  const std::string noMarkers = Bytes({0x04, 0, 0, 0, 0, 0, 0, 0});
  const std::string length = Bytes({0x05, 0, 0, 0});
  const std::string version1 = Bytes({0x78, 0xEF, 0xBE, 0x42, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x00, '1', '.', '0'});
  // The block size 0x0B is 11: 4 for the count, 2 for the name's length, 1 for "x" and 4 for the
  // update.
  const std::string oneMarker = Bytes({0x0B, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0x00, 'x', 0x07, 0, 0, 0});
  // The "\x01" at the end of several rows is one byte of records, without which the file would be
  // refused for that reason alone. The large sizes have the top bit set and would turn negative as
  // signed 32-bit numbers, so a plain "size > rest" test on such a number would let them through.
  const struct {
    const char* name;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"wrong magic", Bytes({0x79, 0xEF, 0xBE, 0x42}) + head.substr(4) + noMarkers + length + "\x01",
       "Invalid demo file."},
      {"another product version",
       Bytes({0x78, 0xEF, 0xBE, 0x42, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x00, '1', '.', '1'}) + noMarkers + length +
           "\x01",
       "This demo file appears to be for '1.1'"},
      {"a marker block as long as the rest", head + Bytes({0x09, 0, 0, 0}) + std::string(9, '\0'),
       "Invalid demo file."},
      {"a marker block of 2^31 bytes", head + Bytes({0, 0, 0, 0x80}) + std::string(16, '\0'), "Invalid demo file."},
      {"a marker block of 2^32 - 1 bytes", head + Bytes({0xFF, 0xFF, 0xFF, 0xFF}) + std::string(16, '\0'),
       "Invalid demo file."},
      {"a marker count of 2^31 - 1 in a block of 4",
       head + Bytes({4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}) + length + "\x01", "Invalid demo file."},
      {"a negative marker count", head + Bytes({4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}) + length + "\x01",
       "Invalid demo file."},
      {"no record after the recorded length", head + noMarkers + length, "Invalid demo file."},
      {"a recorded length cut short", head + noMarkers + Bytes({0x05, 0}), "Invalid demo file."},
      {"a product version cut short", head.substr(0, 15), "Invalid demo file."},
  };
  for (const auto& row : cases) EXPECT_EQ(ErrorOf(row.bytes), row.error) << row.name;

  std::string error;
  // The counterparts that must load: they show that the refusals above come from the damage and
  // not from the shared pieces.
  EXPECT_TRUE(Load(version1 + length + "\x01", error)) << "version 1 has no marker block: " << error;
  EXPECT_TRUE(Load(head + oneMarker + length + "\x01", error)) << error;

  TestApp app;
  app.Demo().fileName = home_ / "absent.dmo";
  EXPECT_FALSE(app.LoadDemoFile(error));
  EXPECT_EQ(error, "Demo file not found: " + home_ / "absent.dmo");
}

TEST_F(DemoFileTest, AMarkerIsReadWithItsNameAndUpdate) {
  // The product version is empty here, and the application's is left unset to match. The marker
  // block is 0x13, or 19, bytes: 4 for the count, 7 for "a" and 8 for "bc". A single zero byte
  // after the recorded length stands for the records.
  const std::string file =
      Bytes({0x78, 0xEF, 0xBE, 0x42, 0x02, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}) +
      Bytes({0x13, 0, 0, 0, 0x02, 0, 0, 0, 0x01, 0x00, 'a', 0x10, 0, 0, 0, 0x02, 0x00, 'b', 'c', 0x20, 0, 0, 0}) +
      Bytes({0x30, 0, 0, 0, 0x00});
  home_.Write("markers.dmo", file);
  TestApp app;
  app.Demo().fileName = home_ / "markers.dmo";
  std::string error;
  ASSERT_TRUE(app.LoadDemoFile(error)) << error;
  ASSERT_EQ(app.Demo().stream.markers.size(), 2u);
  EXPECT_EQ(app.Demo().stream.markers[0].name, "a");
  EXPECT_EQ(app.Demo().stream.markers[0].updateCount, 0x10);
  EXPECT_EQ(app.Demo().stream.markers[1].name, "bc");
  EXPECT_EQ(app.Demo().stream.markers[1].updateCount, 0x20);
  EXPECT_EQ(app.Demo().stream.recordedLength, 0x30);
}

TEST_F(DemoFileTest, EveryCutBeforeTheRecordsAndRandomBytesEndAsAnInvalidFile) {
  // Up to the recorded length: a cut inside the records leaves a shorter demo, which is valid.
  const std::size_t firstRecordByte = kTinyDemo.size() - 3;
  // The file has 32 bytes, 3 of them records, so the cuts run from 0 to 29 bytes. The last one
  // keeps the whole recorded length but no record, which is still invalid.
  for (std::size_t size = 0; size <= firstRecordByte; ++size) {
    EXPECT_EQ(ErrorOf(kTinyDemo.substr(0, size)), "Invalid demo file.") << size << " bytes";
  }
  // A fixed seed gives the same files on each run, so a failure can be repeated.
  std::mt19937 generator(16);
  for (int i = 0; i < 50; ++i) {
    std::string bytes(generator() % 200, '\0');
    // Without the four magic bytes in front, the content is refused whatever follows.
    for (char& byte : bytes) byte = static_cast<char>(generator());
    EXPECT_EQ(ErrorOf(bytes), "Invalid demo file.");
  }
  // The magic right, the rest random: never more than the file is read.
  for (int i = 0; i < 200; ++i) {
    std::string bytes = kTinyDemo.substr(0, 4) + std::string(generator() % 64, '\0');
    for (std::size_t j = 4; j < bytes.size(); ++j) bytes[j] = static_cast<char>(generator());
    std::string error;
    if (!Load(bytes, error)) {
      // Either message is right, and so is a successful load, because the random bytes may form a
      // readable product version. That version is quoted in the message, so only the beginning is
      // compared; rfind from position 0 tests for a prefix.
      EXPECT_TRUE(error == "Invalid demo file." || error.rfind("This demo file appears to be for '", 0) == 0) << error;
    }
  }
}

// During playback the file's content comes from the records and not from the disk, so the name
// "anything" need not exist. The stated size has to be limited to the bytes left in the records.
TEST_F(DemoFileTest, AFileReadRecordOf2Pow31BytesBringsOnlyTheBytesThatFollow) {
  DemoStream stream;
  stream.WriteHeader(0, false, kDemoFileRead);
  stream.records.PutBits(1, 1);
  // INT32_MIN has the bits 0x80000000, which read as 2^31 without a sign.
  stream.records.PutInt32(INT32_MIN);  // 2^31 bytes as the file's unsigned length
  stream.records.PutRawBytes("abc", 3);
  TestApp app;
  app.PlayRecords(stream.records);
  Buffer loaded;
  EXPECT_TRUE(app.LoadFileIntoBuffer("anything", loaded));
  // Three bytes follow the size, so three are delivered and the load still succeeds.
  ASSERT_EQ(loaded.ByteLength(), 3);
  EXPECT_EQ(loaded.TakeByte(), 'a');
}

}  // namespace
