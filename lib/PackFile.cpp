#include "lib/PackFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Deflate cannot shrink data by more than about 1032 to 1, so a header claiming more is a lie.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr size_t kHeaderSize = 8;

uint32_t LoadLittleEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

void StoreLittleEndian32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

bool ReadExactly(int fd, void* buffer, size_t length) {
  auto* out = static_cast<uint8_t*>(buffer);
  while (length > 0) {
    const ssize_t got = ::read(fd, out, length);
    if (got <= 0) return false;
    out += got;
    length -= static_cast<size_t>(got);
  }
  return true;
}

bool WriteExactly(int fd, const void* bytes, size_t length) {
  const auto* in = static_cast<const uint8_t*>(bytes);
  while (length > 0) {
    const ssize_t put = ::write(fd, in, length);
    if (put <= 0) return false;
    in += put;
    length -= static_cast<size_t>(put);
  }
  return true;
}

}  // namespace

PackFile_t::PackFile_t(Platform::UniqueFd file, bool write) : file_(std::move(file)), writeMode_(write) {
  if (!file_) {
    failed_ = true;
    return;
  }
  if (!writeMode_) {
    OpenForReading();
    return;
  }
  try {
    buffer_.resize(kBlockSize);
  } catch (const std::bad_alloc&) {
    failed_ = true;
    return;
  }
  if (deflateInit(&stream_, 1) != Z_OK) {
    failed_ = true;
    return;
  }
  streamStarted_ = true;
  stream_.next_out = buffer_.data();
  stream_.avail_out = kBlockSize;
}

void PackFile_t::OpenForReading() {
  uint8_t header[kHeaderSize];
  struct stat info;
  if (!ReadExactly(file_.Get(), header, kHeaderSize) || ::fstat(file_.Get(), &info) != 0) {
    failed_ = true;
    return;
  }
  rawSize_ = LoadLittleEndian32(header);
  packedSize_ = LoadLittleEndian32(header + 4);
  // Check the header against the file before allocating what it claims.
  const uint64_t streamBytes = static_cast<uint64_t>(info.st_size) - kHeaderSize;
  if (packedSize_ > streamBytes || rawSize_ > uint64_t{packedSize_} * kMaxInflateRatio + 64) {
    failed_ = true;
    return;
  }
  std::vector<uint8_t> packed;
  try {
    packed.resize(packedSize_);
    buffer_.resize(rawSize_);
  } catch (const std::bad_alloc&) {
    failed_ = true;
    return;
  }
  if (!ReadExactly(file_.Get(), packed.data(), packed.size())) {
    failed_ = true;
    return;
  }
  z_stream inflater{};
  if (inflateInit(&inflater) != Z_OK) {
    failed_ = true;
    return;
  }
  uint8_t spare = 0;  // zlib wants an output pointer even for empty content
  inflater.next_in = packed.data();
  inflater.avail_in = packedSize_;
  inflater.next_out = rawSize_ ? buffer_.data() : &spare;
  inflater.avail_out = rawSize_;
  const int result = inflate(&inflater, Z_FINISH);
  if (result != Z_STREAM_END || inflater.total_out != rawSize_) failed_ = true;
  inflateEnd(&inflater);
}

PackFile_t::~PackFile_t() {
  if (streamStarted_) deflateEnd(&stream_);
}

int PackFile_t::Read(void* buffer, uint32_t length, uint32_t* count) {
  if (failed_ || writeMode_) return -1;
  const uint32_t available = std::min(length, rawSize_ - readPosition_);
  if (available > 0) std::memcpy(buffer, buffer_.data() + readPosition_, available);
  readPosition_ += available;
  if (count) *count = available;
  return 0;
}

bool PackFile_t::Compress(int flush) {
  for (;;) {
    const int result = deflate(&stream_, flush);
    if (result == Z_STREAM_ERROR) return false;
    if (stream_.avail_out > 0 && (flush == Z_NO_FLUSH ? stream_.avail_in == 0 : result == Z_STREAM_END)) {
      return true;
    }
    if (stream_.avail_out == 0) {
      const size_t used = buffer_.size();
      try {
        buffer_.resize(used + kBlockSize);
      } catch (const std::bad_alloc&) {
        return false;
      }
      stream_.next_out = buffer_.data() + used;
      stream_.avail_out = kBlockSize;
    }
  }
}

int PackFile_t::Write(const void* bytes, uint32_t length, uint32_t* count) {
  if (failed_ || !writeMode_) return -1;
  written_ = true;
  stream_.next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
  stream_.avail_in = length;
  if (!Compress(Z_NO_FLUSH)) {
    failed_ = true;
    return -1;
  }
  if (count) *count = length;
  return 0;
}

int PackFile_t::Seek(int origin, int32_t offset, uint32_t* position) {
  if (failed_) return -1;
  if (writeMode_) {
    if (position) *position = 0;
    return 0;
  }
  const uint32_t base = origin == 1 ? readPosition_ : origin == 2 ? rawSize_ : 0;
  // Unsigned arithmetic: a target before the start wraps high and, like one past the end,
  // lands at the end.
  readPosition_ = std::min(base + static_cast<uint32_t>(offset), rawSize_);
  if (position) *position = readPosition_;
  return 0;
}

uint32_t PackFile_t::RawSize() const { return writeMode_ ? static_cast<uint32_t>(stream_.total_in) : rawSize_; }

bool PackFile_t::Finish() {
  bool ok = true;
  if (writeMode_ && written_ && !failed_) {
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    ok = Compress(Z_FINISH);
    if (ok) {
      uint8_t header[kHeaderSize];
      StoreLittleEndian32(header, static_cast<uint32_t>(stream_.total_in));
      StoreLittleEndian32(header + 4, static_cast<uint32_t>(stream_.total_out));
      ok = WriteExactly(file_.Get(), header, kHeaderSize) &&
           WriteExactly(file_.Get(), buffer_.data(), stream_.total_out);
    }
    failed_ = !ok;
  }
  std::vector<uint8_t>().swap(buffer_);
  return file_.Reset() && ok;
}
