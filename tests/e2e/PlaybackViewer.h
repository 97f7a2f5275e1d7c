// The viewer of a demo that the shipped program plays on the test's virtual X server: the
// demo's viewer keys reach the program's window through XTest, as a person's keyboard would.
// What the viewer presses only sets the pace of the playback: a played demo brings its own
// input, and the program's world moves by its updates, not by the clock.
#pragma once

#include <sys/types.h>

#include <string>

struct _XDisplay;

// Made before the program starts, so that it sees the program's window shown.
class PlaybackViewer {
 public:
  // On that display; by default the test's own (DISPLAY).
  explicit PlaybackViewer(const std::string& display = "");
  ~PlaybackViewer();
  PlaybackViewer(const PlaybackViewer&) = delete;
  PlaybackViewer& operator=(const PlaybackViewer&) = delete;

  // Waits for the window of the program (that started process) to be shown and to take the
  // keyboard while the program works, then presses the demo's "+" (the keypad's, which needs
  // no Shift) that many times: each press plays 1.5 times faster. False when no window took
  // the keyboard before the program stalled or ended, or the key is missing; the playback then
  // keeps its pace.
  bool SpeedUp(int presses, pid_t program);
  // As SpeedUp, with the demo's "0": the playback runs on without pause to the recording's
  // end, muted, showing a frame a second.
  bool FastForwardToTheEnd(pid_t program);

 private:
  bool Press(unsigned long keysym, int presses, pid_t program);
  bool AwaitFocusedWindow(pid_t program);

  _XDisplay* display_;
};
