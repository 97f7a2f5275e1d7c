#pragma once

#include <string>
#include <vector>

// The groups of music tracks the play screen cycles through. Every key of the music file is
// one group: track names separated by ",". A track name n plays "sounds/music/" + n + ".ogg".
class MusicList {
 public:
  // Appends one group per key, in section order and then key order.
  void Load(const std::string& path);

  int GroupCount() const { return static_cast<int>(groups_.size()); }
  // The number of tracks of the group; 0 for a group outside the list.
  int TrackCount(int group) const;
  // Empty when the group or the track is outside the list.
  std::string TrackName(int group, int track) const;

 private:
  std::vector<std::vector<std::string>> groups_;
};
