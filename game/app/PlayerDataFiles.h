#pragma once

#include <string>

namespace Lumo {
class Buffer;
}
class SaveFailureNotice;

// Writes one file of the player data through the application, whole and atomically. A failed
// write is reported to the notice, when there is one, with the system's reason. False when
// the file was not written.
bool WritePlayerDataFile(const std::string& path, const Lumo::Buffer& bytes, SaveFailureNotice* notice);

// A damaged file of the player data is kept beside it under this name, the newest one only,
// before the game writes a sound file in its place.
std::string DamagedFilePath(const std::string& path);
// Writes the damaged file's bytes to DamagedFilePath, replacing an older copy; false (and
// reported) when that failed.
bool KeepDamagedFile(const std::string& path, const Lumo::Buffer& bytes, SaveFailureNotice* notice);
