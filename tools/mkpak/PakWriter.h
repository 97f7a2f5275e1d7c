#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Lumo {

// One file to pack: its name inside the archive (backslash separators) and its bytes.
struct PakSourceFile {
  std::string name;
  std::string bytes;
  std::uint64_t fileTime = 0;  // a Windows file time
};

// The archive bytes for the files, in the given order, scrambled as the reader expects.
// False, with the reason, for a name longer than 255 bytes or a file of 4 GiB or more.
bool BuildArchive(const std::vector<PakSourceFile>& files, std::string& archive, std::string& error);

// Every regular file below the folder, named by its path relative to it with backslashes,
// in name order, with its modification time. False, with the reason, when the folder or a
// file cannot be read.
bool CollectFolder(const std::string& folder, std::vector<PakSourceFile>& files, std::string& error);

// The named files below the folder (paths relative to it, "/" between folders), in name
// order, as CollectFolder gives them. False, with the reason, when one cannot be read.
bool CollectListed(const std::string& folder, std::vector<std::string> names, std::vector<PakSourceFile>& files,
                   std::string& error);

// A Windows file time for seconds since 1970-01-01 (UTC).
std::uint64_t FileTimeFromUnixSeconds(std::int64_t seconds);

}  // namespace Lumo
