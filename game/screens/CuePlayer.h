#pragma once

#include <string>

namespace Lumo {

// Plays the interface's sound cues by name. The application implements it and installs
// itself once its sound library has started; the screens never reach the sound library
// themselves, so a cue asked for while nothing is installed plays nothing.
class CuePlayer {
 public:
  virtual ~CuePlayer() = default;

  // With useBase, the "base" sound description with its wave replaced by the cue's name;
  // otherwise the description of that name. The sound id, 0 when nothing played.
  virtual int PlayCue(const std::string& name, bool useBase) = 0;

  static CuePlayer* Installed();
  // Null uninstalls.
  static void Install(CuePlayer* player);
};

// The installed player's cue; 0 and silence while none is installed.
int PlayCue(const std::string& name, bool useBase);

}  // namespace Lumo
