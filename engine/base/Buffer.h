#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Lumo {

// A growable byte store with bit-level read and write positions. Bits are packed least
// significant bit first, multi-byte values are little-endian. Writing only appends: the
// write operations are used on a buffer that was empty (or wiped) when writing began.
// Reading is independent and starts at bit 0; reads past the end give zeros.
class Buffer {
 public:
  Buffer() = default;
  virtual ~Buffer() = default;

  void Wipe();
  // Replaces the bytes; the read and write positions are left as they are.
  void AssignBytes(const void* bytes, std::size_t count);
  void RewindRead() { readPosition_ = 0; }
  // Back to a position ReadPosition gave earlier.
  void SeekRead(int bitPosition) { readPosition_ = bitPosition; }

  int ByteLength() const { return (bitLength_ + 7) / 8; }
  int BitLength() const { return bitLength_; }
  int ReadPosition() const { return readPosition_; }
  int WritePosition() const { return writePosition_; }
  bool IsExhausted() const { return readPosition_ >= bitLength_; }
  const std::uint8_t* DataPointer() const { return data_.empty() ? nullptr : data_.data(); }
  const std::vector<std::uint8_t>& Bytes() const { return data_; }

  // The whole data read as UTF-8 (a leading byte-order mark dropped), up to the first
  // sequence that is not valid.
  std::wstring DecodeUtf8ToWide() const;

  void PutByte(std::uint8_t value);
  void PutBits(std::uint32_t value, int count);  // the low `count` bits (0..32), bit 0 first
  void PutFlag(bool value);                      // one byte, 1 or 0
  void PutInt32(std::int32_t value);
  // A 16-bit length, then the bytes. The length holds at most 32,767, so a longer text
  // is written as its first 32,767 bytes.
  void PutText(const std::string& text);
  void PutRawBytes(const void* bytes, std::size_t count);

  std::uint8_t TakeByte();
  // `count` bits (0..32), the first read becoming bit 0; with `isSigned`, a value whose
  // last bit read is 1 is sign-extended.
  std::int32_t TakeBits(int count, bool isSigned);
  bool TakeFlag();
  std::int32_t TakeInt32();
  std::string TakeText();
  // Bytes up to a NUL or a line feed, neither kept; carriage returns dropped.
  std::string TakeTextLine();
  void TakeRawBytes(void* destination, std::size_t count);

 private:
  std::uint8_t& ByteAtWritePosition();
  void ExtendBitLength();

  std::vector<std::uint8_t> data_;
  std::int32_t bitLength_ = 0;
  std::int32_t readPosition_ = 0;
  std::int32_t writePosition_ = 0;
};

}  // namespace Lumo
