#include "game/app/PlayerDataFiles.h"

#include <cerrno>

#include "game/app/GameContext.h"
#include "game/app/SaveFailureNotice.h"

bool WritePlayerDataFile(const std::string& path, const Lumo::Buffer& bytes, SaveFailureNotice* notice) {
  // The file layer leaves the system's error number behind when a write fails; a failure
  // replayed from a demo leaves none.
  errno = 0;
  if (Lumo::GameContext::Current().SaveBufferToFile(path, bytes)) return true;
  const int error = errno;
  if (notice) notice->Report(path, SaveFailureNotice::ReasonText(error));
  return false;
}

std::string DamagedFilePath(const std::string& path) { return path + ".bad"; }

bool KeepDamagedFile(const std::string& path, const Lumo::Buffer& bytes, SaveFailureNotice* notice) {
  return WritePlayerDataFile(DamagedFilePath(path), bytes, notice);
}
