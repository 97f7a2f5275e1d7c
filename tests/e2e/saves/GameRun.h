#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DataFolderWatch.h"
#include "TempFolder.h"

// One start of the shipped game from fresh folders of its own over a data folder laid out
// beforehand. It ends in one of two ways: headless, asked to close as a window manager asks
// (SIGTERM) once it has read its player files; or at the end of the recording it plays, which
// it plays at the machine's pace in a window of a virtual X server of its own. Its destructor
// then saves the players and the score table. A run may kill it (SIGKILL) at a moment of its
// saves, chosen by the changes the data folder shows.
class GameRun {
 public:
  using Clock = std::chrono::steady_clock;
  using Files = std::map<std::string, std::string>;  // name in the data folder -> bytes

  // Decides, for each change the data folder shows, whether to kill now; the time point it
  // may set is a moment to kill at when no change comes before it.
  using KillRule = std::function<bool(const DataFolderWatch::Change& change, std::optional<Clock::time_point>& at)>;

  struct Outcome {
    bool started = false;                               // the player files were read before the limit
    bool killed = false;                                // SIGKILL was sent
    int exitCode = -1;                                  // when it ended by itself
    std::vector<DataFolderWatch::Change> startChanges;  // until the player files were read
    std::vector<DataFolderWatch::Change> changes;       // from then on
  };

  GameRun(std::string program, const Files& before);

  std::string DataFolder() const;
  // Starts the game, asks it to close once started and kills it where the rule says (never
  // with a rule that always answers false).
  Outcome Play(const KillRule& rule) { return Run({}, false, rule); }
  // Starts the game playing the recording to its end, and kills it where the rule says.
  Outcome PlayRecording(const std::string& recording, const KillRule& rule) {
    return Run({"-play", "-demofile=" + recording}, true, rule);
  }
  // The regular files of the data folder (its sub-folders are the game's caches).
  Files FilesNow() const;

 private:
  Outcome Run(const std::vector<std::string>& arguments, bool fastForward, const KillRule& rule);

  std::string program_;
  TempFolder home_;
};
