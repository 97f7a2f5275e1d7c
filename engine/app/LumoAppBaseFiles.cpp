#include <string_view>

#include "engine/app/LumoAppBase.h"
#include "engine/app/WholeFiles.h"
#include "engine/base/Buffer.h"

namespace Lumo {

bool LumoAppBase::LoadFileIntoBuffer(const std::string& path, Buffer& buffer) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  buffer.Wipe();
  buffer.AssignBytes(bytes.data(), bytes.size());
  return true;
}

bool LumoAppBase::SaveBytesToFile(const std::string& path, const void* bytes, std::size_t count) {
  return WriteWholeFile(path, std::string_view(static_cast<const char*>(bytes), count));
}

bool LumoAppBase::SaveBufferToFile(const std::string& path, const Buffer& buffer) {
  return SaveBytesToFile(path, buffer.DataPointer(), static_cast<std::size_t>(buffer.ByteLength()));
}

}  // namespace Lumo
