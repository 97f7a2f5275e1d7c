/*
 * Streams the PCM of a WAVE file from disk without loading it whole. Open walks the chunks once
 * and hands the file over positioned at the first sample, so playing can start without a seek.
 * From then on Read and SeekFrame share position_, a byte offset within the data that stays a
 * multiple of the frame size and never exceeds dataBytes_. Both turn it into a file offset by
 * adding dataStart_.
 */
#include "engine/audio/mixer/MusicWavSource.h"

#include <algorithm>
#include <cstring>

namespace Lumo {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kPlainFormatBytes = 16;
constexpr uint32_t kExtensibleFormatBytes = 40;
constexpr size_t kSubFormatOffset = 24;  // the sub-format's leading format tag

uint16_t Le16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }
uint32_t Le32(const uint8_t* bytes) { return Le16(bytes) | static_cast<uint32_t>(Le16(bytes + 2)) << 16; }

// The format of a "fmt " chunk's body, or nothing when it is no PCM this source plays.
std::optional<SoundFormat> PcmFormatOf(const uint8_t* body, uint32_t size) {
  if (size < kPlainFormatBytes) return std::nullopt;
  uint16_t tag = Le16(body);
  if (tag == kFormatExtensible) {
    // The extensible header names its real encoding in the sub-format, so that tag replaces the
    // outer one and both kinds pass the same PCM test below.
    if (size < kExtensibleFormatBytes) return std::nullopt;
    tag = Le16(body + kSubFormatOffset);
  }
  if (tag != kFormatPcm) return std::nullopt;
  SoundFormat format{Le16(body + 2), Le32(body + 4), Le16(body + 14)};
  if (!format.IsPlayable()) return std::nullopt;
  return format;
}

}  // namespace

std::unique_ptr<MusicWavSource> MusicWavSource::Open(std::unique_ptr<Platform::File> file) {
  uint8_t header[12];
  if (!file || !file->ReadExactly(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0) {
    return nullptr;
  }
  const uint64_t fileSize = file->Size().value_or(0);
  std::optional<SoundFormat> format;
  uint64_t position = sizeof header;
  uint8_t chunk[8];
  while (file->ReadExactly(chunk, sizeof chunk)) {
    const uint32_t size = Le32(chunk + 4);
    position += sizeof chunk;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t body[kExtensibleFormatBytes] = {};
      // A longer "fmt " body is read only up to 40 bytes; the seek at the end of the loop steps
      // over the rest.
      const uint32_t read = std::min<uint32_t>(size, sizeof body);
      if (!file->ReadExactly(body, read)) return nullptr;
      format = PcmFormatOf(body, read);
      if (!format) return nullptr;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Without a format the frame size is unknown, so "fmt " has to come before "data".
      if (!format) return nullptr;
      const uint64_t available = std::min<uint64_t>(size, fileSize > position ? fileSize - position : 0);
      // Cut to whole frames: with 4-byte frames and 403 bytes left in the file, 400 are played.
      const uint64_t bytes = available - available % format->BlockAlign();
      return std::unique_ptr<MusicWavSource>(new MusicWavSource(std::move(file), *format, position, bytes));
    }
    position += size + (size & 1u);
    if (!file->Seek(static_cast<int64_t>(position), Platform::File::Origin::kStart)) return nullptr;
  }
  return nullptr;
}

MusicWavSource::MusicWavSource(std::unique_ptr<Platform::File> file, SoundFormat format, uint64_t dataStart,
                               uint64_t dataBytes)
    : file_(std::move(file)), format_(format), dataStart_(dataStart), dataBytes_(dataBytes) {}

uint32_t MusicWavSource::Read(uint8_t* out, uint32_t bytes) {
  const uint32_t align = format_.BlockAlign();
  // The request is rounded down to whole frames, so asking for 10 bytes of 4-byte frames reads at
  // most 8, and asking for less than one frame gives 0, just as the end of the data does.
  const auto wanted = static_cast<uint32_t>(std::min<uint64_t>(bytes - bytes % align, dataBytes_ - position_));
  if (wanted == 0) return 0;
  const int64_t got = file_->Read(out, wanted);
  if (got <= 0) return 0;
  const auto whole = static_cast<uint32_t>(got) - static_cast<uint32_t>(got) % align;
  // Advanced before the seek below, whose target is computed from the new position.
  position_ += whole;
  // A partial frame read is dropped: the next read starts at the next whole frame.
  if (whole != got && !file_->Seek(static_cast<int64_t>(dataStart_ + position_), Platform::File::Origin::kStart))
    return 0;
  return whole;
}

bool MusicWavSource::SeekFrame(uint64_t frame) {
  // The frame just past the last one is accepted; the next Read then returns 0.
  if (frame > dataBytes_ / format_.BlockAlign()) return false;
  const uint64_t byte = frame * format_.BlockAlign();
  if (!file_->Seek(static_cast<int64_t>(dataStart_ + byte), Platform::File::Origin::kStart)) return false;
  // Moved only once the file has, so a failed seek leaves the old position in force.
  position_ = byte;
  return true;
}

}  // namespace Lumo
