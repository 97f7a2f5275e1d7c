// Whole files, demo-aware: while a demo records their results are written into it, while one
// plays the results come from it and the file system is not read. A played write is still
// made, so that a played run leaves the files its recording left. Only the main thread's
// calls take part: another thread's (the loading thread reading the game's own files) would
// fall between the main thread's records wherever that thread happens to be, so they go to
// the file system while recording and while playing alike.
#include <string_view>
#include <thread>

#include "engine/app/LumoAppBase.h"
#include "engine/base/Buffer.h"
#include "engine/base/WholeFiles.h"
#include "lib/files/ArchiveFiles.h"

namespace Lumo {

using namespace Platform;

bool LumoAppBase::FileCallsTakePartInDemo() const {
  return mainThreadId == std::thread::id() || std::this_thread::get_id() == mainThreadId;
}

bool LumoAppBase::CheckFileExists(const std::string& path) {
  const bool inDemo = FileCallsTakePartInDemo();
  if (demo_.playing && inDemo) return demo_.playbackClosed || TakeDemoBit(kDemoFileExists);
  PakFileHandle* file = PakFileOpen(path.c_str(), "rb");
  const bool opened = file != nullptr;
  if (file) PakFileClose(file);
  if (demo_.recording && inDemo) RecordDemoBit(kDemoFileExists, opened);
  return opened;
}

bool LumoAppBase::LoadFileIntoBuffer(const std::string& path, Buffer& buffer, bool bypassDemo) {
  bypassDemo = bypassDemo || !FileCallsTakePartInDemo();
  if (demo_.playing && !bypassDemo) {
    if (demo_.playbackClosed || !TakeDemoBit(kDemoFileRead)) return false;
    const auto length = static_cast<std::uint32_t>(demo_.stream.records.TakeInt32());
    demo_.stream.TakeBytesInto(length, buffer);
    return true;
  }
  std::string bytes;
  const bool read = ReadWholeFile(path, bytes);
  if (demo_.recording && !bypassDemo) {
    RecordDemoBit(kDemoFileRead, read);
    if (read) {
      demo_.stream.records.PutInt32(static_cast<std::int32_t>(bytes.size()));
      demo_.stream.records.PutRawBytes(bytes.data(), bytes.size());
    }
  }
  if (!read) return false;
  buffer.Wipe();
  buffer.AssignBytes(bytes.data(), bytes.size());
  return true;
}

bool LumoAppBase::SaveBytesToFile(const std::string& path, const void* bytes, std::size_t count) {
  const bool inDemo = FileCallsTakePartInDemo();
  if (demo_.playing && inDemo && demo_.playbackClosed) return true;
  const bool written = WriteWholeFile(path, std::string_view(static_cast<const char*>(bytes), count));
  // The played run goes on as the recorded one did, whatever this write gave.
  if (demo_.playing && inDemo) return TakeDemoBit(kDemoFileWrite);
  if (demo_.recording && inDemo) RecordDemoBit(kDemoFileWrite, written);
  return written;
}

bool LumoAppBase::SaveBufferToFile(const std::string& path, const Buffer& buffer) {
  return SaveBytesToFile(path, buffer.DataPointer(), static_cast<std::size_t>(buffer.ByteLength()));
}

}  // namespace Lumo
