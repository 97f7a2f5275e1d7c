#include "engine/app/LumoAppBase.h"
#include "engine/app/WindowPlacement.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/Window.h"

namespace Lumo {

namespace {

constexpr std::uintptr_t kFrameTimerId = 100;
constexpr std::uint32_t kRecoveryRetryMs = 1000;

}  // namespace

std::unique_ptr<Platform::ScreenPresenter> LumoAppBase::MakeScreenPresenter() {
  return Platform::MakeSdlPresenter(&rendererAnswers_);
}

void LumoAppBase::CreateMainWindow() {
  // The new window is made before the old one goes, so the desktop connection (and the
  // pointers made on it) stays up across the switch.
  std::unique_ptr<Platform::Window> oldWindow = std::move(mainWindow_);
  const bool replacing = oldWindow != nullptr;
  if (display_) display_->ReleaseAll();
  widgetManager->screenImage = nullptr;

  // A played demo always runs in a window.
  if (screen_.windowed || demo_.playing) {
    const IntPoint position = PlaceMainWindow(Platform::Window::WorkArea(), screen_.width, screen_.height,
                                              screen_.preferredX, screen_.preferredY);
    mainWindow_ = Platform::Window::Create(EncodeUtf8(windowTitle),
                                           {position.x, position.y, screen_.width, screen_.height}, false);
    screen_.framedWindow = true;
  } else {
    mainWindow_ = Platform::Window::Create(EncodeUtf8(windowTitle), {0, 0, screen_.width, screen_.height}, true);
    screen_.framedWindow = false;
  }
  oldWindow.reset();
  desktopClock_.Watch(mainWindow_.get());
  if (!mainWindow_) {
    ShowFatalError(LookupTextOr("FAILED_CREATE_WINDOW", L"Failed to create the window: ") +
                   WidenString(Platform::Window::LastError()));
    TerminateNow(1);
  }
  if (!builtInCursors_[0]) MakeBuiltInCursors();
  int pointerX = 0;
  int pointerY = 0;
  Platform::Window::PointerPosition(pointerX, pointerY);
  screensaverFilter_.NoteWindowCreated(pointerX, pointerY);

  if (!display_) {
    EnsureDisplay();
    bool stored3D = false;
    if (ReadRegistryBoolean("Is3D", stored3D)) {
      if (screen_.askAboutHardware) {
        screen_.askAboutHardware = false;
        screen_.hardwareChoiceMade = true;
      }
      if (stored3D) screen_.hardwareChoiceMade = true;
      display_->Set3D(stored3D);
    }
  }

  const int result = ReinitialiseDisplay();
  ForgetChoiceAfterNewHardwareTest();
  if (screen_.windowed && result == DDInterface::kResultInvalidColourDepth) {
    if (screen_.fellBackToWindowed) {
      ShowFatalError(LookupTextOr("PLEASE_SET_COLOR_DEPTH", L"Please set your desktop color depth to 16 bit."));
      TerminateNow(1);
    }
    screen_.forcedFullScreen = true;
    ChangeScreenMode(false);
    return;
  }
  if (!screen_.windowed &&
      (result == DDInterface::kResultExclusiveFail || result == DDInterface::kResultDisplayChangeFail)) {
    // With full screen forced there is no windowed mode left to fall back to.
    if (screen_.forcedFullScreen) ShowInitFailure(result);
    screen_.fellBackToWindowed = true;
    ChangeScreenMode(true);
    return;
  }
  if (result != DDInterface::kResultOk) {
    if (result != DDInterface::kResult3DInitFail && !display_->Is3D()) ShowInitFailure(result);
    // 2-D takes over, and the window still gets its focus, frame and timer below.
    SwitchHardwareRendering(false, true);
  }

  const bool wasActive = active;
  // A window made for a change of mode is shown and raised at once, and takes the focus over
  // from the one it replaces; the desktop tells of that a moment later, and asked now, the
  // hidden window has none. Counted as the application losing its focus, that moment would
  // mute the sound and pause the game for as long as the change takes.
  active = replacing ? wasActive && !urlOpenInProgress : mainWindow_->HasFocus();
  minimisedSeen_ = false;
  if (minimised_) {
    if (volumes_.muteWhileInactive) UnmuteSound(true);
    minimised_ = false;
    ApplyFocusState();
  }
  if (active != wasActive) ApplyFocusState();

  RebuildImageData();
  GiveFrameToWidgets();
  mainWindow_->SetTimer(kFrameTimerId, static_cast<std::uint32_t>(timing_.frameTime));
}

void LumoAppBase::EnsureDisplay() {
  if (display_) return;
  display_ = std::make_unique<DDInterface>(displayHost_, MakeScreenPresenter());
  images_.UseDisplay(display_.get());
}

void LumoAppBase::ShowInitFailure(int result) {
  ShowFatalError(LookupTextOr("FAILED_INIT_DIRECTDRAW", L"Failed to initialize DirectDraw: ") +
                 WidenString(DDInterface::ResultCodeName(result)) + L" " + WidenString(display_->LastError()));
  TerminateNow(1);
}

void LumoAppBase::GiveFrameToWidgets() {
  widgetManager->screenImage = display_ ? display_->FrameImage() : nullptr;
  widgetManager->ForgetPaintedFrame();
  widgetManager->InvalidateTree();
  screen_.showWholeFrame = true;
}

int LumoAppBase::ReinitialiseDisplay() {
  FreeImageExtraData();
  const int result = display_->OpenDisplay(*mainWindow_, screen_.framedWindow);
  DemoSyncRefreshRate();
  if (result == DDInterface::kResultOk) {
    screen_.screenRect =
        IntRect((screen_.width - display_->DrawWidth()) / 2, (screen_.height - display_->DrawHeight()) / 2,
                display_->DrawWidth(), display_->DrawHeight());
    widgetManager->SetPointerMapping(screen_.screenRect, display_->Viewport());
  }
  return result;
}

void LumoAppBase::ChangeScreenMode(bool toWindowed, bool hardware, bool force) {
  // The window and the display are made anew, and every registered image rebuilt for them.
  WaitForPictureThreads();
  if (screen_.forcedFullScreen) toWindowed = false;
  if (toWindowed == screen_.windowed && !force) {
    SwitchHardwareRendering(hardware, true);
    return;
  }
  SwitchHardwareRendering(hardware, false);
  screen_.windowed = toWindowed;
  CreateMainWindow();
  // While a web page is being opened the browser keeps the front.
  mainWindow_->Show(!urlOpenInProgress);
}

void LumoAppBase::ChangeScreenMode(bool toWindowed) { ChangeScreenMode(toWindowed, HardwareRenderingActive(), false); }

void LumoAppBase::ReapplyScreenMode() { ChangeScreenMode(screen_.windowed, HardwareRenderingActive(), true); }

void LumoAppBase::SwitchHardwareRendering(bool on, bool reinitialise) {
  if (!display_ || display_->Is3D() == on) return;
  // Images made from here on are made for the other way of drawing.
  WaitForPictureThreads();
  screen_.hardwareSwitchedThisRun = true;
  display_->Set3D(on);
  if (!reinitialise) return;
  const int result = ReinitialiseDisplay();
  if (result != DDInterface::kResultOk) {
    if (on) {
      SwitchHardwareRendering(false, true);
      return;
    }
    ShowInitFailure(result);
  }
  RebuildImageData();
  GiveFrameToWidgets();
}

void LumoAppBase::SetVideoMemoryFrame(bool inVideoMemory) {
  if (inVideoMemory == screen_.videoMemoryFrame) return;
  WaitForPictureThreads();
  screen_.videoMemoryFrame = inVideoMemory;
  if (!display_) return;
  display_->RebuildFrameImage(inVideoMemory);
  GiveFrameToWidgets();
}

bool LumoAppBase::HardwareRenderingActive() const { return display_ && display_->Is3D(); }

void LumoAppBase::PresentFrame() {
  if (timing_.drawingInProgress || shuttingDown || IdlePaused() || !display_) return;
  const bool whole = screen_.showWholeFrame;
  screen_.showWholeFrame = false;
  const bool shown =
      whole ? display_->PresentFrame() : display_->PresentChanges(widgetManager->UnshownChanges().Rects());
  widgetManager->MarkChangesShown();
  if (shown) {
    if (screen_.displayLost) {
      screen_.displayLost = false;
      screen_.lastRecoveryTick = 0;
    }
  } else {
    // What a failed frame start showed is the lost display's, not the 3-D hardware's.
    display_->Renderer3D().ClearSceneFailed();
    screen_.displayLost = true;
    const bool mayRetry = active || (ClockNow() - screen_.lastRecoveryTick > kRecoveryRetryMs && screen_.framedWindow);
    if (mayRetry && !minimisedSeen_ && !minimised_) RecoverDisplay();
  }
  // The desktop may have resized the window since the display opened (a window manager that
  // grants full screen late): the pointer maps through where the frame shows now.
  if (display_) widgetManager->SetPointerMapping(screen_.screenRect, display_->Viewport());
  ++timing_.presentCount;
}

void LumoAppBase::RecoverDisplay() {
  // A lost display is opened anew, and every registered image rebuilt for it.
  WaitForPictureThreads();
  screen_.lastRecoveryTick = ClockNow();
  widgetManager->screenImage = nullptr;
  const Platform::WindowRect work = Platform::Window::WorkArea();
  if (screen_.windowed && (screen_.width >= work.width || screen_.height >= work.height)) {
    if (screen_.fellBackToWindowed) {
      ShowFatalError(LookupTextOr("PLEASE_SET_COLOR_DEPTH", L"Please set your desktop color depth to 16 bit."));
      ShutDownApp();
      return;
    }
    screen_.forcedFullScreen = true;
    ChangeScreenMode(false);
    return;
  }
  const int result = ReinitialiseDisplay();
  if (result == DDInterface::kResultOk) {
    RebuildImageData();
    GiveFrameToWidgets();
  } else if (screen_.windowed && result == DDInterface::kResultInvalidColourDepth) {
    if (active) {
      ChangeScreenMode(false);
      screen_.forcedFullScreen = true;
    }
  } else if (result == DDInterface::kResult3DInitFail) {
    SwitchHardwareRendering(false, true);
  }
}

}  // namespace Lumo
