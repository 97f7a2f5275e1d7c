#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Lumo {
class Buffer;
}

// Reads the game's record files (ints, flags and texts of the engine's buffer) and notes
// when the data ended before a value did, so a reader can tell a damaged file from a whole
// one. A value past the end reads as 0 or the empty text.
class RecordReader {
 public:
  explicit RecordReader(Lumo::Buffer& buffer) : buffer_(buffer) {}

  std::int32_t Int();
  bool Flag();
  std::string Text();
  // A count of entries of the given size that follow it. A negative count gives 0; a count
  // that more entries than the remaining bytes hold would follow counts as running short,
  // and gives 0.
  int Count(std::size_t bytesPerEntry);

  // Bytes not read yet: the most that a count read from the file can stand for.
  std::size_t RemainingBytes() const;
  bool RanShort() const { return ranShort_; }
  // A text length or a count promised more bytes than follow it.
  bool Overran() const { return overran_; }

 private:
  bool Need(std::size_t bytes);

  Lumo::Buffer& buffer_;
  bool ranShort_ = false;
  bool overran_ = false;
};
