#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Writes the bytes to a temporary file in the destination's folder, flushes it and renames
// it over the destination, so a reader sees either the old file or the whole new one.
// The file is created with mode 0644. False when anything fails; the old file then stays
// and errno tells why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace Platform
