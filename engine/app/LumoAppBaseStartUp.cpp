#include <cstdlib>
#include <filesystem>

#include "engine/audio/DSoundManager.h"
#include "engine/audio/MusicInterface.h"
#include "engine/audio/mixer/SoundMixer.h"
#include "engine/app/AppResourceHost.h"
#include "engine/app/DemoFileNumber.h"
#include "engine/app/LumoAppBase.h"
#include "engine/base/DataFolder.h"
#include "engine/base/MersenneTwister.h"
#include "engine/widgets/WidgetManager.h"
#include "lib/CRandom.h"
#include "platform/Folders.h"
#include "platform/SingleInstance.h"
#include "platform/SoundDevice.h"
#include "platform/StopSignals.h"
#include "platform/Window.h"

namespace Lumo {

namespace {

constexpr int kNoCursor = 11;

}  // namespace

void LumoAppBase::SetUpApplication() {
  mainThreadId = std::this_thread::get_id();
  if (shuttingDown) return;
  // From here on a signal that asks the program to end (TERM, HUP, INT) is heard by the frame
  // loop, which ends the run in order.
  stopSignals_ = Platform::StopSignals::Catch();

  LoadSettings();
  SetDataFolder(CommonDataFolder() + "/" + Platform::SafePathComponent(companyName) + "/" +
                Platform::SafePathComponent(productName));
  if (!IsAbsoluteDemoPath(demo_.fileName)) demo_.fileName = GetDataFolder() + demo_.fileName;

  if (!commandLineRead) ReadCommandLine();
  if (screensaverMode) singleInstance = false;
  if (!HandleStartDirectory(startFolder)) {
    std::error_code ignored;
    std::filesystem::current_path(startFolder, ignored);
  }
  MountMainArchive();

  instanceLock_ = Platform::SingleInstance::Acquire(productName);
  if (!instanceLock_) OnAlreadyRunning();

  randomSeed = ClockNow();
  ReseedGlobalRandom(randomSeed);
  if (demo_.playing) {
    std::string error;
    if (!LoadDemoFile(error)) {
      demo_.playing = false;
      ShowFatalError(error);
      TerminateNow(0);
    }
  }
  // The C library's generator starts from the run's seed too, so that a played demo draws
  // the same numbers as the run it recorded.
  crt::srand(randomSeed);

  // The desktop is reached before the application starts threads of its own: the first reach
  // may fork a helper of the desktop bus, and a copy forked while another thread holds an
  // allocator's lock waits on it for good.
  const Platform::WindowRect work = Platform::Window::WorkArea();
  OnBeforeWindowCreated();
  widgetManager->SetPointerMapping(IntRect(0, 0, screen_.width, screen_.height),
                                   IntRect(0, 0, screen_.width, screen_.height));
  if (screen_.windowed) {
    if (screen_.width >= work.width || screen_.height >= work.height) {
      screen_.windowed = false;
      screen_.forcedFullScreen = true;
    }
  }
  CreateMainWindow();
  // A later copy's knock, or a signal asking for the end, wakes the frame loop wherever it
  // waits, as input does, and its next look at the window takes it. The desktop has been
  // reached: the listeners' threads may start.
  if (instanceLock_) instanceLock_->HearKnocks([] { Platform::Window::WakeUp(); });
  if (stopSignals_) stopSignals_->HearStops([] { Platform::Window::WakeUp(); });
  if (demo_.playing) ReadDemoVideoRecord();

  // The sound manager never needs a device: without one it plays nothing and the run goes on.
  if (!soundManager) {
    if (!volumes_.noSound) {
      auto mixer = SoundMixer::Create();
      soundOutput_ = Platform::SoundDevice::Open(mixer);
      if (soundOutput_) soundOutputMixer_ = std::move(mixer);
    }
    soundManager = std::make_unique<DSoundManager>(soundOutputMixer_, volumes_.useFmod, clock_);
  }
  ChangeEffectsVolume(volumes_.effectsVolume);
  musicInterface = MakeMusicPlayer();
  ChangeMusicVolume(volumes_.musicVolume);

  if (screensaverMode) {
    cursorNumber_ = kNoCursor;
    ApplyCursor();
  }
  OnInitialised();
  setUpComplete = true;
}

bool LumoAppBase::OnAlreadyRunning() {
  if (!singleInstance) return false;
  Platform::SingleInstance::NotifyRunning(productName);
  TerminateNow(0);
}

void LumoAppBase::OnNotifyMessage(uintptr_t wParam, intptr_t) {
  if (wParam != 0 || !mainWindow_) return;
  mainWindow_->Raise();
}

void LumoAppBase::OnCrash() {
  ChangeMusicVolume(0);
  if (mainWindow_) mainWindow_->Hide();
  crashed = true;
  ApplyCursor();
}

void LumoAppBase::TerminateNow(int exitCode) {
  // Static destructors run next: no engine thread may still be using what they destroy.
  if (gAppInstance) {
    gAppInstance->cursorThread_.Stop();
    gAppInstance->instanceLock_.reset();
    gAppInstance->stopSignals_.reset();
    if (gAppInstance->loadingThread_.joinable() &&
        gAppInstance->loadingThread_.get_id() != std::this_thread::get_id()) {
      gAppInstance->loadingThread_.join();
    }
  }
  std::exit(exitCode);
}

void LumoAppBase::EndAskedFromOutside() {
  endAskedFromOutside_ = true;
  demo_.playbackClosed = true;
  ShutDownApp();
}

void LumoAppBase::ShutDownApp() {
  if (mainThreadId != std::thread::id() && std::this_thread::get_id() != mainThreadId) {
    shutDownRequested = true;
    return;
  }
  if (shuttingDown.exchange(true)) return;
  leaveLoopRequested_ = true;
  OnShuttingDown();
  if (demo_.playing) {
    // The volumes the playback key silenced are the viewer's again.
    if (volumes_.musicVolume == 0) volumes_.musicVolume = volumes_.parkedMusicVolume;
    if (volumes_.effectsVolume == 0) volumes_.effectsVolume = volumes_.parkedEffectsVolume;
  }
  cursorThread_.Stop();
  if (musicInterface) musicInterface->HaltAllSongs();
  if (mainWindow_) mainWindow_->Hide();
  if (settingsRead) SaveSettings();
}

}  // namespace Lumo
