#include "game/play/PlayMusic.h"

namespace Lumo {

void PlayMusic::Restart() {
  counter_ = -1;
  failuresInRow_ = 0;
}

void PlayMusic::StartLevel() { failuresInRow_ = 0; }

std::string PlayMusic::NextTrack(const MusicList& list, int levelPosition) {
  const int groups = list.GroupCount();
  if (groups == 0) return {};
  int group = levelPosition % groups;
  if (group < 0) group += groups;
  const int tracks = list.TrackCount(group);
  if (tracks == 0 || failuresInRow_ >= tracks) return {};
  counter_ = (counter_ + 1) % tracks;
  return "sounds/music/" + list.TrackName(group, counter_) + ".ogg";
}

void PlayMusic::MarkFailed() { ++failuresInRow_; }

void PlayMusic::MarkOpened() { failuresInRow_ = 0; }

}  // namespace Lumo
