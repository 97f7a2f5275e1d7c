#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "lib/files/PakFileRef.h"

namespace Lumo {

// A sound file read through the archive layer, so that sounds may lie in the packed
// archive or in the folder. Every read is all-or-nothing.
class SoundFileInput {
 public:
  explicit SoundFileInput(const std::string& path) : file_(OpenPakFile(path, "rb")) {}

  explicit operator bool() const { return file_ != nullptr; }

  bool Read(void* buffer, size_t bytes) {
    return bytes == 0 || PakFileRead(buffer, bytes, 1, file_.get()) == 1;
  }
  std::optional<uint16_t> ReadLe16() {
    uint8_t bytes[2];
    if (!Read(bytes, sizeof bytes)) return std::nullopt;
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  }
  std::optional<uint32_t> ReadLe32() {
    const auto low = ReadLe16();
    const auto high = low ? ReadLe16() : std::nullopt;
    if (!high) return std::nullopt;
    return *low | static_cast<uint32_t>(*high) << 16;
  }
  std::optional<uint32_t> ReadBe32() {
    uint8_t bytes[4];
    if (!Read(bytes, sizeof bytes)) return std::nullopt;
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
  }
  // Moves to a position from the start; false past the end of the file.
  bool SeekTo(uint64_t position) {
    const auto size = Size();
    return size && position <= *size && PakFileSeek(file_.get(), static_cast<long>(position), SEEK_SET) == 0;
  }
  uint64_t Position() { return static_cast<uint64_t>(std::max(0L, PakFileTell(file_.get()))); }
  // The bytes from the position to the end of the file.
  uint64_t Remaining() {
    const auto size = Size();
    const uint64_t position = Position();
    return size && *size > position ? *size - position : 0;
  }
  bool AtEnd() { return PakFileIsAtEnd(file_.get()) != 0; }

 private:
  std::optional<uint64_t> Size() {
    const long position = PakFileTell(file_.get());
    if (position < 0 || PakFileSeek(file_.get(), 0, SEEK_END) != 0) return std::nullopt;
    const long end = PakFileTell(file_.get());
    if (PakFileSeek(file_.get(), position, SEEK_SET) != 0 || end < 0) return std::nullopt;
    return static_cast<uint64_t>(end);
  }

  PakFileRef file_;
};

}  // namespace Lumo
