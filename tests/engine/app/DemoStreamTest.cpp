/*
 * Checks the bit layout of a demo's records from both sides: what DemoStream and the input queue
 * write, and how a reader gets through it. The helpers take headers apart bit by bit without
 * ReadHeader, so matching mistakes in writing and reading cannot cancel out. The last tests send
 * window messages to a recording application and read its stream back.
 */
#include <gtest/gtest.h>

#include "AppTestFixture.h"
#include "engine/app/DemoStream.h"
#include "platform/WindowMessage.h"

namespace {

using namespace Lumo;
using Platform::PackPoint;

struct Header {
  int delta;
  int mouse;
  int command;
};

// A header is 4 bits of updates since the previous one, a mouse bit, then 1 command bit for the
// mouse or 5 otherwise: 6 or 10 bits in all. The mouse bit must be taken before the command, as it
// sets the command's width.
Header TakeHeader(Buffer& records) {
  Header header{};
  header.delta = records.TakeBits(4, false);
  header.mouse = records.TakeBits(1, false);
  header.command = records.TakeBits(header.mouse ? 1 : 5, false);
  return header;
}

void ExpectHeader(Buffer& records, int delta, int mouse, int command) {
  const Header header = TakeHeader(records);
  EXPECT_EQ(header.delta, delta);
  EXPECT_EQ(header.mouse, mouse);
  EXPECT_EQ(header.command, command);
}

// Four bits hold a delta of 15 at most, so 40 is split into 15 + 15 + 10.
TEST(DemoStreamTest, AGapOfFortyUpdatesIsBridgedByTwoIdleRecordsAndTheRecordCarriesTen) {
  DemoStream stream;
  stream.WriteHeader(0, false, kDemoKeyDown);
  stream.WriteHeader(40, false, kDemoClose);
  stream.WriteHeader(40, false, kDemoClose);  // the same update: a delta of 0
  stream.records.RewindRead();
  ExpectHeader(stream.records, 0, 0, kDemoKeyDown);
  ExpectHeader(stream.records, 15, 0, kDemoIdle);
  ExpectHeader(stream.records, 15, 0, kDemoIdle);
  ExpectHeader(stream.records, 10, 0, kDemoClose);
  ExpectHeader(stream.records, 0, 0, kDemoClose);
  EXPECT_EQ(stream.headerUpdateCount, 40);
}

TEST(DemoStreamTest, ReadingKeepsAHeaderOfALaterUpdatePendingAndStopsAtThePaddingOfTheLastByte) {
  DemoStream writer;
  writer.WriteHeader(3, false, kDemoClose);  // 10 bits: the last byte has 6 bits of padding
  DemoStream reader;
  reader.records.AssignBytes(writer.records.DataPointer(), static_cast<std::size_t>(writer.records.ByteLength()));
  reader.StartReading();
  EXPECT_FALSE(reader.ReadHeader(1));
  EXPECT_FALSE(reader.ReadHeader(2));  // still the same header, not a new one
  // The delta was added when the header was first read, so the count is 3 already at update 1;
  // parsing it again at update 2 would add to it twice.
  EXPECT_EQ(reader.headerUpdateCount, 3);
  EXPECT_FALSE(reader.Exhausted());  // a header is pending
  EXPECT_TRUE(reader.ReadHeader(3));
  EXPECT_EQ(reader.command, kDemoClose);
  reader.ConsumeHeader();
  EXPECT_TRUE(reader.Exhausted());
  EXPECT_FALSE(reader.ReadHeader(3));  // the padding is no record
  EXPECT_EQ(reader.headerUpdateCount, 3);
}

TEST(DemoStreamTest, LengthsReadFromTheStreamMoveNoMoreThanTheBytesLeft) {
  DemoStream stream;
  const std::uint8_t bytes[] = {1, 2, 3};
  stream.records.AssignBytes(bytes, sizeof(bytes));
  Buffer moved;
  stream.TakeBytesInto(std::int64_t{1} << 31, moved);
  EXPECT_EQ(moved.ByteLength(), 3);
  // Rewound so that three bytes are left again: the length of 0 then comes from the negative
  // request, not from an empty stream.
  stream.records.RewindRead();
  stream.TakeBytesInto(-5, moved);
  EXPECT_EQ(moved.ByteLength(), 0);
}

// The input queue writes pointer records relative to the last position it wrote.
class DemoInputRecordTest : public AppTest {
 protected:
  // The application outlives the fixture's home as the current folder: its recording is
  // saved at its end into the home by a full path.
  void SetUp() override {
    AppTest::SetUp();
    app_.Demo().recording = true;
    app_.Demo().fileName = home_ / "input.dmo";
  }
  void Send(std::uint32_t message, int x, int y) {
    app_.MainWindowProc({message, 0, PackPoint(x, y)});
    app_.DrainInputQueue(false);
  }
  Buffer& Records() {
    app_.Demo().stream.records.RewindRead();
    return app_.Demo().stream.records;
  }

  TestApp app_;
};

// A step holds 6 signed bits for each axis, -32 to 31. From 31 to 63 is 32, so the whole position
// is written in 12 bits for each axis, and -31 reads back unsigned as 0xFE1, or 4065.
TEST_F(DemoInputRecordTest, AMoveOf31PixelsIsAStepAndOf32AnAbsolutePosition) {
  app_.mouseInside = true;  // no pointer-entered record in between
  Send(Platform::kWmMouseMove, 31, -31);
  Send(Platform::kWmMouseMove, 63, -31);
  Buffer& records = Records();
  ExpectHeader(records, 0, 1, kDemoPointerStep);
  EXPECT_EQ(records.TakeBits(6, true), 31);
  EXPECT_EQ(records.TakeBits(6, true), -31);
  ExpectHeader(records, 0, 0, kDemoPointerPosition);
  EXPECT_EQ(records.TakeBits(12, false), 63);
  EXPECT_EQ(records.TakeBits(12, false), 0xFFF & -31);
  EXPECT_TRUE(records.IsExhausted() || records.BitLength() - records.ReadPosition() < 8);
}

TEST_F(DemoInputRecordTest, AButtonAtTheLastPositionWritesOnlyTheButtonRecord) {
  app_.mouseInside = true;
  Send(Platform::kWmMouseMove, 5, 5);
  const int before = app_.Demo().stream.records.BitLength();
  Send(Platform::kWmRButtonDblClk, 5, 5);
  Buffer& records = Records();
  // Reading starts at the bit where the move's record ended, so a further pointer record before
  // the button's would show up here.
  records.SeekRead(before);
  ExpectHeader(records, 0, 1, kDemoButton);
  EXPECT_EQ(records.TakeBits(1, false), 1);  // down
  EXPECT_EQ(records.TakeBits(3, true), -2);  // right double click
  EXPECT_EQ(records.ReadPosition(), records.BitLength());
}

}  // namespace
