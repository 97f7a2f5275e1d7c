#include "game/app/PlayerDataFiles.h"

#include <cerrno>
#include <optional>
#include <string_view>

#include "game/app/DataFileHost.h"
#include "game/app/SaveFailureNotice.h"
#include "platform/FileSystem.h"

bool WritePlayerDataFile(Lumo::DataFileHost& files, const std::string& path, const Lumo::Buffer& bytes,
                         SaveFailureNotice* notice) {
  // The file layer leaves the system's error number behind when a write fails; a failure
  // replayed from a demo leaves none.
  errno = 0;
  if (files.SaveBufferToFile(path, bytes)) return true;
  const int error = errno;
  if (notice) notice->Report(path, SaveFailureNotice::ReasonText(error));
  return false;
}

std::string DamagedFilePath(const std::string& path) { return path + ".bad"; }

bool KeepDamagedFile(Lumo::DataFileHost& files, const std::string& path, const Lumo::Buffer& bytes,
                     SaveFailureNotice* notice) {
  return WritePlayerDataFile(files, DamagedFilePath(path), bytes, notice);
}

namespace {

// The player files: "users.dat", "scoretable.dat", the records, and their damaged copies.
bool IsPlayerFileName(std::string_view name) {
  return name.ends_with(".dat") || name.ends_with(DamagedFilePath(".dat"));
}

}  // namespace

void RemoveUnfinishedSaves(const std::string& dataFolder) {
  const auto entries = Platform::ListFolder(dataFolder);
  if (!entries) return;
  for (const Platform::FolderEntry& entry : *entries) {
    const std::optional<std::string> target = Platform::ReplacedTargetName(entry.name);
    if (!entry.isFolder && target && IsPlayerFileName(*target)) Platform::RemoveFile(dataFolder + entry.name);
  }
}
