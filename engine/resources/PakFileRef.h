#pragma once

#include <memory>
#include <string>

#include "platform/ArchiveFiles.h"

namespace Lumo {

struct PakFileCloser {
  void operator()(Platform::PakFileHandle* handle) const { Platform::PakFileClose(handle); }
};

// A file opened through the archive layer, closed when the owner goes.
using PakFileRef = std::unique_ptr<Platform::PakFileHandle, PakFileCloser>;

inline PakFileRef OpenPakFile(const std::string& path, const char* mode) {
  return PakFileRef(Platform::PakFileOpen(path.c_str(), mode));
}

}  // namespace Lumo
