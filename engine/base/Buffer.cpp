/*
 * Packs and unpacks values over one byte vector. Writes go through PutByte or PutBits, which
 * append to the vector, move the write position and then bring the bit length up to it; reads go
 * through TakeByte or TakeBits, which move only the read position. Nothing in the data marks types
 * or widths, so a reader must take values in the order and sizes they were put. DecodeUtf8ToWide
 * reads from the first byte and moves neither position.
 */
#include "engine/base/Buffer.h"

#include <algorithm>

#include "engine/base/TextConversion.h"

namespace Lumo {
namespace {

// The largest length whose high byte stays below 0x80; TakeText reads a high byte from there up as
// negative and gives an empty text.
constexpr std::size_t kLongestText = 32767;

}  // namespace

void Buffer::Wipe() {
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(data_);
  bitLength_ = 0;
  readPosition_ = 0;
  writePosition_ = 0;
}

void Buffer::AssignBytes(const void* bytes, std::size_t count) {
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  data_.assign(first, first + count);
  bitLength_ = static_cast<std::int32_t>(count * 8);
}

std::wstring Buffer::DecodeUtf8ToWide() const {
  std::wstring text;
  const unsigned char* cursor = data_.data();
  std::size_t left = static_cast<std::size_t>(ByteLength());
  bool first = true;
  char16_t character;
  while (left > 0) {
    const int used = DecodeUtf8Char(&cursor, left, &character);
    // A step that used no bytes would leave `left` unchanged, and the loop would never end.
    if (used == 0) break;
    left -= static_cast<std::size_t>(used);
    if (!(first && character == 0xFEFF)) text += static_cast<wchar_t>(character);
    first = false;
  }
  return text;
}

void Buffer::PutByte(std::uint8_t value) {
  const int shift = writePosition_ % 8;
  if (shift == 0) {
    data_.push_back(value);
  } else {
    // The low bits fill the current byte and the rest start a new one: 0xAB at shift 3 adds 0x58
    // here and appends 0x05.
    ByteAtWritePosition() |= static_cast<std::uint8_t>(value << shift);
    data_.push_back(static_cast<std::uint8_t>(value >> (8 - shift)));
  }
  writePosition_ += 8;
  ExtendBitLength();
}

void Buffer::PutBits(std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) {
    // A byte is added only on entering it and starts at zero, so only the 1 bits need writing.
    if (writePosition_ % 8 == 0) data_.push_back(0);
    if ((value >> i) & 1u) ByteAtWritePosition() |= static_cast<std::uint8_t>(1u << (writePosition_ % 8));
    ++writePosition_;
  }
  ExtendBitLength();
}

void Buffer::ExtendBitLength() {
  // After AssignBytes the write position may lie beyond the bytes: the length never counts
  // bits that are not held, so nothing reads past the end of the data.
  const auto heldBits = static_cast<std::int64_t>(data_.size()) * 8;
  bitLength_ = static_cast<std::int32_t>(std::min<std::int64_t>(std::max(bitLength_, writePosition_), heldBits));
}

std::uint8_t& Buffer::ByteAtWritePosition() {
  // Only a caller that broke the append-only rule (bytes replaced mid-write) finds the
  // byte missing; it is supplied rather than written out of bounds.
  const std::size_t index = static_cast<std::size_t>(writePosition_ / 8);
  if (index >= data_.size()) data_.resize(index + 1);
  return data_[index];
}

void Buffer::PutFlag(bool value) { PutByte(value ? 1 : 0); }

void Buffer::PutInt32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) PutByte(static_cast<std::uint8_t>(bits >> shift));
}

void Buffer::PutText(const std::string& text) {
  const std::size_t length = std::min(text.size(), kLongestText);
  PutByte(static_cast<std::uint8_t>(length & 0xFF));
  PutByte(static_cast<std::uint8_t>(length >> 8));
  PutRawBytes(text.data(), length);
}

void Buffer::PutRawBytes(const void* bytes, std::size_t count) {
  const auto* source = static_cast<const std::uint8_t*>(bytes);
  for (std::size_t i = 0; i < count; ++i) PutByte(source[i]);
}

// With fewer than 8 bits left this gives 0 and leaves the read position where it is.
std::uint8_t Buffer::TakeByte() {
  // An unaligned read needs the byte after the one it starts in.
  if (static_cast<std::size_t>((readPosition_ + 7) / 8) >= data_.size()) return 0;
  const int shift = readPosition_ % 8;
  const std::size_t index = static_cast<std::size_t>(readPosition_ / 8);
  std::uint8_t value = data_[index];
  // The reverse of PutByte's split: 0x58 and 0x05 at shift 3 give 0x0B | 0xA0 = 0xAB.
  if (shift != 0) value = static_cast<std::uint8_t>((data_[index] >> shift) | (data_[index + 1] << (8 - shift)));
  readPosition_ += 8;
  return value;
}

std::int32_t Buffer::TakeBits(int count, bool isSigned) {
  std::uint32_t result = 0;
  bool lastBit = false;
  for (int i = 0; i < count; ++i) {
    if (static_cast<std::size_t>(readPosition_ / 8) >= data_.size()) break;
    lastBit = (data_[readPosition_ / 8] >> (readPosition_ % 8)) & 1u;
    ++readPosition_;
    if (lastBit) result |= 1u << i;
  }
  // Four bits read as 13 (1101) become -3. A count of 32 has no higher bits to fill, and shifting
  // by 32 would be undefined.
  if (isSigned && lastBit && count < 32) result |= ~0u << count;
  return static_cast<std::int32_t>(result);
}

bool Buffer::TakeFlag() { return TakeByte() != 0; }

std::int32_t Buffer::TakeInt32() {
  std::uint32_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) value |= static_cast<std::uint32_t>(TakeByte()) << shift;
  return static_cast<std::int32_t>(value);
}

std::string Buffer::TakeText() {
  const int low = TakeByte();
  const int high = static_cast<std::int8_t>(TakeByte());
  const int length = high * 256 + low;
  std::string text;
  if (high < 0 || length == 0) return text;
  text.reserve(static_cast<std::size_t>(length));
  // When the data runs out early, the text still gets its full length, filled up with NULs.
  for (int i = 0; i < length; ++i) text += static_cast<char>(TakeByte());
  return text;
}

std::string Buffer::TakeTextLine() {
  std::string line;
  for (;;) {
    const std::uint8_t byte = TakeByte();
    // The zeros TakeByte gives past the end also stop the loop here.
    if (byte == 0 || byte == '\n') return line;
    if (byte != '\r') line += static_cast<char>(byte);
  }
}

void Buffer::TakeRawBytes(void* destination, std::size_t count) {
  auto* target = static_cast<std::uint8_t*>(destination);
  for (std::size_t i = 0; i < count; ++i) target[i] = TakeByte();
}

}  // namespace Lumo
