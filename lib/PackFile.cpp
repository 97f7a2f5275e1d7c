/*
 * Packs and unpacks content in memory through buffer_, which holds inflated bytes when reading and
 * compressed output when writing. Reading loads and inflates everything in the constructor, after
 * which Read and Seek only move a position over the buffer. Each Write goes through Compress,
 * which grows the buffer, and nothing reaches the file before Finish, so an object destroyed
 * without Finish writes no data. failed_ carries a failure from one step to the calls after it.
 */
#include "lib/PackFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/FileSystem.h"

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

}  // namespace

PackFile_t::PackFile_t(std::unique_ptr<Platform::File> file, bool write)
    : file_(std::move(file)), stream_(std::make_unique<z_stream>()), writeMode_(write) {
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
  if (deflateInit(stream_.get(), 1) != Z_OK) {
    failed_ = true;
    return;
  }
  streamStarted_ = true;
  stream_->next_out = buffer_.data();
  stream_->avail_out = kBlockSize;
}

void PackFile_t::OpenForReading() {
  uint8_t header[kHeaderSize];
  const std::optional<uint64_t> fileSize = file_->Size();
  if (!fileSize || !file_->ReadExactly(header, kHeaderSize)) {
    failed_ = true;
    return;
  }
  rawSize_ = LoadLittleEndian32(header);
  packedSize_ = LoadLittleEndian32(header + 4);
  // Check the header against the file before allocating what it claims.
  const uint64_t streamBytes = *fileSize - kHeaderSize;
  // The product is taken in 64 bits so that it can't wrap. A packed size of 10 allows a raw size
  // of up to 10 * 1032 + 64 = 10384 bytes.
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
  if (!file_->ReadExactly(packed.data(), packed.size())) {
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
  // A stream with more content than the header claims runs out of output and doesn't reach
  // Z_STREAM_END; one with less ends with a smaller total_out. Both count as failures.
  if (result != Z_STREAM_END || inflater.total_out != rawSize_) failed_ = true;
  inflateEnd(&inflater);
}

PackFile_t::~PackFile_t() {
  if (streamStarted_) deflateEnd(stream_.get());
}

int PackFile_t::Read(void* buffer, uint32_t length, uint32_t* count) {
  if (failed_ || writeMode_) return -1;
  // readPosition_ stays at or below rawSize_, so the subtraction can't wrap; at the end it gives
  // 0, and the call succeeds with a count of 0.
  const uint32_t available = std::min(length, rawSize_ - readPosition_);
  if (available > 0) std::memcpy(buffer, buffer_.data() + readPosition_, available);
  readPosition_ += available;
  if (count) *count = available;
  return 0;
}

bool PackFile_t::Compress(int flush) {
  for (;;) {
    const int result = deflate(stream_.get(), flush);
    if (result == Z_STREAM_ERROR) return false;
    // Done only with output space left over: when the block is filled exactly, zlib may hold more,
    // so the buffer grows and deflate runs again.
    if (stream_->avail_out > 0 && (flush == Z_NO_FLUSH ? stream_->avail_in == 0 : result == Z_STREAM_END)) {
      return true;
    }
    if (stream_->avail_out == 0) {
      const size_t used = buffer_.size();
      try {
        buffer_.resize(used + kBlockSize);
      } catch (const std::bad_alloc&) {
        return false;
      }
      // resize may have moved the buffer, so next_out is set anew. The old blocks are full here,
      // so output goes on right after them, at offset 5,000,000 after the first.
      stream_->next_out = buffer_.data() + used;
      stream_->avail_out = kBlockSize;
    }
  }
}

int PackFile_t::Write(const void* bytes, uint32_t length, uint32_t* count) {
  if (failed_ || !writeMode_) return -1;
  written_ = true;
  stream_->next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
  stream_->avail_in = length;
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
  // With 100 bytes of content and position 10, origin 1 and offset -20 wrap to 4294967286, which
  // is cut to 100.
  const uint32_t base = origin == 1 ? readPosition_ : origin == 2 ? rawSize_ : 0;
  // Unsigned arithmetic: a target before the start wraps high and, like one past the end,
  // lands at the end.
  readPosition_ = std::min(base + static_cast<uint32_t>(offset), rawSize_);
  if (position) *position = readPosition_;
  return 0;
}

uint32_t PackFile_t::RawSize() const { return writeMode_ ? static_cast<uint32_t>(stream_->total_in) : rawSize_; }

bool PackFile_t::Finish() {
  if (!file_) return !failed_;
  bool ok = !writeMode_ || !failed_;
  // A Write of zero bytes also sets written_ and yields a header and an empty stream; without any
  // Write the file is closed with nothing written to it.
  if (writeMode_ && written_ && ok) {
    stream_->next_in = nullptr;
    stream_->avail_in = 0;
    ok = Compress(Z_FINISH);
    if (ok) {
      uint8_t header[kHeaderSize];
      StoreLittleEndian32(header, static_cast<uint32_t>(stream_->total_in));
      StoreLittleEndian32(header + 4, static_cast<uint32_t>(stream_->total_out));
      ok = file_->Write(header, kHeaderSize) && file_->Write(buffer_.data(), stream_->total_out);
    }
    failed_ = !ok;
  }
  std::vector<uint8_t>().swap(buffer_);
  // A file that failed goes without its close, so the old file stays in place.
  ok = ok && file_->Close();
  file_.reset();
  return ok;
}
