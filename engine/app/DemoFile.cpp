/*
 * Turns a demo's fields into the bytes of a file and back. Reading goes through a small reader
 * that counts the bytes it has taken, because the records carry no length of their own: they are
 * whatever the file size leaves after the parts before them. Writing builds the whole file in
 * memory and hands it over in one call. Both directions must keep the same order of fields and the
 * same widths.
 */
#include "engine/app/DemoFile.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/base/Buffer.h"
#include "engine/base/PathText.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

namespace Lumo {

namespace {

constexpr const char* kInvalidDemoFile = "Invalid demo file.";
// A buffer counts its bits in 32 bits: no part of a demo may be longer than that.
constexpr std::int64_t kLongestPart = INT32_MAX / 8;

// Little-endian reads that fail when the file ends first.
class DemoFileReader {
 public:
  explicit DemoFileReader(Platform::File& file) : file_(file) {}

  // The position moves only after a full read, so it stays the count of bytes successfully taken.
  bool ReadBytes(void* bytes, std::size_t count) {
    if (!file_.ReadExactly(bytes, count)) return false;
    position_ += static_cast<std::int64_t>(count);
    return true;
  }
  bool ReadU16(std::uint16_t& value) {
    std::uint8_t bytes[2];
    if (!ReadBytes(bytes, sizeof(bytes))) return false;
    value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
  }
  bool ReadU32(std::uint32_t& value) {
    std::uint8_t bytes[4];
    if (!ReadBytes(bytes, sizeof(bytes))) return false;
    // The bytes 78 EF BE 42 give 0x42BEEF78. Each byte is widened before its shift, since a high
    // byte shifted by 24 would not fit a signed int.
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
  }
  std::int64_t Position() const { return position_; }

 private:
  Platform::File& file_;
  std::int64_t position_ = 0;
};

void PutU16(std::string& bytes, std::uint16_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

// The fields are filled while the file is read, so after a failure they can hold a mix of old and
// new values: use them only when this returns true.
bool DemoFile::Read(const std::string& path, const std::string& expectedProductVersion, std::string& error) {
  const std::unique_ptr<Platform::File> file = Platform::File::OpenForReading(path);
  if (!file) {
    error = "Demo file not found: " + path;
    return false;
  }
  // Set ahead for the plain failure returns below; only a version mismatch replaces it, and
  // success clears it.
  error = kInvalidDemoFile;
  const std::optional<std::uint64_t> size = file->Size();
  if (!size) return false;
  DemoFileReader reader(*file);

  std::uint32_t magic = 0;
  if (!reader.ReadU32(magic) || magic != kMagic) return false;
  if (!reader.ReadU32(formatVersion) || !reader.ReadU32(seed)) return false;

  std::uint16_t versionLength = 0;
  if (!reader.ReadU16(versionLength)) return false;
  productVersion.assign(std::min<std::size_t>(versionLength, kLongestProductVersion), '\0');
  if (!reader.ReadBytes(productVersion.data(), productVersion.size())) return false;
  if (productVersion != expectedProductVersion) {
    error = "This demo file appears to be for '" + productVersion + "'";
    return false;
  }

  // With a 1000-byte file and a 3-byte version, 17 bytes are read by now and 983 remain. An empty
  // marker block then takes 4 bytes for its length and 4 for its count, and the recorded length
  // another 4, which leaves 971 bytes of records.
  std::int64_t remaining = static_cast<std::int64_t>(*size) - reader.Position();
  // A version 1 file has no block to replace markers left from an earlier read.
  markers.clear();
  if (formatVersion >= 2) {
    std::uint32_t blockLength = 0;
    if (!reader.ReadU32(blockLength)) return false;
    remaining -= 4;
    // A block that fills the whole rest is refused too, since the recorded length and the records
    // must still follow. The check comes before the allocation, so a false length cannot ask for a
    // huge block.
    if (static_cast<std::int64_t>(blockLength) >= remaining || blockLength > kLongestPart) return false;
    std::vector<std::uint8_t> block(blockLength);
    if (!reader.ReadBytes(block.data(), block.size())) return false;
    Buffer blockBuffer;
    blockBuffer.AssignBytes(block.data(), block.size());
    const std::int32_t count = blockBuffer.TakeInt32();
    // Each marker takes at least six bytes of the block, so the block bounds the loop.
    while (static_cast<std::int64_t>(markers.size()) < count && !blockBuffer.IsExhausted()) {
      DemoMarker marker;
      marker.name = blockBuffer.TakeText();
      marker.updateCount = blockBuffer.TakeInt32();
      markers.push_back(std::move(marker));
    }
    // Catches a block that ended before its count was reached, and also a negative count, for
    // which the loop never runs.
    if (static_cast<std::int64_t>(markers.size()) != count) return false;
    remaining -= blockLength;
  }

  std::uint32_t length = 0;
  if (!reader.ReadU32(length)) return false;
  recordedLength = static_cast<std::int32_t>(length);
  remaining -= 4;
  // A demo without any record bytes is invalid.
  if (remaining <= 0 || remaining > kLongestPart) return false;
  records.resize(static_cast<std::size_t>(remaining));
  if (!reader.ReadBytes(records.data(), records.size())) return false;
  error.clear();
  return true;
}

bool DemoFile::Write(const std::string& path) const {
  std::string bytes;
  PutU32(bytes, kMagic);
  PutU32(bytes, kFormatVersion);
  PutU32(bytes, seed);
  // The length field has 16 bits, so a longer text is cut to keep the stored length and the bytes
  // after it in step.
  const std::size_t versionLength = std::min<std::size_t>(productVersion.size(), UINT16_MAX);
  PutU16(bytes, static_cast<std::uint16_t>(versionLength));
  bytes.append(productVersion, 0, versionLength);

  // The block is built apart because its byte length has to stand in front of it.
  Buffer block;
  block.PutInt32(static_cast<std::int32_t>(markers.size()));
  for (const DemoMarker& marker : markers) {
    block.PutText(marker.name);
    block.PutInt32(marker.updateCount);
  }
  PutU32(bytes, static_cast<std::uint32_t>(block.ByteLength()));
  bytes.append(block.Bytes().begin(), block.Bytes().end());

  PutU32(bytes, static_cast<std::uint32_t>(recordedLength));
  bytes.append(records.begin(), records.end());

  // A bare file name has no folder part, and then there is nothing to make.
  const std::string folder = DirectoryPart(path, false);
  if (!folder.empty()) Platform::MakeDirectories(folder);
  return Platform::WriteFileAtomically(path, bytes);
}

}  // namespace Lumo
