/*
 * Names the next track by turning a counter through the level's group, and gives no name once the
 * failures in a row reach the group's track count.
 */
#include "game/play/PlayMusic.h"

namespace Lumo {

void PlayMusic::Restart() {
  counter_ = -1;
  failuresInRow_ = 0;
}

void PlayMusic::StartLevel() { failuresInRow_ = 0; }

namespace {

// The group of the music list that plays at the level position; -1 without one.
int GroupAt(const MusicList& list, int levelPosition) {
  const int groups = list.GroupCount();
  if (groups == 0) return -1;
  // The remainder keeps the sign of the position: -1 with 3 groups gives -1, which becomes group
  // 2.
  const int group = levelPosition % groups;
  return group < 0 ? group + groups : group;
}

}  // namespace

bool PlayMusic::HasTrack(const MusicList& list, int levelPosition) const {
  const int group = GroupAt(list, levelPosition);
  return group >= 0 && failuresInRow_ < list.TrackCount(group);
}

std::string PlayMusic::NextTrack(const MusicList& list, int levelPosition) {
  if (!HasTrack(list, levelPosition)) return {};
  const int group = GroupAt(list, levelPosition);
  // From -1 the first pick is track 0; the remainder also brings a counter left by a longer group
  // back into range.
  counter_ = (counter_ + 1) % list.TrackCount(group);
  return "sounds/music/" + list.TrackName(group, counter_) + ".ogg";
}

void PlayMusic::MarkFailed() { ++failuresInRow_; }

void PlayMusic::MarkOpened() { failuresInRow_ = 0; }

}  // namespace Lumo
