#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileSearch.h"
#include "platform/PlainFile.h"

// The archive-aware file functions every reader of game files calls in place of the C
// library's. While no archive interface is published they read the folder; once the
// archive layer publishes itself, every call goes through it, so that a file inside
// "main.pak" is found before the folder's.

namespace Lumo {

struct PakEntry;  // an archive entry, defined in PakInterface.h

// The open-file record every open hands out and every close frees.
struct PakFileHandle {
  const PakEntry* entry = nullptr;            // the archive entry, or null for a plain file
  int position = 0;                           // read position within the entry
  std::unique_ptr<Platform::PlainFile> file;  // the folder's file, or null for an entry
};

// What a wildcard search reports of each file, as the original find-data record did.
struct PakFindData {
  static constexpr std::uint32_t kDirectory = 0x10;
  static constexpr std::uint32_t kNormal = 0x80;

  std::uint32_t attributes = 0;
  std::uint64_t creationTime = 0;  // Windows file times: 100 ns steps since 1601
  std::uint64_t lastAccessTime = 0;
  std::uint64_t lastWriteTime = 0;
  std::uint32_t sizeHigh = 0;
  std::uint32_t sizeLow = 0;
  std::string fileName;  // the name without its folder
};

// The state of one wildcard search, from its first to its end call: the archive's matches
// come first (after the key reported last), then the folder's.
struct PakSearch {
  std::string pattern;  // in the archive's lookup form
  std::string lastKey;  // the archive entry reported last; empty at the start
  bool inFolder = false;
  std::vector<Platform::FoundFile> folderMatches;
  std::size_t nextFolderMatch = 0;
};

// What the archive layer provides; it publishes one instance for the whole process.
class PakInterfaceBase {
 public:
  virtual PakFileHandle* Open(const char* name, const char* mode) = 0;
  virtual int Close(PakFileHandle* handle) = 0;
  virtual int Seek(PakFileHandle* handle, long offset, int origin) = 0;
  virtual long Tell(PakFileHandle* handle) = 0;
  virtual size_t Read(void* buffer, size_t elementSize, size_t count, PakFileHandle* handle) = 0;
  virtual int ReadChar(PakFileHandle* handle) = 0;
  virtual int UnreadChar(int character, PakFileHandle* handle) = 0;
  virtual char* ReadLine(char* buffer, int length, PakFileHandle* handle) = 0;
  virtual int IsAtEnd(PakFileHandle* handle) = 0;
  // Null when nothing matches; a search is ended by FindEnd.
  virtual PakSearch* FindFirst(const char* pattern, PakFindData* data) = 0;
  virtual int FindNext(PakSearch* search, PakFindData* data) = 0;
  virtual int FindEnd(PakSearch* search) = 0;

 protected:
  ~PakInterfaceBase() = default;  // lives until the process ends
};

// The published archive interface, or null.
PakInterfaceBase* PakInterfacePointer();
// Publishes the interface unless one is published already; true when this one now is.
bool PublishPakInterface(PakInterfaceBase* pak);

// Opens a file of the folder as a handle (what the wrappers do without an interface).
PakFileHandle* OpenPlainPakFile(const char* name, const char* mode);

PakFileHandle* PakFileOpen(const char* name, const char* mode);
int PakFileClose(PakFileHandle* handle);
int PakFileSeek(PakFileHandle* handle, long offset, int origin);
long PakFileTell(PakFileHandle* handle);
size_t PakFileRead(void* buffer, size_t elementSize, size_t count, PakFileHandle* handle);
int PakFileGetChar(PakFileHandle* handle);
int PakFileUngetChar(int character, PakFileHandle* handle);
char* PakFileReadLine(char* buffer, int length, PakFileHandle* handle);
int PakFileIsAtEnd(PakFileHandle* handle);

// Wildcard listings; without an interface they list the folder alone.
PakSearch* PakFindFirst(const char* pattern, PakFindData* data);
int PakFindNext(PakSearch* search, PakFindData* data);
int PakFindEnd(PakSearch* search);
// Starts or continues the folder part of a search; false when no further file matches.
bool NextFolderMatch(PakSearch& search, PakFindData& data);

}  // namespace Lumo
