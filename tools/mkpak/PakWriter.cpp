/*
 * Gathers files with their names and times and lays them out as one archive in memory.
 * CollectFolder and CollectListed each settle a sorted list of paths and hand it to ReadFiles,
 * which loads the files whole. BuildArchive then writes a directory of all entries followed by all
 * contents, with each byte scrambled by PutByte on its way out.
 */
#include "tools/mkpak/PakWriter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lib/files/PakFormat.h"

namespace Lumo {
namespace {

namespace fs = std::filesystem;

// 100 ns steps from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochInFileTime = 116444736000000000LL;

// XOR with a fixed byte undoes itself when it is applied a second time.
void PutByte(std::string& out, std::uint8_t value) { out += static_cast<char>(value ^ PakFormat::kScrambleByte); }

// Low byte first: 0x01020304 goes out as 04 03 02 01, each byte scrambled.
void PutWord(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) PutByte(out, static_cast<std::uint8_t>(value >> shift));
}

// Counts 100 ns steps since 1601. A time that cannot be read gives 0 and does not stop the
// packing; a time before 1601 is held at 0 too.
std::uint64_t FileTimeOf(const fs::path& path) {
  std::error_code failed;
  const auto written = fs::last_write_time(path, failed);
  if (failed) return 0;
  const auto sinceUnixEpoch = fs::file_time_type::clock::to_sys(written).time_since_epoch();
  const auto steps =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(sinceUnixEpoch).count();
  return static_cast<std::uint64_t>(std::max<std::int64_t>(0, steps + kUnixEpochInFileTime));
}

// The files' bytes and times, named by their paths relative to the root with backslashes.
bool ReadFiles(const fs::path& root, const std::vector<fs::path>& paths, std::vector<PakSourceFile>& files,
               std::string& error) {
  files.clear();
  for (const fs::path& path : paths) {
    PakSourceFile file;
    // generic_string puts "/" between folders on every platform, so one replacement is enough:
    // sub/a.png becomes sub\a.png.
    file.name = path.lexically_relative(root).generic_string();
    std::replace(file.name.begin(), file.name.end(), '/', '\\');
    std::ifstream in(path, std::ios::binary);
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
      error = "cannot read " + path.string();
      return false;
    }
    file.fileTime = FileTimeOf(path);
    files.push_back(std::move(file));
  }
  return true;
}

}  // namespace

// After a false return the archive still holds the entries written so far, so callers must not use
// it then.
bool BuildArchive(const std::vector<PakSourceFile>& files, std::string& archive, std::string& error) {
  archive.clear();
  PutWord(archive, PakFormat::kMagic);
  PutWord(archive, PakFormat::kVersion);
  for (const PakSourceFile& file : files) {
    // The length is stored in a single byte, which holds 255 at most.
    if (file.name.size() > static_cast<std::size_t>(PakFormat::kMaxNameLength)) {
      error = "name longer than 255 bytes: " + file.name;
      return false;
    }
    if (file.bytes.size() > 0xFFFFFFFFu) {
      error = "file of 4 GiB or more: " + file.name;
      return false;
    }
    // This 0 stands where kEndOfDirectory stands after the last entry. No offsets are stored:
    // contents follow in directory order, so with sizes 10 and 20 the second file begins 10 bytes
    // after the first.
    PutByte(archive, 0);
    PutByte(archive, static_cast<std::uint8_t>(file.name.size()));
    for (char c : file.name) PutByte(archive, static_cast<std::uint8_t>(c));
    PutWord(archive, static_cast<std::uint32_t>(file.bytes.size()));
    PutWord(archive, static_cast<std::uint32_t>(file.fileTime));
    PutWord(archive, static_cast<std::uint32_t>(file.fileTime >> 32));
  }
  PutByte(archive, PakFormat::kEndOfDirectory);
  for (const PakSourceFile& file : files) {
    for (char c : file.bytes) PutByte(archive, static_cast<std::uint8_t>(c));
  }
  return true;
}

bool CollectFolder(const std::string& folder, std::vector<PakSourceFile>& files, std::string& error) {
  std::error_code failed;
  const fs::path root(folder);
  if (!fs::is_directory(root, failed)) {
    error = "not a folder: " + folder;
    return false;
  }
  std::vector<fs::path> paths;
  // The error-code forms report a failure instead of throwing; failing to open the folder or to
  // move on ends the loop.
  for (fs::recursive_directory_iterator walk(root, failed), end; !failed && walk != end; walk.increment(failed)) {
    if (walk->is_regular_file(failed)) paths.push_back(walk->path());
  }
  if (failed) {
    error = "cannot list " + folder + ": " + failed.message();
    return false;
  }
  // A directory walk comes in no fixed order; sorting gives the same files the same places in the
  // archive.
  std::sort(paths.begin(), paths.end());
  return ReadFiles(root, paths, files, error);
}

bool CollectListed(const std::string& folder, std::vector<std::string> names, std::vector<PakSourceFile>& files,
                   std::string& error) {
  std::sort(names.begin(), names.end());
  std::vector<fs::path> paths;
  for (const std::string& name : names) paths.push_back(fs::path(folder) / name);
  return ReadFiles(fs::path(folder), paths, files, error);
}

std::uint64_t FileTimeFromUnixSeconds(std::int64_t seconds) {
  // Second 1 gives 116444736010000000.
  return static_cast<std::uint64_t>(std::max<std::int64_t>(0, seconds * 10000000 + kUnixEpochInFileTime));
}

}  // namespace Lumo
