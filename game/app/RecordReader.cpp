/*
 * Checks the bytes left before each read; the first shortfall sticks, so every later read gives 0,
 * false or empty text without touching the buffer.
 */
#include "game/app/RecordReader.h"

#include "engine/base/Buffer.h"

std::size_t RecordReader::RemainingBytes() const {
  // The position counts bits, and a partly read byte counts as used: position 9 gives (9 + 7) / 8
  // = 2.
  const int readBytes = (buffer_.ReadPosition() + 7) / 8;
  const int length = buffer_.ByteLength();
  return readBytes < length ? static_cast<std::size_t>(length - readBytes) : 0;
}

bool RecordReader::Need(std::size_t bytes) {
  if (RemainingBytes() < bytes) ranShort_ = true;
  return !ranShort_;
}

std::int32_t RecordReader::Int() { return Need(4) ? buffer_.TakeInt32() : 0; }

bool RecordReader::Flag() { return Need(1) && buffer_.TakeFlag(); }

std::string RecordReader::Text() {
  if (!Need(2)) return {};
  const std::size_t before = RemainingBytes();
  std::string text = buffer_.TakeText();
  // A whole text took its two length bytes and then one byte per character.
  if (before - RemainingBytes() != 2 + text.size()) {
    ranShort_ = true;
    overran_ = true;
    return {};
  }
  return text;
}

int RecordReader::Count(std::size_t bytesPerEntry) {
  const std::int32_t count = Int();
  if (count <= 0) return 0;
  // Dividing avoids a product that could overflow: 10 bytes left hold two 4-byte entries, so a
  // count of 3 fails. bytesPerEntry must not be 0.
  if (static_cast<std::size_t>(count) > RemainingBytes() / bytesPerEntry) {
    ranShort_ = true;
    overran_ = true;
    return 0;
  }
  return count;
}
