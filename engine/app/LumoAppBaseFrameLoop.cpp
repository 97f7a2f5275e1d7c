#include <algorithm>
#include <cmath>

#include "audio/MusicInterface.h"
#include "audio/SoundManager.h"
#include "engine/app/LumoAppBase.h"
#include "engine/base/BusyDepth.h"
#include "engine/base/DebugOutput.h"
#include "engine/base/FormatText.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"

namespace Lumo {

namespace {

// The time bank never holds more than this, so a stall is not paid back in a burst.
constexpr double kMaxTimeBank = 200.0;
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

void LumoAppBase::BankElapsedTime(std::uint32_t now) {
  if (lastTimingTick != 0) timeBank = std::min(timeBank + static_cast<double>(now - lastTimingTick), kMaxTimeBank);
  lastTimingTick = now;
}

void LumoAppBase::ResetFrameTiming() {
  timeBank = 0.0;
  lastTimingTick = ClockNow();
}

bool LumoAppBase::RunApplication() {
  if (shuttingDown) return false;
  if (!cursorThread_.Running() && display_) cursorThread_.Start(*display_);
  if (loadingAutoStart) BeginBackgroundLoading();
  if (mainWindow_) mainWindow_->Show(true);

  const std::uint32_t start = ClockNow();
  inMainLoop = true;
  lastInputTick = start;
  lastTimerTick = start;

  RunMessageLoop();

  ProcessSafeDeletes();
  inMainLoop = false;
  WaitForLoadingThread();

  SendToDebugger(FormatText("Seconds       = %g\r\n", (ClockNow() - start) * 0.001));
  SendToDebugger(FormatText("Sleep Count   = %d\r\n", sleepCount));
  SendToDebugger(FormatText("Update Count  = %d\r\n", updateCount));
  SendToDebugger(FormatText("Draw Count    = %d\r\n", drawCount));
  SendToDebugger(FormatText("Draw Time     = %d\r\n", drawTimeTotal));
  SendToDebugger(FormatText("Screen Blt    = %d\r\n", lastPresentDuration));
  if (drawTimeTotal + lastPresentDuration > 0) {
    SendToDebugger(FormatText("Avg FPS       = %d\r\n", drawCount * 1000 / (drawTimeTotal + lastPresentDuration)));
  }
  OnMainLoopEnded();
  return SaveSettings();
}

void LumoAppBase::RunMessageLoop() {
  while (!shuttingDown) {
    leaveLoopRequested = false;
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
  if (leaveLoopRequested) return false;
  if (pumpState == PumpState::kStepDone) pumpState = PumpState::kPumpMessages;
  ++pumpDepth;
  if (pumpState == PumpState::kPumpMessages) {
    PumpWindowMessages();
    ReplayDemoRecords();
    DrainInputQueue(true);
    if (inputQueue_.Empty()) pumpState = PumpState::kUpdatePhase;
  } else if (stepMode == StepMode::kNormal) {
    const int before = updateCount;
    RunFrameTiming(true);
    updated = updateCount != before;
  } else if (stepMode == StepMode::kSteppingHalted) {
    clock_.Sleep(static_cast<std::uint32_t>(frameTime));
    pumpState = PumpState::kStepDone;
  } else {
    stepMode = StepMode::kSteppingHalted;
    TryAdvanceFrame();
    AdvanceFractional(1.0);
    DrawIfNeeded();
  }
  --pumpDepth;
  return true;
}

void LumoAppBase::PumpWindowMessages() {
  if (instanceLock_ && instanceLock_->TakeNotification()) OnNotifyMessage(0, 0);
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

  const double updatesPerStep = vsyncPacedUpdates ? 1000.0 / (vsyncRefreshRate * frameTime) : 1.0;
  if (demo_.playing && !RunFastForward(updatesPerStep)) {
    // The next step pumps the window and replays the records the demo holds for this update.
    pumpState = PumpState::kStepDone;
    return true;
  }

  if (paused || updateMultiplier <= 0) {
    // Logic time stands still, but the window is still heard (the key that resumes must
    // get through) and the loop rests between looks.
    pumpState = PumpState::kStepDone;
    if (allowSleep) clock_.Wait(static_cast<std::uint32_t>(frameTime));
    ProcessSafeDeletes();
    return true;
  }

  const bool paced = !demo_.playing && vsyncPacedUpdates && !drewNothing && !vsyncBroken &&
                     !(framedWindow && (!waitForVSync || softVSync));
  const double stepLength =
      vsyncPacedUpdates ? 1000.0 / vsyncRefreshRate / updateMultiplier : frameTime / updateMultiplier;

  const std::uint32_t now = ClockNow();
  std::uint32_t slept = 0;
  if (!paced) BankElapsedTime(now);
  // The step that starts the loading has done the main thread's share of it, not drawing:
  // it owes the loading thread no rest, and resting would keep the first loading frame back.
  const bool loadingUnderWay = extraSleepWhileLoading;

  bool updatePhaseDone = false;
  if (pumpState == PumpState::kUpdatePhase) {
    ++consecutiveUpdates;
    const int burstLimit = static_cast<int>(std::ceil(updateMultiplier * 10));
    const bool belowBurst = consecutiveUpdates < burstLimit || !loadingEndNoticed;
    const bool banked =
        paced ? (!drawPending || timeBank >= static_cast<int>(stepLength * 0.75)) : timeBank >= stepLength;
    if (belowBurst && banked) {
      if (!demo_.playing && updateMultiplier == 1.0) {
        // Updates that outrun the display three checks in a row mean the vsync does not wait.
        if (++vsyncCheckUpdates >= (frameTime + 999) / frameTime) {
          if (now - vsyncLastCheckTick > 800) {
            vsyncStreak = 0;
          } else if (++vsyncStreak >= 3) {
            vsyncBroken = true;
          }
          vsyncLastCheckTick = now;
          vsyncCheckUpdates = 0;
        }
      }
      if (TryAdvanceFrame()) pumpState = PumpState::kCatchUpPhase;
      drawPending = true;
      updatePhaseDone = true;
    }
  } else if (pumpState == PumpState::kCatchUpPhase) {
    pumpState = PumpState::kStepDone;
    fractionalAccumulator += updatesPerStep - 1;
    ProcessSafeDeletes();
    while (fractionalAccumulator >= 1) {
      ReplayDemoRecords();
      ++consecutiveUpdates;
      if (!TryAdvanceFrame()) break;
      ProcessSafeDeletes();
      fractionalAccumulator -= 1;
    }
    AdvanceFractional(updatesPerStep);
    ProcessSafeDeletes();
    timeBank -= stepLength;
    if (paced) timeBank = std::max(timeBank - kPacedStepSlack, 0.0);
    updatePhaseDone = true;
  }

  if (!updatePhaseDone) {
    pumpState = PumpState::kStepDone;
    consecutiveUpdates = 0;
    if (drawPending) {
      DrawIfNeeded();
    } else {
      const int sleep = static_cast<int>(stepLength - timeBank);
      if (sleep >= 1) {
        if (!allowSleep) return false;
        ++sleepCount;
        clock_.Wait(static_cast<std::uint32_t>(sleep));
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

bool LumoAppBase::RunFastForward(double updatesPerStep) {
  bool firstPass = true;
  while (updateCount < demo_.fastForwardTarget || demo_.fastForwardToEnd) {
    if (firstPass) {
      firstPass = false;
      // Muted once for the whole run forward, however many steps it takes.
      if (!demo_.fastForwardDrawNext && !demo_.mutedForFastForward) {
        demo_.mutedForFastForward = true;
        MuteSound(true);
      }
      if (demo_.lastFastForwardDrawTick == 0) demo_.lastFastForwardDrawTick = ClockNow();
    }
    ResetFrameTiming();
    const int before = updateCount;
    if (TryAdvanceFrame()) {
      fractionalAccumulator += updatesPerStep - 1;
      ProcessSafeDeletes();
      while (fractionalAccumulator >= 1) {
        ReplayDemoRecords();
        if (!TryAdvanceFrame()) break;
        ProcessSafeDeletes();
        fractionalAccumulator -= 1;
      }
      AdvanceFractional(updatesPerStep);
      ProcessSafeDeletes();
    }
    if (updateCount == before) return false;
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

bool LumoAppBase::TryAdvanceFrame() {
  ShowPendingFontErrors();
  if (IdlePaused()) return false;
  if (demo_.playing) {
    // The end of loading is noticed at the update the recording noticed it.
    if (loadingFinished && !loadingEndNoticed && demo_.stream.loadingFinishedMark) NoticeLoadingEnd();
    if (loadingEndNoticed != demo_.stream.loadingFinishedMark || DemoHoldsUpdate()) return false;
  } else if (loadingFinished && !loadingEndNoticed) {
    NoticeLoadingEnd();
    if (demo_.recording) WriteDemoRecordHeader(false, kDemoLoadingFinished);
  }
  AdvanceFrame();
  return true;
}

void LumoAppBase::NoticeLoadingEnd() {
  loadingEndNoticed = true;
  extraSleepWhileLoading = false;
  OnLoadingFinished();
}

void LumoAppBase::AdvanceFrame() {
  ++updateCount;
  if (!minimised && widgetManager->TickFrame()) ++changedUpdateCount;
  if (musicInterface) musicInterface->TickFades();
  ReleaseUnusedSharedImages();
}

void LumoAppBase::AdvanceFractional(double fraction) {
  if (vsyncPacedUpdates && !minimised) widgetManager->TickFrameFraction(static_cast<float>(fraction));
}

bool LumoAppBase::DrawIfNeeded() {
  const BusyScope busy;
  const std::uint32_t start = ClockNow();

  if (displayLost) {
    PresentFrame();
    drawPending = false;
    drewNothing = true;
    return false;
  }
  if (overlayShown) PrepareDeveloperOverlay();
  if (start - lastIdleCheckTick > 1000) {
    lastIdleCheckTick = start;
    CheckIdlePause(start);
  }
  if (IdlePaused()) {
    drewNothing = true;
    drawPending = false;
    return false;
  }

  drawingInProgress = true;
  const bool painted = widgetManager->PaintScreen();
  drawingInProgress = false;

  const std::uint32_t now = ClockNow();
  const bool wanted = painted || now - lastPresentTick > kMaxPresentGap || forceDraw;
  if (!wanted || static_cast<std::int32_t>(now - nextDrawTick) < 0) {
    drewNothing = true;
    drawPending = false;
    return false;
  }
  drewNothing = false;
  ++drawCount;
  drawTimeTotal += static_cast<int>(now - start);
  if (overlayShown) DrawDeveloperOverlay();

  if (waitForVSync && framedWindow && softVSync && display_) {
    const std::uint32_t sincePresent = ClockNow() - lastPresentTick;
    const auto frameMs = static_cast<std::uint32_t>(display_->MillisecondsPerFrame());
    if (sincePresent < frameMs) clock_.Sleep(frameMs - sincePresent);
  }

  lastPresentTick = ClockNow();
  PresentFrame();
  const std::uint32_t presented = ClockNow();
  BankElapsedTime(presented);
  lastPresentDuration = static_cast<int>(presented - lastPresentTick);
  lastDrawEndTick_ = presented;

  if (loadingStarted && !loadingFinished) {
    // Draws during loading are spaced so the loading thread gets the processor.
    const auto drawTime = std::max<std::uint32_t>(presented - start, 15);
    nextDrawTick += drawTime + 35;
    if (static_cast<std::int32_t>(nextDrawTick - presented) < 0) nextDrawTick = presented;
  } else {
    nextDrawTick = presented;
  }

  drawPending = false;
  forceDraw = false;
  return true;
}

}  // namespace Lumo
