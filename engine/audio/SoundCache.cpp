/*
 * Derives cache paths from sound names and writes decoded sounds there as scrambled WAVE files.
 * Each file is built in memory at its full size, then written in one go, and success is reported
 * only if opening, writing and closing all worked.
 */
#include "engine/audio/SoundCache.h"

#include <string_view>

#include "engine/audio/RiffWriter.h"
#include "engine/base/DataFolder.h"
#include "platform/FileSystem.h"

namespace Lumo {

namespace {

// Compares whole parts between separators, so "a..b" passes while "a\..\b" does not.
bool HasParentPart(std::string_view name) {
  for (size_t start = 0;;) {
    const size_t end = name.find_first_of("\\/", start);
    if (name.substr(start, end - start) == "..") return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

}  // namespace

std::string SoundCachePath(const std::string& soundName) {
  // Also guards the two index reads below.
  if (soundName.size() <= 2) return {};
  const bool absolute = soundName[0] == '\\' || soundName[0] == '/' || soundName[1] == ':';
  if (absolute || HasParentPart(soundName)) return {};
  return GetDataFolder() + "cached\\" + soundName + ".wav";
}

bool GetFileWriteTime(const std::string& path, uint64_t& time) {
  const auto written = Platform::ModifiedFileTime(path);
  time = written.value_or(0);
  return written.has_value();
}

bool WriteSoundCacheFile(const std::string& cachePath, const std::string& sourceName, const PcmSound& sound) {
  // The limit is subtracted rather than the sizes added, so the check itself cannot overflow. The
  // 71 is every byte but name and samples: 12 + 24 + 18 + 9 + 8.
  if (cachePath.empty() || sourceName.size() > kLongestSourceName ||
      sound.bytes.size() > UINT32_MAX - 71 - sourceName.size()) {
    return false;
  }
  const auto nameLength = static_cast<uint32_t>(sourceName.size());
  const auto dataBytes = static_cast<uint32_t>(sound.bytes.size());
  uint64_t sourceTime = 0;
  // The result is not needed: a source without a file time is recorded with time 0.
  GetFileWriteTime(sourceName, sourceTime);

  std::string file;
  file.reserve(71 + nameLength + dataBytes);
  file += "RIFF";
  // The RIFF size omits its own 8-byte header: a 10-byte name and 100 sample bytes give 173 in a
  // 181-byte file.
  AppendLe32(file, 63 + nameLength + dataBytes);
  file += "WAVE";
  AppendPcmFormatChunk(file, sound.format);
  file += "dep ";
  // The extra 10 are the 2 length bytes and the 8 time bytes around the name.
  AppendLe32(file, nameLength + 10);
  AppendLe16(file, nameLength);
  file += sourceName;
  AppendLe32(file, static_cast<uint32_t>(sourceTime));
  AppendLe32(file, static_cast<uint32_t>(sourceTime >> 32));
  file += "xor ";
  AppendLe32(file, 1);
  file += static_cast<char>(kSoundCacheKey);
  file += "data";
  AppendLe32(file, dataBytes);
  // Applying the same key again restores the samples.
  for (const uint8_t byte : sound.bytes) file += static_cast<char>(byte ^ kSoundCacheKey);

  auto out = Platform::File::OpenForReplacing(cachePath);
  return out && out->Write(file.data(), file.size()) && out->Close();
}

}  // namespace Lumo
