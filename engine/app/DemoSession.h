#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/app/DemoStream.h"

namespace Lumo {

// The application's demo: whether one records or plays, the stream of its records, the
// file it goes to and the fast-forward of a played one.
class DemoSession {
 public:
  bool Active() const { return recording || playing; }
  // The fast-forward target, kept within the recording.
  void SetFastForwardTarget(std::int64_t target) {
    fastForwardTarget = static_cast<int>(std::clamp<std::int64_t>(target, 0, std::max(stream.recordedLength, 0)));
  }

  bool recording = false;
  bool playing = false;
  // The player closed the demo: the files and settings are asked again, not the demo.
  bool playbackClosed = false;
  std::string baseName = "lumoapp";
  std::string fileName = "lumoapp.dmo";
  DemoStream stream;
  // A playback dialog is up: real input reaches it, and the demo stands still.
  bool playbackDialogShown = false;
  // The played run was said to have left its recording.
  bool departureReported = false;

  // Fast-forward of a played demo: the update it runs to, or to the end; a draw asked for at
  // its next step; the sound silenced while it runs.
  int fastForwardTarget = 0;
  bool fastForwardToEnd = false;
  bool fastForwardDrawNext = false;
  bool mutedForFastForward = false;
  std::uint32_t lastFastForwardDrawTick = 0;
};

}  // namespace Lumo
