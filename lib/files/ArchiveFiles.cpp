/*
 * Routes file and search calls either to the published archive interface or to plain files in the
 * folder. Each wrapper loads the pointer anew, so a handle or search begun before publishing is
 * passed to the interface by later calls. Handles and searches made here are heap objects that the
 * caller holds until PakFileClose or PakFindEnd. Without an interface, reading or seeking on a
 * null handle, or on one without a file, gives a failure or end value.
 */
#include "lib/files/ArchiveFiles.h"

#include <atomic>

namespace Lumo {
namespace {

// Constant-initialised, so the layouts and other objects built before main may use it.
std::atomic<PakInterfaceBase*> gPublishedPak{nullptr};

Platform::PlainFile* PlainOf(PakFileHandle* handle) { return handle ? handle->file.get() : nullptr; }

}  // namespace

// Acquire pairs with the release in PublishPakInterface, so a thread that sees the pointer also
// sees the initialisation done before it was published.
PakInterfaceBase* PakInterfacePointer() { return gPublishedPak.load(std::memory_order_acquire); }

// The exchange succeeds only while the pointer is null, so when several threads publish at once,
// one wins and the others get false.
bool PublishPakInterface(PakInterfaceBase* pak) {
  PakInterfaceBase* none = nullptr;
  return gPublishedPak.compare_exchange_strong(none, pak, std::memory_order_acq_rel);
}

PakFileHandle* OpenPlainPakFile(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  auto file = Platform::PlainFile::Open(name, mode);
  if (!file) return nullptr;
  auto* handle = new PakFileHandle;
  handle->file = std::move(file);
  return handle;
}

PakFileHandle* PakFileOpen(const char* name, const char* mode) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->Open(name, mode);
  return OpenPlainPakFile(name, mode);
}

int PakFileClose(PakFileHandle* handle) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->Close(handle);
  if (!handle) return -1;
  // The handle is freed even if closing the file fails, so it must not be used again whatever the
  // result.
  const int result = handle->file ? handle->file->Close() : 0;
  delete handle;
  return result;
}

int PakFileSeek(PakFileHandle* handle, long offset, int origin) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->Seek(handle, offset, origin);
  auto* file = PlainOf(handle);
  return file ? file->Seek(offset, origin) : -1;
}

long PakFileTell(PakFileHandle* handle) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->Tell(handle);
  auto* file = PlainOf(handle);
  return file ? file->Tell() : -1;
}

size_t PakFileRead(void* buffer, size_t elementSize, size_t count, PakFileHandle* handle) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->Read(buffer, elementSize, count, handle);
  auto* file = PlainOf(handle);
  return file ? file->Read(buffer, elementSize, count) : 0;
}

int PakFileGetChar(PakFileHandle* handle) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->ReadChar(handle);
  auto* file = PlainOf(handle);
  return file ? file->GetChar() : -1;
}

int PakFileUngetChar(int character, PakFileHandle* handle) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->UnreadChar(character, handle);
  auto* file = PlainOf(handle);
  return file ? file->UngetChar(character) : -1;
}

char* PakFileReadLine(char* buffer, int length, PakFileHandle* handle) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->ReadLine(buffer, length, handle);
  auto* file = PlainOf(handle);
  return file ? file->ReadLine(buffer, length) : nullptr;
}

int PakFileIsAtEnd(PakFileHandle* handle) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->IsAtEnd(handle);
  auto* file = PlainOf(handle);
  // No file counts as being at the end, so a loop that reads until the end stops.
  return file ? file->IsAtEnd() : 1;
}

bool NextFolderMatch(PakSearch& search, PakFindData& data) {
  // The folder is searched once, at the first call; later calls walk the stored matches, so files
  // created in between aren't reported.
  if (!search.inFolder) {
    search.inFolder = true;
    search.folderMatches = Platform::FindFiles(search.pattern);
    search.nextFolderMatch = 0;
  }
  if (search.nextFolderMatch >= search.folderMatches.size()) return false;
  const Platform::FoundFile& file = search.folderMatches[search.nextFolderMatch++];
  data = PakFindData();
  data.attributes = file.isDirectory ? PakFindData::kDirectory : PakFindData::kNormal;
  data.creationTime = data.lastAccessTime = data.lastWriteTime = file.writeTime;
  // The size is split into two 32-bit halves: 5,000,000,000 bytes give a high part of 1 and a low
  // part of 705,032,704.
  data.sizeHigh = static_cast<std::uint32_t>(file.size >> 32);
  data.sizeLow = static_cast<std::uint32_t>(file.size);
  data.fileName = file.name;
  return true;
}

PakSearch* PakFindFirst(const char* pattern, PakFindData* data) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->FindFirst(pattern, data);
  if (!pattern || !data) return nullptr;
  auto search = std::make_unique<PakSearch>();
  search->pattern = pattern;
  // Without a match the unique_ptr frees the search, so a null result needs no PakFindEnd.
  if (!NextFolderMatch(*search, *data)) return nullptr;
  return search.release();
}

int PakFindNext(PakSearch* search, PakFindData* data) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->FindNext(search, data);
  return search && data && NextFolderMatch(*search, *data) ? 1 : 0;
}

int PakFindEnd(PakSearch* search) {
  if (PakInterfaceBase* pak = PakInterfacePointer()) return pak->FindEnd(search);
  delete search;
  return 1;
}

}  // namespace Lumo
