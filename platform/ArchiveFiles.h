#pragma once

#include <memory>

#include "platform/PlainFile.h"

// The archive-aware file functions every reader of game files calls in place of the C
// library's. While no archive interface is published they read the folder; once the
// archive layer publishes itself, every call goes through it, so that a file inside
// "main.pak" is found before the folder's.

namespace Platform {

struct PakEntry;  // an archive entry, defined by the archive layer

// The open-file record every open hands out and every close frees.
struct PakFileHandle {
  const PakEntry* entry = nullptr;  // the archive entry, or null for a plain file
  int position = 0;                 // read position within the entry
  std::unique_ptr<PlainFile> file;  // the folder's file, or null for an entry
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

}  // namespace Platform
