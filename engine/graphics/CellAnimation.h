#pragma once

#include <vector>

namespace Lumo {

// How the cells of an image play as frames.
struct CellAnimation {
  enum Type { kNone = 0, kOnce = 1, kPingPong = 2, kLoop = 3 };

  int type = kNone;
  int frameDelay = 1;
  int frameCount = 1;
  std::vector<int> frameDelays;  // per frame; may be empty
  std::vector<int> frameMap;     // frame number to cell number; may be empty
  int total = 0;                 // sum of the delays of all frames

  // Completes the tables after type, frame delay, frame delays and frame map were filled
  // from the manifest: a ping-pong of n cells plays 0..n-1 and back without repeating the
  // ends, a begin or end delay overrides the first or last frame's delay.
  void BuildTables(int count, int beginDelay, int endDelay);
};

}  // namespace Lumo
