#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/app/AppStates.h"

namespace Lumo {

// The frame loop's timing: the milliseconds banked for logic updates, the pump's phase, the
// pacing on the display's vertical blank, the idle ticks and the run's counts.
class FrameTiming {
 public:
  // The time bank never holds more than this, so a stall is not paid back in a burst.
  static constexpr double kMaxTimeBank = 200.0;

  // Adds the time since the last call to the bank (nothing at the first call). A rest's sleep
  // is no stall: the bank may hold it on top of the cap (the rest's length, handed in as it
  // ends), until the steps it owes have run.
  void Bank(std::uint32_t now, double restLength = 0.0) {
    if (lastTimingTick != 0) {
      const double owed = updateMultiplier > 0 ? stepsOwed * StepLength() : 0.0;
      timeBank = std::min(timeBank + static_cast<double>(now - lastTimingTick), kMaxTimeBank + owed + restLength);
    }
    lastTimingTick = now;
  }
  // Updates per loop step: one, or as many as a refresh of the display holds when updates are
  // paced on it.
  double UpdatesPerStep() const { return vsyncPacedUpdates ? 1000.0 / (vsyncRefreshRate * frameTime) : 1.0; }
  // Milliseconds per loop step at the current multiplier, which must be above zero.
  double StepLength() const { return frameTime * UpdatesPerStep() / updateMultiplier; }
  // The fewest steps from now that run at least that many updates, the fraction of an update
  // the last steps left over counted in.
  int StepsForUpdates(int updates) const {
    const double extraPerStep = UpdatesPerStep() - 1.0;
    int steps = std::max(0, static_cast<int>(updates / UpdatesPerStep()) - 1);
    while (steps + static_cast<int>(fractionalAccumulator + steps * extraPerStep) < updates) ++steps;
    return steps;
  }
  // The updates of a second, as far as a rest goes.
  int UpdatesInASecond() const { return 1000 / std::max(frameTime, 1); }
  // Empties the bank and counts from now on.
  void Reset(std::uint32_t now) {
    timeBank = 0.0;
    lastTimingTick = now;
  }

  int frameTime = 10;  // milliseconds per logic update
  double updateMultiplier = 1.0;
  double timeBank = 0.0;  // milliseconds not yet spent on updates
  double fractionalAccumulator = 0.0;
  // A step's first update has run and its fraction is in the accumulator, but the step has not
  // ended: a played demo waits within it for its loading.
  bool stepUnderWay = false;
  std::uint32_t lastTimingTick = 0;  // 0: not yet set
  std::uint32_t lastPresentTick = 0;
  std::uint32_t nextDrawTick = 0;
  std::uint32_t lastDrawEndTick = 0;
  PumpState pumpState = PumpState::kPumpMessages;
  int pumpDepth = 0;
  StepMode stepMode = StepMode::kNormal;
  int consecutiveUpdates = 0;
  bool paused = false;
  bool drawPending = true;
  bool drewNothing = false;
  bool drawingInProgress = false;
  bool forceDraw = false;

  // Resting: once the screen has stood still for as many updates as one draw attempt may
  // follow, the loop sleeps through that many steps at a time instead of waking for each, and
  // runs them when it wakes, before the window is heard again; off, it wakes for every step.
  // A rest ends at the first update that does more than paint; where that comes too soon for
  // a rest, the loop wakes for every step, and only the draw attempts keep a rest's spacing.
  bool restWhenStill = true;
  // The update after which a paint last changed the screen.
  int lastChangedUpdate = 0;
  // The last update through which the widget tree, asked after its last paint, keeps its
  // picture as painted (WidgetContainer::QuietUpdates): until then a draw attempt paints
  // nothing and a rest lasts until the update that may change it. Any window message but
  // the timer's takes it back to the current update, since input may change anything; the
  // timer's, only where its handling changes something on the screen.
  int quietThrough = -1;
  void ForgetQuiet() {
    quietThrough = updateCount - 1;
    newsSinceDrawAttempt = true;
  }
  // A window message other than the frame timer's came since the last draw attempt: the next
  // one is not put off, since the message may have changed the screen.
  bool newsSinceDrawAttempt = false;
  // Draw attempts have been skipped since the last paint.
  bool quietSpell = false;
  int lastDrawAttemptUpdate = 0;
  // Steps slept through by the last rest that have not run yet, the draw attempt after their
  // updates included.
  int stepsOwed = 0;
  // The update after which the steps a rest slept through owe a draw attempt, as awake: the
  // first of the quiet spell's end, which may change the picture; -1 when none is owed. Steps
  // run late for another reason keep to the burst's draws, as awake.
  int drawOwedAtUpdate = -1;

  // Pacing on the vertical blank, and the check that the display really waits for it.
  bool vsyncPacedUpdates = false;
  int vsyncRefreshRate = 100;
  bool vsyncBroken = false;
  int vsyncCheckUpdates = 0;
  std::uint32_t vsyncLastCheckTick = 0;
  int vsyncStreak = 0;
  bool waitForVSync = false;
  bool softVSync = true;

  // Idle tracking.
  std::uint32_t lastInputTick = 0;
  std::uint32_t lastTimerTick = 0;
  std::uint32_t timerResumeTick = 0;
  std::uint32_t lastIdleCheckTick = 0;

  // Run statistics.
  int sleepCount = 0;
  int updateCount = 0;
  int drawCount = 0;
  int changedUpdateCount = 0;
  int drawTimeTotal = 0;
  int lastPresentDuration = 0;
  int presentCount = 0;
};

}  // namespace Lumo
