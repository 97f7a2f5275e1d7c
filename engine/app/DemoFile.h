#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/DemoStream.h"

namespace Lumo {

// A ".dmo" file: the run's random seed, the product version it was recorded with, the
// markers, the update count when it was written and the demo's records. Byte-aligned and
// little-endian: magic, format version, seed, a 16-bit length and the product version, the
// byte length of the marker block and the block (a 32-bit count, then per marker its name
// as a text and its update count), the recorded length, then the records to the end.
// Format version 1 has no marker length and no marker block.
class DemoFile {
 public:
  static constexpr std::uint32_t kMagic = 0x42BEEF78;
  static constexpr std::uint32_t kFormatVersion = 2;
  // A stored product version is read up to this many bytes.
  static constexpr std::size_t kLongestProductVersion = 255;

  // Reads the file. The product version must be the one given. On failure the error text
  // says why, in the words start-up shows: "Demo file not found: " and the name, "Invalid
  // demo file." or "This demo file appears to be for '" + the stored version + "'". Every
  // length in the file is checked against the bytes that follow it, so no part read can be
  // larger than the file.
  bool Read(const std::string& path, const std::string& expectedProductVersion, std::string& error);
  // Writes the file in format version 2, whole or not at all. The folders on the path are
  // made first.
  bool Write(const std::string& path) const;

  std::uint32_t formatVersion = kFormatVersion;
  std::uint32_t seed = 0;
  std::string productVersion;
  std::vector<DemoMarker> markers;
  std::int32_t recordedLength = 0;
  std::vector<std::uint8_t> records;
};

}  // namespace Lumo
