/*
 * Exercises a bit-addressed buffer that keeps its read and write positions apart. The tests either
 * put fields of various widths or load whole bytes, then take the contents back in the same order,
 * since a reader has to know each field's width beforehand. They also pin down what a read gives
 * when too few bits are left, and which state survives when the bytes are replaced or wiped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Buffer.h"

namespace {

using namespace Lumo;

std::vector<std::uint8_t> BytesOf(const Buffer& buffer) { return buffer.Bytes(); }

// Loading bytes does not move either position, so a new buffer filled this way is read from bit 0.
Buffer BufferOf(const std::vector<std::uint8_t>& bytes) {
  Buffer buffer;
  buffer.AssignBytes(bytes.data(), bytes.size());
  return buffer;
}

TEST(BufferTest, PacksBitsLeastSignificantFirst) {
  Buffer buffer;
  EXPECT_TRUE(buffer.IsExhausted());
  EXPECT_EQ(buffer.DataPointer(), nullptr);
  // The value 5 (101) fills bits 0 to 2 and 0xFF fills bits 3 to 10, so the first byte is 11111101
  // and three ones spill into the second.
  buffer.PutBits(5, 3);
  buffer.PutByte(0xFF);
  EXPECT_EQ(BytesOf(buffer), (std::vector<std::uint8_t>{0xFD, 0x07}));
  EXPECT_EQ(buffer.BitLength(), 11);
  EXPECT_EQ(buffer.WritePosition(), 11);
  EXPECT_EQ(buffer.ByteLength(), 2);

  Buffer zeros;
  zeros.PutBits(0, 5);
  EXPECT_EQ(BytesOf(zeros), (std::vector<std::uint8_t>{0x00}));
  EXPECT_EQ(zeros.BitLength(), 5);

  Buffer number;
  number.PutInt32(0x12345678);
  EXPECT_EQ(BytesOf(number), (std::vector<std::uint8_t>{0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(number.TakeInt32(), 0x12345678);
}

TEST(BufferTest, TakesBytesOnlyWhereWholeBytesExist) {
  Buffer buffer = BufferOf({0xA5});
  // Five bits are left after this, too few for a byte, so the next read returns 0 and leaves the
  // position at 3.
  buffer.TakeBits(3, false);
  EXPECT_EQ(buffer.TakeByte(), 0);  // an unaligned read needs the next byte too
  EXPECT_EQ(buffer.ReadPosition(), 3);
  buffer.RewindRead();
  EXPECT_EQ(buffer.TakeByte(), 0xA5);
  EXPECT_TRUE(buffer.IsExhausted());
  EXPECT_EQ(buffer.TakeByte(), 0);
  EXPECT_EQ(buffer.TakeBits(8, true), 0);
}

TEST(BufferTest, SignExtendsOnTheLastBitRead) {
  Buffer buffer = BufferOf({0b100001});
  // The sixth bit is 1 and counts as the sign: 33 - 64 = -31.
  EXPECT_EQ(buffer.TakeBits(6, true), -31);
  buffer.RewindRead();
  EXPECT_EQ(buffer.TakeBits(6, false), 33);
  buffer.RewindRead();
  EXPECT_EQ(buffer.TakeBits(5, true), 1);  // last bit read is 0
}

TEST(BufferTest, ReadsTextsAndLines) {
  // The length prefix is 16 bits, low byte first, and signed. 0x8000 is therefore negative and
  // gives an empty text, with only the prefix consumed.
  Buffer negative = BufferOf({0x00, 0x80, 'x'});
  EXPECT_EQ(negative.TakeText(), "");
  EXPECT_EQ(negative.ReadPosition(), 16);

  Buffer text = BufferOf({0x03, 0x00, 'a', 'b', 'c'});
  EXPECT_EQ(text.TakeText(), "abc");

  // A line ends at CR LF, at a zero byte or at the end of the data. The first line consumes its
  // terminator too, four bytes or 32 bits.
  Buffer lines = BufferOf({'a', 'b', '\r', '\n', 'c', 'd', 0, 'e'});
  EXPECT_EQ(lines.TakeTextLine(), "ab");
  EXPECT_EQ(lines.ReadPosition(), 32);
  EXPECT_EQ(lines.TakeTextLine(), "cd");
  EXPECT_EQ(lines.TakeTextLine(), "e");
  EXPECT_EQ(lines.TakeTextLine(), "");
}

TEST(BufferTest, WritesTheFirst32767BytesOfALongerText) {
  Buffer buffer;
  const std::string text(40000, 'q');
  buffer.PutText(text);
  // Reading this number back directly after the text proves that the cut-off tail was not written.
  buffer.PutInt32(-7);
  EXPECT_EQ(buffer.TakeText(), text.substr(0, 32767));
  EXPECT_EQ(buffer.TakeInt32(), -7);
}

// Every kind of field after every number of leading bits, read back in order.
TEST(BufferTest, RoundTripsMixedFieldsAtEveryBitOffset) {
  const std::uint8_t raw[] = {0x00, 0xFF, 0x80, 0x01};
  for (int offset = 0; offset < 8; ++offset) {
    Buffer buffer;
    // Only the low bits count: at offset 3, 0x55 is stored as 5, and at offset 0 nothing is
    // written.
    buffer.PutBits(0x55, offset);
    buffer.PutInt32(-123456789);
    buffer.PutBits(1, 1);
    buffer.PutText("h\xC3\xA9llo");
    buffer.PutFlag(true);
    buffer.PutBits(0x3FF, 10);
    buffer.PutByte(0xA5);
    buffer.PutRawBytes(raw, sizeof raw);
    buffer.PutBits(0xFFFFFFFF, 32);
    buffer.PutBits(0x2A, 7);
    buffer.PutFlag(false);

    EXPECT_EQ(buffer.TakeBits(offset, false), 0x55 & ((1 << offset) - 1)) << offset;
    EXPECT_EQ(buffer.TakeInt32(), -123456789) << offset;
    EXPECT_EQ(buffer.TakeBits(1, false), 1) << offset;
    EXPECT_EQ(buffer.TakeText(), "h\xC3\xA9llo") << offset;
    EXPECT_TRUE(buffer.TakeFlag()) << offset;
    EXPECT_EQ(buffer.TakeBits(10, true), -1) << offset;
    EXPECT_EQ(buffer.TakeByte(), 0xA5) << offset;
    std::uint8_t back[sizeof raw] = {};
    buffer.TakeRawBytes(back, sizeof back);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + sizeof back), std::vector<std::uint8_t>(raw, raw + sizeof raw));
    // A full 32-bit field has no room left to extend the sign, so all ones equal -1 even when read
    // as unsigned.
    EXPECT_EQ(buffer.TakeBits(32, false), -1) << offset;
    EXPECT_EQ(buffer.TakeBits(7, false), 0x2A) << offset;
    EXPECT_FALSE(buffer.TakeFlag()) << offset;
    EXPECT_TRUE(buffer.IsExhausted()) << offset;
    EXPECT_EQ(buffer.ReadPosition(), buffer.BitLength()) << offset;
  }
}

TEST(BufferTest, DecodesItsBytesAsUtf8) {
  EXPECT_EQ(BufferOf({0xEF, 0xBB, 0xBF, 0x41}).DecodeUtf8ToWide(), L"A");
  // A stray continuation byte stops the decoding, so the B after it is lost.
  EXPECT_EQ(BufferOf({0x41, 0x80, 0x42}).DecodeUtf8ToWide(), L"A");
  // A four-byte sequence becomes a single U+FFFD and decoding carries on behind it.
  EXPECT_EQ(BufferOf({0xD0, 0xA0, 0x20, 0xF0, 0x9F, 0x98, 0x80, 0x41}).DecodeUtf8ToWide(), L"\u0420 \uFFFDA");
  EXPECT_EQ(BufferOf({0x41, 0xEF, 0xBB, 0xBF}).DecodeUtf8ToWide(), L"A\uFEFF");  // only a leading mark goes
}

TEST(BufferTest, WipesAndReplacesItsBytes) {
  Buffer buffer;
  buffer.PutInt32(1);
  buffer.TakeByte();
  const std::uint8_t bytes[] = {9, 8};
  buffer.AssignBytes(bytes, sizeof bytes);
  EXPECT_EQ(buffer.BitLength(), 16);
  EXPECT_EQ(buffer.ReadPosition(), 8);  // positions are kept
  EXPECT_EQ(buffer.TakeByte(), 8);
  buffer.Wipe();
  EXPECT_EQ(buffer.BitLength(), 0);
  EXPECT_EQ(buffer.ReadPosition(), 0);
  EXPECT_EQ(buffer.WritePosition(), 0);
  EXPECT_EQ(buffer.DataPointer(), nullptr);
}

TEST(BufferTest, AWriteAfterReplacedBytesCountsOnlyTheBytesHeld) {
  Buffer buffer;
  buffer.PutByte('x');
  // The stale position must not leave a gap byte in front of the next write.
  buffer.AssignBytes(nullptr, 0);  // the write position stays at bit 8
  buffer.PutByte('A');
  EXPECT_EQ(buffer.ByteLength(), 1);
  EXPECT_EQ(buffer.DecodeUtf8ToWide(), L"A");
}

}  // namespace
