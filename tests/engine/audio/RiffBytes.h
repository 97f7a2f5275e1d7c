#pragma once

#include <cstdint>
#include <string>

// Little pieces for writing RIFF WAVE bytes by hand in tests.
inline std::string Le16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
inline std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }

// A chunk: identifier, size (the body's own unless another is claimed), body, and the pad
// byte an odd body takes.
inline std::string Chunk(const std::string& id, const std::string& body, int64_t claimedSize = -1) {
  const auto size = static_cast<uint32_t>(claimedSize >= 0 ? claimedSize : static_cast<int64_t>(body.size()));
  return id + Le32(size) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

inline std::string Riff(const std::string& chunks) {
  return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// The 16 bytes of a PCM "fmt " body.
inline std::string PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits) {
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  return Le16(1) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}
