#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct z_stream_s;
namespace Platform {
class File;
}

// A compressed single file (".cdf"): the raw size and the packed size as little-endian
// 32-bit words, then one zlib stream of the content. Opened for reading, the whole content
// is inflated at once; opened for writing, everything written is compressed in memory and
// the file is written out by Finish, whose close puts it in the old file's place (a file
// opened for replacing). Failures are silent until the next operation, which then
// answers -1.
class PackFile_t {
 public:
  PackFile_t(std::unique_ptr<Platform::File> file, bool write);
  ~PackFile_t();
  PackFile_t(const PackFile_t&) = delete;
  PackFile_t& operator=(const PackFile_t&) = delete;

  int Read(void* buffer, uint32_t length, uint32_t* count);
  int Write(const void* bytes, uint32_t length, uint32_t* count);
  int Seek(int origin, int32_t offset, uint32_t* position);
  // Writes out a file that was written to and closes it; false when the file could not
  // be written whole, the old file then staying as it was. A file opened for reading is
  // just closed.
  bool Finish();
  // The content's size: from the header when reading, the bytes given so far when writing.
  uint32_t RawSize() const;
  bool Failed() const { return failed_; }

  static constexpr uint32_t kBlockSize = 5'000'000;

 private:
  void OpenForReading();
  bool Compress(int flush);

  std::unique_ptr<Platform::File> file_;
  std::unique_ptr<z_stream_s> stream_;
  bool streamStarted_ = false;
  bool written_ = false;
  bool writeMode_;
  bool failed_ = false;
  std::vector<uint8_t> buffer_;
  uint32_t readPosition_ = 0;
  uint32_t rawSize_ = 0;
  uint32_t packedSize_ = 0;
};
