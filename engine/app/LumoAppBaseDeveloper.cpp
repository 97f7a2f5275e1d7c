// The developer's keys and overlays, screenshots, the image dump and the video statistics.
#include <ctime>

#include "engine/audio/SoundManager.h"
#include "engine/app/DeveloperOverlay.h"
#include "engine/app/LumoAppBase.h"
#include "engine/app/ProgramDump.h"
#include "engine/app/ScreenshotFileName.h"
#include "engine/app/VideoStats.h"
#include "engine/base/DataFolder.h"
#include "engine/base/FormatText.h"
#include "engine/base/Profiler.h"
#include "engine/base/TweakableReparser.h"
#include "engine/graphics/DDInterface.h"
#include "engine/resources/ImageLib.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/FileSystem.h"
#include "platform/KeyCodes.h"

namespace Lumo {

using namespace Platform;

namespace {

constexpr int kVkF2 = kVkF1 + 1;
constexpr int kVkF3 = kVkF1 + 2;
constexpr int kVkF8 = kVkF1 + 7;
constexpr int kVkF11 = kVkF1 + 10;
constexpr double kSlowMotion = 0.25;

}  // namespace

// The result does not say whether the key did something: R, F2 and F3 act and still return false,
// as an unknown key does, while F8, F10 and F11 return true.
bool LumoAppBase::HandleDebugKey(int key) {
  // While a demo plays, the widgets' key table holds the recorded keys: the viewer's own
  // modifiers are the ones the window procedure saw.
  const auto& keys = widgetManager->keyTable;
  const bool shift = demo_.playing ? shiftHeld_ : keys[kVkShift];
  const bool ctrl = demo_.playing ? ctrlHeld : keys[kVkControl];
  const bool alt = demo_.playing ? altHeld_ : keys[kVkMenu];
  switch (key) {
    case 'R':
      // A reparse that returns false leaves each key marked as up, so neither Alt nor R stays held
      // in the table.
      if (alt && !ReparseTweakables()) widgetManager->keyTable.fill(false);
      return false;
    case kVkF2:
      if (IsProfilerOn()) {
        ComputeProfilerResults();
        ShowMessageBox(ProfilerReportText(), std::string("Perf Results"), 0);
      } else {
        ResetProfiler(false);
      }
      // Time spent on the results and their box is not made up in updates.
      timing_.Reset(ClockNow());
      return false;
    case kVkF3:
      if (shift) {
        overlayShown = true;
        // Shift shows the overlay whatever its state and switches its kind, even when it was
        // hidden.
        overlayKind = overlayKind == OverlayKind::kFrameRate ? OverlayKind::kPointerPosition : OverlayKind::kFrameRate;
      } else {
        overlayShown = !overlayShown;
      }
      // The overlay is drawn onto the widgets' own screen image, so the whole tree is painted
      // again to replace what it left there.
      widgetManager->InvalidateTree();
      if (overlayShown) {
        if (!developerOverlay_) developerOverlay_ = std::make_unique<DeveloperOverlay>(clock_, images_);
        developerOverlay_->RestartFrameRate();
      }
      return false;
    case kVkF8:
      if (shift) {
        SwitchHardwareRendering(!HardwareRenderingActive(), true);
        // The mode is asked for again, so the box tells what the switch achieved, not what was
        // wanted.
        ShowMessageBox(FormatText("3D-Mode: %s", HardwareRenderingActive() ? "ON" : "OFF"), std::string("Mode Switch"),
                       0);
      } else {
        ShowMemoryUsage();
      }
      return true;
    case kVkF10:
      if (ctrl) {
        // Any other multiplier goes to 0.25 first and then to 1.0: 2.0 becomes 0.25, then 1.0, so
        // the earlier speed is not brought back.
        timing_.updateMultiplier = timing_.updateMultiplier == kSlowMotion ? 1.0 : kSlowMotion;
      } else if (shift) {
        timing_.stepMode = StepMode::kNormal;
        timing_.Reset(ClockNow());
      } else {
        // PumpStep turns the request into kSteppingHalted before it runs the update, so each press
        // gives one step and then stands still.
        timing_.stepMode = StepMode::kOneStepRequested;
      }
      return true;
    case kVkF11:
      if (shift) {
        DumpProgramInfo();
      } else {
        TakeScreenshot();
      }
      return true;
    default:
      return false;
  }
}

void LumoAppBase::PrepareDeveloperOverlay() {
  if (!display_) return;
  if (!developerOverlay_) developerOverlay_ = std::make_unique<DeveloperOverlay>(clock_, images_);
  if (overlayKind == OverlayKind::kFrameRate) {
    developerOverlay_->PrepareFrameRate(*display_);
  } else {
    developerOverlay_->PreparePointer(*display_, widgetManager->lastPointerX, widgetManager->lastPointerY);
  }
  if (demo_.playing) {
    // Milliseconds left in the demo: 6000 recorded updates, 4500 done and a frameTime of 10 give
    // 15000. Widened first, the difference goes below zero past the recorded end instead of
    // wrapping.
    const std::int64_t left =
        (static_cast<std::int64_t>(demo_.stream.recordedLength) - timing_.updateCount) * timing_.frameTime;
    developerOverlay_->PrepareDemoTime(*display_, ClockNow(), timing_.updateMultiplier, left);
  }
}

// DrawIfNeeded calls this after painting and before presenting, so the overlay lies over the
// finished widgets.
void LumoAppBase::DrawDeveloperOverlay() {
  if (developerOverlay_ && widgetManager->screenImage) {
    widgetManager->DrawnOver(
        developerOverlay_->DrawOnto(*widgetManager->screenImage, screen_.width, screen_.height, demo_.playing));
  }
}

void LumoAppBase::TakeScreenshot() {
  std::vector<std::uint32_t> pixels;
  if (!display_ || !display_->ReadFrame(pixels)) return;
  const std::string folder = GetDataFolder() + "_screenshots";
  MakeDirectories(folder);
  ImageLib::Image picture;
  picture.width = display_->DrawWidth();
  picture.height = display_->DrawHeight();
  picture.pixels = std::move(pixels);
  // Alpha is set to full so the picture is opaque: 0x00336699 becomes 0xFF336699.
  for (std::uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;
  ImageLib::SaveAsPng(NextScreenshotFileName(folder + "/"), picture);
  // The time spent writing is not owed to the updates.
  timing_.Reset(ClockNow());
}

void LumoAppBase::DumpProgramInfo() {
  // The dump reads every registered image.
  WaitForPictureThreads();
  const std::time_t now = std::time(nullptr);
  // asctime ends its text with a newline, which goes into the dump's time text too.
  const std::string timeText = std::asctime(std::localtime(&now));
  images_.VisitImages([&](const std::vector<MemoryImage*>& images) {
    ProgramDump dump;
    for (MemoryImage* image : images) dump.AddImage(*image);
    dump.Write(GetDataFolder() + "_dump", timeText);
  });
}

void LumoAppBase::ShowMemoryUsage() {
  // The statistics read every registered image.
  WaitForPictureThreads();
  VideoStats stats;
  stats.threeDOn = HardwareRenderingActive();
  // Recommended is asked first so that it wins over supported; when neither holds, the verdict
  // keeps its initial value.
  if (HardwareRenderingRecommended()) {
    stats.verdict = VideoStats::Verdict::kRecommended;
  } else if (HardwareRenderingSupported()) {
    stats.verdict = VideoStats::Verdict::kSupported;
  }
  stats.soundCount = soundManager ? soundManager->LoadedSoundCount() : 0;
  images_.VisitImages([&](const std::vector<MemoryImage*>& images) {
    stats.imageCount = static_cast<int>(images.size());
    for (const MemoryImage* image : images) stats.AddImage(*image);
  });
  ShowMessageBox(stats.Text(), std::string("Video Stats"), 0);
}

}  // namespace Lumo
