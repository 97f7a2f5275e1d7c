/*
 * Gives the wave decoders their common ground: a format record read and written byte by byte, so
 * that the host's byte order and the struct's padding do not matter, and memory blocks wrapped as
 * files, so that they go through the same Open as a storage file.
 */
#include "engine/audio/WaveFile.h"

#include <cstring>

#include "lib/Errors.h"

namespace Sound {

namespace {

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, static_cast<uint16_t>(v));
  Put16(p + 2, static_cast<uint16_t>(v >> 16));
}

}  // namespace

WaveFormat WaveFormatFromBytes(const uint8_t* bytes) {
  return {Get16(bytes),      Get16(bytes + 2),  Get32(bytes + 4), Get32(bytes + 8),
          Get16(bytes + 12), Get16(bytes + 14), Get16(bytes + 16)};
}

void WaveFormatToBytes(const WaveFormat& format, uint8_t* bytes) {
  Put16(bytes, format.formatTag);
  Put16(bytes + 2, format.channels);
  Put32(bytes + 4, format.samplesPerSecond);
  Put32(bytes + 8, format.avgBytesPerSecond);
  Put16(bytes + 12, format.blockAlign);
  Put16(bytes + 14, format.bitsPerSample);
  Put16(bytes + 16, format.extraSize);
}

WaveFile_t::WaveFile_t() = default;
WaveFile_t::~WaveFile_t() = default;

void WaveFile_t::OpenMemory(const void* data, uint32_t size) { Open(WrapMemory(data, size)); }

FileDescr_t* WaveFile_t::WrapMemory(const void* data, uint32_t size) {
  // The vector holds pointers, so its growth does not move the files and the returned address
  // stays good until CloseSource erases the entry.
  memorySources_.push_back(NewMemoryFileDescr(data, size, false));
  return memorySources_.back().get();
}

void WaveFile_t::CloseSource(FileDescr_t*& source) noexcept {
  if (!source) return;
  try {
    source->Close();
  } catch (const err_e&) {
  }
  // A storage file is not in this list, so for it nothing is erased.
  std::erase_if(memorySources_, [source](const auto& file) { return file.get() == source; });
  source = nullptr;
}

}  // namespace Sound
