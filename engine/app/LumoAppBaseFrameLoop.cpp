#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/LumoAppBase.h"
#include "engine/audio/MusicInterface.h"
#include "engine/audio/SoundManager.h"
#include "engine/base/BusyDepth.h"
#include "engine/base/DebugOutput.h"
#include "engine/base/FormatText.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/SingleInstance.h"
#include "platform/StopSignals.h"
#include "platform/Window.h"

namespace Lumo {

namespace {

// The paced step gives back a little more than its length so that it settles on the vsync.
constexpr double kPacedStepSlack = static_cast<double>(0.2f);
// A frame is shown at least this often even when nothing changed.
constexpr std::uint32_t kMaxPresentGap = 999;

// Enters the busy-depth counter for a scope.
class BusyScope {
 public:
  BusyScope() { AdjustBusyDepth(false); }
  ~BusyScope() { AdjustBusyDepth(true); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace

bool LumoAppBase::RunApplication() {
  if (shuttingDown) return false;
  if (!cursorThread_.Running() && display_) cursorThread_.Start(*display_);
  if (loadingAutoStart) BeginBackgroundLoading();
  if (mainWindow_) mainWindow_->Show(true);

  const std::uint32_t start = ClockNow();
  inMainLoop = true;
  timing_.lastInputTick = start;
  timing_.lastTimerTick = start;

  RunMessageLoop();

  ProcessSafeDeletes();
  inMainLoop = false;
  WaitForLoadingThread();

  SendToDebugger(FormatText("Seconds       = %g\r\n", (ClockNow() - start) * 0.001));
  SendToDebugger(FormatText("Sleep Count   = %d\r\n", timing_.sleepCount));
  SendToDebugger(FormatText("Update Count  = %d\r\n", timing_.updateCount));
  SendToDebugger(FormatText("Draw Count    = %d\r\n", timing_.drawCount));
  SendToDebugger(FormatText("Draw Time     = %d\r\n", timing_.drawTimeTotal));
  SendToDebugger(FormatText("Screen Blt    = %d\r\n", timing_.lastPresentDuration));
  if (timing_.drawTimeTotal + timing_.lastPresentDuration > 0) {
    SendToDebugger(FormatText("Avg FPS       = %d\r\n",
                              timing_.drawCount * 1000 / (timing_.drawTimeTotal + timing_.lastPresentDuration)));
  }
  return SaveSettings();
}

void LumoAppBase::RunMessageLoop() {
  while (!shuttingDown) {
    leaveLoopRequested_ = false;
    PumpUntilUpdate();
  }
}

bool LumoAppBase::PumpUntilUpdate() {
  bool updated = false;
  while (PumpStep(updated)) {
    if (updated) return true;
  }
  return false;
}

bool LumoAppBase::PumpStep(bool& updated) {
  updated = false;
  if (leaveLoopRequested_) return false;
  if (timing_.pumpState == PumpState::kStepDone) timing_.pumpState = PumpState::kPumpMessages;
  ++timing_.pumpDepth;
  if (timing_.pumpState == PumpState::kPumpMessages && timing_.stepsOwed > 0) {
    // A step slept through by a rest: whatever arrived since is heard after the steps due
    // before it and their draw attempt, as it would have been awake.
    --timing_.stepsOwed;
    timing_.pumpState = PumpState::kUpdatePhase;
  }
  if (timing_.pumpState == PumpState::kPumpMessages) {
    PumpWindowMessages();
    ReplayDemoRecords();
    DrainInputQueue(true);
    if (inputQueue_.Empty()) timing_.pumpState = PumpState::kUpdatePhase;
  } else if (timing_.stepMode == StepMode::kNormal) {
    const int before = timing_.updateCount;
    RunFrameTiming(true);
    updated = timing_.updateCount != before;
  } else if (timing_.stepMode == StepMode::kSteppingHalted) {
    clock_.Sleep(static_cast<std::uint32_t>(timing_.frameTime));
    timing_.pumpState = PumpState::kStepDone;
  } else {
    timing_.stepMode = StepMode::kSteppingHalted;
    TryAdvanceFrame();
    AdvanceFractional(1.0);
    DrawIfNeeded();
  }
  --timing_.pumpDepth;
  return true;
}

void LumoAppBase::PumpWindowMessages() {
  if (instanceLock_ && instanceLock_->TakeNotification()) OnNotifyMessage(0, 0);
  if (stopSignals_ && stopSignals_->Asked()) EndAskedFromOutside();
  FollowPointer();
  if (!mainWindow_) return;
  std::vector<Platform::WindowMessage> messages;
  mainWindow_->PumpMessages(messages);
  for (const Platform::WindowMessage& message : messages) {
    if (shuttingDown) break;
    MainWindowProc(message);
  }
}

bool LumoAppBase::RunFrameTiming(bool allowSleep) {
  if (shutDownRequested.exchange(false)) ShutDownApp();

  const double updatesPerStep = timing_.UpdatesPerStep();
  if (demo_.playing && !RunFastForward(updatesPerStep)) {
    if (PlayedLoadingBehind()) return WaitForPlayedLoading(allowSleep);
    // The next step pumps the window and replays the records the demo holds for this update.
    timing_.pumpState = PumpState::kStepDone;
    return true;
  }

  if (timing_.paused || timing_.updateMultiplier <= 0) {
    // Logic time stands still, but the window is still heard (the key that resumes must
    // get through) and the loop rests between looks.
    timing_.pumpState = PumpState::kStepDone;
    if (allowSleep) clock_.Wait(static_cast<std::uint32_t>(timing_.frameTime));
    ProcessSafeDeletes();
    return true;
  }

  const bool paced = !demo_.playing && timing_.vsyncPacedUpdates && !timing_.drewNothing && !timing_.vsyncBroken &&
                     !(screen_.framedWindow && (!timing_.waitForVSync || timing_.softVSync));
  const double stepLength = timing_.StepLength();

  const std::uint32_t now = ClockNow();
  std::uint32_t slept = 0;
  if (!paced) timing_.Bank(now);
  // The step that starts the loading has done the main thread's share of it, not drawing:
  // it owes the loading thread no rest, and resting would keep the first loading frame back.
  const bool loadingUnderWay = extraSleepWhileLoading;

  bool updatePhaseDone = false;
  if (timing_.pumpState == PumpState::kUpdatePhase) {
    ++timing_.consecutiveUpdates;
    // The update after a quiet spell may change the picture: where a rest's steps run into it,
    // its draw attempt comes before the next update, as it would awake.
    const bool spellEndUndrawn =
        timing_.updateCount == timing_.drawOwedAtUpdate && timing_.lastDrawAttemptUpdate < timing_.updateCount;
    const bool belowBurst = (timing_.consecutiveUpdates < BurstLimit() || !loadingEndNoticed_) && !spellEndUndrawn;
    const bool banked = paced ? (!timing_.drawPending || timing_.timeBank >= static_cast<int>(stepLength * 0.75))
                              : timing_.timeBank >= stepLength;
    if (belowBurst && banked) {
      if (!demo_.playing && timing_.updateMultiplier == 1.0) {
        // Updates that outrun the display three checks in a row mean the vsync does not wait.
        if (++timing_.vsyncCheckUpdates >= (timing_.frameTime + 999) / timing_.frameTime) {
          if (now - timing_.vsyncLastCheckTick > 800) {
            timing_.vsyncStreak = 0;
          } else if (++timing_.vsyncStreak >= 3) {
            timing_.vsyncBroken = true;
          }
          timing_.vsyncLastCheckTick = now;
          timing_.vsyncCheckUpdates = 0;
        }
      }
      // A step a fast-forward left waiting for the loading ends before another begins.
      if (timing_.stepUnderWay || TryAdvanceFrame()) {
        timing_.pumpState = PumpState::kCatchUpPhase;
      } else if (PlayedLoadingBehind()) {
        return WaitForPlayedLoading(allowSleep);
      }
      timing_.drawPending = true;
      updatePhaseDone = true;
    }
  } else if (timing_.pumpState == PumpState::kCatchUpPhase) {
    const int before = timing_.updateCount;
    const bool stepEnded = FinishStep(updatesPerStep);
    timing_.consecutiveUpdates += timing_.updateCount - before;
    // Held for the played demo's loading, the step is taken up again once it has ended.
    if (!stepEnded) return WaitForPlayedLoading(allowSleep);
    timing_.pumpState = PumpState::kStepDone;
    timing_.timeBank -= stepLength;
    if (paced) timing_.timeBank = std::max(timing_.timeBank - kPacedStepSlack, 0.0);
    updatePhaseDone = true;
  }

  if (!updatePhaseDone) {
    timing_.pumpState = PumpState::kStepDone;
    timing_.consecutiveUpdates = 0;
    if (timing_.drawPending && !DrawMayWait(paced)) {
      DrawIfNeeded();
    } else {
      timing_.drawPending = false;
      // A rest lasts as many updates as may run before the next draw attempt, and ends with the
      // first that does more than paint.
      const int restUpdates = MayRest(paced) ? RestUpdates() : 0;
      const bool rest = restUpdates > 1;
      const double due = (rest ? timing_.StepsForUpdates(restUpdates) : 1) * stepLength;
      // The clock counts whole milliseconds: a remainder of less than one is slept as one,
      // since looking again sooner finds the bank as it was and only spins.
      const int sleep = static_cast<int>(std::ceil(due - timing_.timeBank));
      if (sleep >= 1) {
        if (!allowSleep) return false;
        ++timing_.sleepCount;
        // The window's frame timer does not end the sleep: its message is made at the next
        // look at the window, which comes within a step; waking for it only to sleep again
        // cost two or three wakes a step.
        clock_.Rest(static_cast<std::uint32_t>(sleep));
        if (rest) {
          timing_.Bank(ClockNow(), sleep);
          const int owed = static_cast<int>(timing_.timeBank / stepLength);
          // A draw attempt follows every run of updates as long as a burst may be, the last
          // owed step's included.
          const int owedUpdates = static_cast<int>(std::ceil(owed * updatesPerStep));
          const int updatesPerDraw = BurstLimit() - 1;
          const int spellEnd = timing_.quietThrough + 1 - timing_.updateCount;
          timing_.drawOwedAtUpdate = spellEnd > 0 && spellEnd <= owedUpdates ? timing_.quietThrough + 1 : -1;
          // Within the steps, the spell's end adds a draw attempt to the bursts'.
          const int draws =
              (owedUpdates + updatesPerDraw - 1) / updatesPerDraw + (spellEnd > 0 && spellEnd < owedUpdates ? 1 : 0);
          timing_.stepsOwed = owed > 0 ? owed + draws : 0;
        }
        slept = static_cast<std::uint32_t>(sleep);
      }
    }
  }

  if (extraSleepWhileLoading && loadingUnderWay) {
    // The main thread leaves about two thirds of the processor to the loading thread.
    const int busy = static_cast<int>(ClockNow() - slept - now);
    const int extra = std::min(busy * 2 - static_cast<int>(slept), 250);
    if (extra > 0) {
      if (!allowSleep) return false;
      clock_.Sleep(static_cast<std::uint32_t>(extra));
    }
  }

  ProcessSafeDeletes();
  return true;
}

int LumoAppBase::BurstLimit() const { return static_cast<int>(std::ceil(timing_.updateMultiplier * 10)); }

bool LumoAppBase::MayRest(bool paced) const {
  // The screen stands still when no paint changed it for a rest's length of updates: an
  // animation that changes its picture at least that often never rests, so none of its frames
  // is missed. A tree that says how long its picture stays needs no such watch. A played demo
  // keeps to its records' pace, and the loading thread to its spacing of draws.
  const bool seenStill =
      widgetManager->FrameChanges().Empty() && timing_.updateCount - timing_.lastChangedUpdate >= BurstLimit() - 1;
  const bool saidQuiet = timing_.quietThrough - timing_.updateCount >= BurstLimit() - 1;
  return timing_.restWhenStill && !paced && !demo_.playing && loadingEndNoticed_ && !extraSleepWhileLoading &&
         timing_.stepMode == StepMode::kNormal && timing_.stepsOwed == 0 && inputQueue_.Empty() &&
         (seenStill || saidQuiet);
}

int LumoAppBase::RestUpdates() const {
  const int quiet = timing_.quietThrough - timing_.updateCount;
  // The quiet updates and the one after, whose draw attempt shows its change when it is due.
  const int picture = quiet < BurstLimit() - 1 ? BurstLimit() - 1 : std::min(quiet + 1, timing_.UpdatesInASecond());
  // The plain updates run late, when the rest ends; the one after them runs at its time.
  const int plain = PlainUpdatesAhead();
  return plain < picture ? plain + 1 : picture;
}

int LumoAppBase::PlainUpdatesAhead() const {
  int plain = widgetManager->PlainTreeUpdates();
  if (!musicInterface || plain == 0) return plain;
  plain = std::min(plain, musicInterface->UnheardFadeTicks());
  const int songMs = musicInterface->MillisecondsBeforeASongMayEnd();
  if (songMs != MusicInterface::kForever) {
    // The updates a rest sleeps through run when it wakes, and would hear of an end that came
    // meanwhile: it wakes before the song may end. A hundred updates a second at the
    // multiplier, a rest waking at the end of a step, which may be a step after its last update
    // was due.
    const double beforeEndMs = songMs - timing_.StepLength();
    const int beforeEnd = static_cast<int>(beforeEndMs * timing_.updateMultiplier / timing_.frameTime);
    plain = std::min(plain, std::max(beforeEnd - 1, 0));
  }
  return plain;
}

bool LumoAppBase::DrawMayWait(bool paced) const {
  const bool told = timing_.quietThrough - timing_.updateCount >= BurstLimit() - 1;
  // The end of a quiet spell is drawn when it comes: it may change the picture.
  return MayRest(paced) && !told && !timing_.quietSpell && !timing_.newsSinceDrawAttempt &&
         timing_.updateCount - timing_.lastDrawAttemptUpdate < BurstLimit() - 1;
}

bool LumoAppBase::PictureQuiet() const {
  // A demo plays back painting at every draw, so it is recorded painting at every draw too: a
  // widget that settles its looks while it paints then takes the same steps in both.
  return timing_.restWhenStill && !demo_.playing && !demo_.recording && !overlayShown && loadingEndNoticed_ &&
         timing_.updateCount <= timing_.quietThrough;
}

bool LumoAppBase::RunFastForward(double updatesPerStep) {
  bool firstPass = true;
  while (timing_.updateCount < demo_.fastForwardTarget || demo_.fastForwardToEnd) {
    if (firstPass) {
      firstPass = false;
      // Muted once for the whole run forward, however many steps it takes.
      if (!demo_.fastForwardDrawNext && !demo_.mutedForFastForward) {
        demo_.mutedForFastForward = true;
        MuteSound(true);
      }
      if (demo_.lastFastForwardDrawTick == 0) demo_.lastFastForwardDrawTick = ClockNow();
    }
    timing_.Reset(ClockNow());
    const int before = timing_.updateCount;
    if ((timing_.stepUnderWay || TryAdvanceFrame()) && !FinishStep(updatesPerStep)) return false;
    if (timing_.updateCount == before) return false;
    const std::uint32_t now = ClockNow();
    if (now - demo_.lastFastForwardDrawTick > kMaxPresentGap || demo_.fastForwardDrawNext) {
      demo_.fastForwardDrawNext = false;
      demo_.lastFastForwardDrawTick = now;
      DrawIfNeeded();
      return false;
    }
  }
  if (demo_.mutedForFastForward) {
    demo_.mutedForFastForward = false;
    if (soundManager) soundManager->HaltAllInstances();
    UnmuteSound(true);
  }
  return true;
}

bool LumoAppBase::FinishStep(double updatesPerStep) {
  if (!std::exchange(timing_.stepUnderWay, true)) timing_.fractionalAccumulator += updatesPerStep - 1;
  ProcessSafeDeletes();
  while (timing_.fractionalAccumulator >= 1) {
    ReplayDemoRecords();
    // A played demo that comes to the recording's end of loading before its own loading has
    // ended waits for it within the step, as it does at a step's first update: ending the step
    // here would tick its fraction an update early, and every later one out of step with the
    // recording, so that what the fractions move on (a dialog's flight, say) lands at other
    // updates than it did.
    if (PlayedLoadingBehind()) return false;
    if (!TryAdvanceFrame()) break;
    ProcessSafeDeletes();
    timing_.fractionalAccumulator -= 1;
  }
  timing_.stepUnderWay = false;
  AdvanceFractional(updatesPerStep);
  ProcessSafeDeletes();
  return true;
}

bool LumoAppBase::WaitForPlayedLoading(bool allowSleep) {
  // The next step hears the window, so that a close ends the run at once, and comes back to
  // the held step or its first update. The played demo's input is its records', which wait
  // with it: what the window brings meanwhile is the viewer's, and the step goes on as it was
  // recorded. Between looks the loop sleeps, leaving the processor to the loading.
  timing_.pumpState = PumpState::kStepDone;
  if (!allowSleep) return false;
  clock_.Wait(static_cast<std::uint32_t>(timing_.frameTime));
  return true;
}

bool LumoAppBase::PlayedLoadingBehind() const {
  return demo_.playing && demo_.stream.loadingFinishedMark && !loadingEndNoticed_ && !loadingFinished;
}

bool LumoAppBase::TryAdvanceFrame() {
  ShowPendingFontErrors();
  if (IdlePaused()) return false;
  if (demo_.playing) {
    // The end of loading is noticed at the update the recording noticed it.
    if (loadingFinished && !loadingEndNoticed_ && demo_.stream.loadingFinishedMark) NoticeLoadingEnd();
    if (loadingEndNoticed_ != demo_.stream.loadingFinishedMark || DemoHoldsUpdate()) return false;
  } else if (loadingFinished && !loadingEndNoticed_) {
    NoticeLoadingEnd();
    if (demo_.recording) WriteDemoRecordHeader(false, kDemoLoadingFinished);
  }
  AdvanceFrame();
  return true;
}

void LumoAppBase::NoticeLoadingEnd() {
  loadingEndNoticed_ = true;
  extraSleepWhileLoading = false;
  OnLoadingFinished();
}

void LumoAppBase::AdvanceFrame() {
  ++timing_.updateCount;
  if (!minimised_ && widgetManager->TickFrame()) ++timing_.changedUpdateCount;
  if (musicInterface) musicInterface->TickFades();
  ReleaseUnusedSharedImages();
  // Until loading has ended other threads make images; from then on only this one does.
  if (loadingEndNoticed_) images_.ReleaseIdleMemoryStep();
}

void LumoAppBase::AdvanceFractional(double fraction) {
  if (timing_.vsyncPacedUpdates && !minimised_) widgetManager->TickFrameFraction(static_cast<float>(fraction));
}

bool LumoAppBase::DrawIfNeeded() {
  const BusyScope busy;
  timing_.lastDrawAttemptUpdate = timing_.updateCount;
  timing_.newsSinceDrawAttempt = false;
  const std::uint32_t start = ClockNow();

  if (screen_.displayLost) {
    PresentFrame();
    timing_.drawPending = false;
    timing_.drewNothing = true;
    return false;
  }
  if (overlayShown) PrepareDeveloperOverlay();
  if (start - timing_.lastIdleCheckTick > 1000) {
    timing_.lastIdleCheckTick = start;
    CheckIdlePause(start);
  }
  if (IdlePaused()) {
    timing_.drewNothing = true;
    timing_.drawPending = false;
    return false;
  }

  timing_.drawingInProgress = true;
  if (PictureQuiet()) {
    widgetManager->NoteFrameUnchanged();
    timing_.quietSpell = true;
  } else {
    widgetManager->PaintScreen();
    // The end of a quiet spell may be the start of a change: it is watched as one.
    if (std::exchange(timing_.quietSpell, false)) timing_.lastChangedUpdate = timing_.updateCount;
    const int quiet = widgetManager->QuietTreeUpdates();
    // Counted from the current update without overflowing; a second ahead is as far as a
    // rest goes. Saying nothing leaves no spell whose end is to be drawn.
    timing_.quietThrough =
        quiet > 0 ? timing_.updateCount + std::min(quiet, timing_.UpdatesInASecond() + 1) : timing_.updateCount - 1;
  }
  timing_.drawingInProgress = false;
  if (!widgetManager->FrameChanges().Empty()) timing_.lastChangedUpdate = timing_.updateCount;

  // Painted is what changed on the frame: a frame painted as the screen shows it already is
  // not presented again before a second has passed.
  const std::uint32_t now = ClockNow();
  const bool painted = !widgetManager->UnshownChanges().Empty() || screen_.showWholeFrame;
  const bool wanted = painted || now - timing_.lastPresentTick > kMaxPresentGap || timing_.forceDraw;
  if (!wanted || static_cast<std::int32_t>(now - timing_.nextDrawTick) < 0) {
    timing_.drewNothing = true;
    timing_.drawPending = false;
    return false;
  }
  timing_.drewNothing = false;
  ++timing_.drawCount;
  timing_.drawTimeTotal += static_cast<int>(now - start);
  if (overlayShown) DrawDeveloperOverlay();

  if (timing_.waitForVSync && screen_.framedWindow && timing_.softVSync && display_) {
    const std::uint32_t sincePresent = ClockNow() - timing_.lastPresentTick;
    const auto frameMs = static_cast<std::uint32_t>(display_->MillisecondsPerFrame());
    if (sincePresent < frameMs) clock_.Sleep(frameMs - sincePresent);
  }

  timing_.lastPresentTick = ClockNow();
  PresentFrame();
  const std::uint32_t presented = ClockNow();
  timing_.Bank(presented);
  timing_.lastPresentDuration = static_cast<int>(presented - timing_.lastPresentTick);
  timing_.lastDrawEndTick = presented;

  if (loadingStarted_ && !loadingFinished) {
    // Draws during loading are spaced so the loading thread gets the processor.
    const auto drawTime = std::max<std::uint32_t>(presented - start, 15);
    timing_.nextDrawTick += drawTime + 35;
    if (static_cast<std::int32_t>(timing_.nextDrawTick - presented) < 0) timing_.nextDrawTick = presented;
  } else {
    timing_.nextDrawTick = presented;
  }

  timing_.drawPending = false;
  timing_.forceDraw = false;
  return true;
}

}  // namespace Lumo
