#pragma once

#include <memory>
#include <string>

#include "lib/files/ArchiveFiles.h"

namespace Lumo {

struct PakFileCloser {
  void operator()(PakFileHandle* handle) const { PakFileClose(handle); }
};

// A file opened through the archive layer, closed when the owner goes.
using PakFileRef = std::unique_ptr<PakFileHandle, PakFileCloser>;

inline PakFileRef OpenPakFile(const std::string& path, const char* mode) {
  return PakFileRef(PakFileOpen(path.c_str(), mode));
}

}  // namespace Lumo
