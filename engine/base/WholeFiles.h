#pragma once

#include <string>
#include <string_view>

namespace Lumo {

// A whole file's bytes, read through the archive layer (an archive before the folder).
// False when it cannot be opened or its size read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Writes a whole file: the folders on its path are made first, and the bytes replace the
// old file only once they are all written (the old file stays when anything fails). On a
// failure errno tells why: a folder that could not be made gives that folder's reason.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace Lumo
