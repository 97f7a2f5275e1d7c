// The game's play screen, measured in the frame benchmark's program: its cases register
// themselves; the program opens the screen before it runs them and closes it afterwards.
#pragma once

namespace LumoBench {

// The game started in this process and brought to a classic level in play; false, with the
// reason on the error stream, when it could not be (its cases then fail with that reason).
bool OpenPlayScreen();
// Ends the game's application; safe without an open one.
void ClosePlayScreen();

// The runs of the paced loop's share of a core, as the reporter names them: one timed
// iteration per repetition, the time given by hand.
inline constexpr const char* kPlayScreenIdleRuns[] = {"PlayScreenIdleCpu/iterations:1/repeats:3/manual_time",
                                                      "PlayScreenIdleCpu3D/iterations:1/repeats:3/manual_time"};

}  // namespace LumoBench
