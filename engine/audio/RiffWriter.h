#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/mixer/SoundBuffer.h"

namespace Lumo {

// Pieces of the RIFF WAVE files the sound cache and the music cache write.

inline void AppendLe16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

inline void AppendLe32(std::string& out, uint32_t value) {
  AppendLe16(out, value & 0xFFFF);
  AppendLe16(out, value >> 16);
}

// A 16-byte PCM "fmt " chunk with its header.
inline void AppendPcmFormatChunk(std::string& out, const Lumo::SoundFormat& format) {
  out += "fmt ";
  AppendLe32(out, 16);
  AppendLe16(out, 1);
  AppendLe16(out, format.channels);
  AppendLe32(out, format.samplesPerSecond);
  AppendLe32(out, format.BlockAlign() * format.samplesPerSecond);
  AppendLe16(out, format.BlockAlign());
  AppendLe16(out, format.bitsPerSample);
}

}  // namespace Lumo
