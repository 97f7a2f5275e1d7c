/*
 * Reads groups of track names from an ini file and hands them out by index.
 */
#include "game/app/MusicList.h"

#include "lib/IniFile.h"
#include "lib/StrUtils.h"

void MusicList::Load(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    for (const auto& [key, entry] : section->second) {
      std::vector<std::string> tracks;
      SplitTrimmed(entry.value.c_str(), ',', tracks);
      // Groups are only appended, so a second Load numbers its groups after the earlier ones.
      groups_.push_back(std::move(tracks));
    }
  }
}

int MusicList::TrackCount(int group) const {
  return group >= 0 && group < GroupCount() ? static_cast<int>(groups_[group].size()) : 0;
}

std::string MusicList::TrackName(int group, int track) const {
  // TrackCount gives 0 for a bad group, so groups_ is never indexed with one.
  return track >= 0 && track < TrackCount(group) ? groups_[group][track] : std::string();
}
