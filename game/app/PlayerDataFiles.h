#pragma once

#include <string>

namespace Lumo {
class Buffer;
class DataFileHost;
}  // namespace Lumo
class SaveFailureNotice;

// Writes one file of the player data through the host, whole and atomically. A failed
// write is reported to the notice, when there is one, with the system's reason. False when
// the file was not written.
bool WritePlayerDataFile(Lumo::DataFileHost& files, const std::string& path, const Lumo::Buffer& bytes,
                         SaveFailureNotice* notice);

// A damaged file of the player data is kept beside it under this name, the newest one only,
// before the game writes a sound file in its place.
std::string DamagedFilePath(const std::string& path);
// Writes the damaged file's bytes to DamagedFilePath, replacing an older copy; false (and
// reported) when that failed.
bool KeepDamagedFile(Lumo::DataFileHost& files, const std::string& path, const Lumo::Buffer& bytes,
                     SaveFailureNotice* notice);

// Removes from the data folder the new player files that saves cut short by the end of the
// process left there (a kill, a machine stopped): lists, records, score tables and damaged
// copies that never took their target's place. Nothing reads them, and each would otherwise
// stay for good. Other files stay. Called at start, before the player files are read.
void RemoveUnfinishedSaves(const std::string& dataFolder);
