#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Stg_t;
class PackFile_t;
namespace Platform {
class File;
}

// What a storage makes of a file, by its name: kept as it is, kept compressed, or of the
// ".cda" kind no storage supports.
enum class StgFileKind_t : int32_t { kPlain = 0, kCompressed = 1, kUnsupported = 2 };

// The bytes of a memory file. A buffer that owns its bytes keeps a power-of-two capacity
// and can be written; one that wraps the caller's bytes is read-only.
struct MemFileBuffer {
  std::unique_ptr<uint8_t[]> ownedBytes;
  const uint8_t* data = nullptr;
  uint32_t position = 0;
  uint32_t size = 0;
  uint32_t capacity = 0;
  bool owned = false;
  bool open = true;

  void Read(void* buffer, uint32_t length, uint32_t* count);
  void Seek(int origin, int32_t offset, uint32_t* position);
  void Write(const void* bytes, uint32_t length, uint32_t* count);
};

// An open file of a storage, or a free-standing memory file. Exactly one of the handle
// members is set: the folder's file (plain kind), the compressed file, or the memory bytes.
class FileDescr_t {
 public:
  FileDescr_t();
  virtual ~FileDescr_t();

  // Through the owning storage, or on the memory bytes for a free-standing file.
  void Read(void* buffer, uint32_t length, uint32_t* count);
  void Seek(int origin, int32_t offset, uint32_t* position);
  uint32_t Size();
  // Closes through the owner (a folder storage destroys the descriptor then); a
  // free-standing file frees its bytes and stays for its creator to destroy.
  void Close();

  Stg_t* owner = nullptr;
  std::string name;
  int writeMode = 0;
  StgFileKind_t kind = StgFileKind_t::kPlain;  // plain or compressed
  std::unique_ptr<Platform::File> file;
  std::unique_ptr<PackFile_t> packFile;
  std::unique_ptr<MemFileBuffer> memory;
};

// A descriptor without owner over a block of bytes: with copy, over a new buffer that owns
// a copy of them; without, over the caller's bytes, which must outlive it and stay unwritten.
std::unique_ptr<FileDescr_t> NewMemoryFileDescr(const void* bytes, uint32_t length, bool copy);
