#pragma once

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "platform/UniqueFd.h"

// A compressed single file (".cdf"): the raw size and the packed size as little-endian
// 32-bit words, then one zlib stream of the content. Opened for reading, the whole content
// is inflated at once; opened for writing, everything written is compressed in memory and
// the file is written out by Finish. Failures are silent until the next operation, which
// then answers -1.
class PackFile_t {
 public:
  PackFile_t(Platform::UniqueFd file, bool write);
  ~PackFile_t();
  PackFile_t(const PackFile_t&) = delete;
  PackFile_t& operator=(const PackFile_t&) = delete;

  int Read(void* buffer, uint32_t length, uint32_t* count);
  int Write(const void* bytes, uint32_t length, uint32_t* count);
  int Seek(int origin, int32_t offset, uint32_t* position);
  // Writes out a file that was written to and closes it; false when the file could not
  // be written whole. A file opened for reading is just closed.
  bool Finish();
  // The content's size: from the header when reading, the bytes given so far when writing.
  uint32_t RawSize() const;
  bool Failed() const { return failed_; }

  static constexpr uint32_t kBlockSize = 5'000'000;

 private:
  void OpenForReading();
  bool Compress(int flush);

  Platform::UniqueFd file_;
  z_stream stream_{};
  bool streamStarted_ = false;
  bool written_ = false;
  bool writeMode_;
  bool failed_ = false;
  std::vector<uint8_t> buffer_;
  uint32_t readPosition_ = 0;
  uint32_t rawSize_ = 0;
  uint32_t packedSize_ = 0;
};
