#pragma once

#include <string>

#include "game/app/MusicList.h"

namespace Lumo {

// Which play track comes next. The level position picks the group of the music list; the
// tracks of the group take turns. The screen asks for a track whenever no song plays and
// reports whether it opened; once every track of the group has failed in a row it gets no
// more names until the next level or the next showing of the screen.
class PlayMusic {
 public:
  // The screen is shown: the next pick starts the group from its first track.
  void Restart();
  // A new level: the tracks are tried again, the rotation goes on.
  void StartLevel();
  // "sounds/music/<name>.ogg" of the next track of group levelPosition mod the group count
  // (levelPosition 0 without a player). Empty when there is nothing to play: no group, an
  // empty group, or all the group's tracks failed.
  std::string NextTrack(const MusicList& list, int levelPosition);
  // Whether NextTrack would name one now.
  bool HasTrack(const MusicList& list, int levelPosition) const;
  // The last track named could not be opened; the next call moves on to the next track.
  void MarkFailed();
  // The last track named plays.
  void MarkOpened();

  int Counter() const { return counter_; }

 private:
  int counter_ = -1;
  int failuresInRow_ = 0;
};

}  // namespace Lumo
