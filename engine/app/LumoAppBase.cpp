#include "engine/app/LumoAppBase.h"

#include <cstdlib>

#include "engine/audio/MusicInterface.h"
#include "engine/audio/SoundManager.h"
#include "engine/app/AppResourceHost.h"
#include "engine/app/CrashReporter.h"
#include "engine/app/DeveloperOverlay.h"
#include "engine/base/DebugOutput.h"
#include "engine/base/FormatText.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/DDInterface.h"
#include "engine/resources/ImageFontFactory.h"
#include "engine/resources/ResourceManager.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/Cursor.h"
#include "platform/Folders.h"
#include "platform/SingleInstance.h"
#include "platform/SoundDevice.h"
#include "platform/StopSignals.h"
#include "platform/Window.h"

namespace Lumo {

LumoAppBase* gAppInstance = nullptr;

namespace {

// The engine's own messages, each replaceable through a properties file.
const std::pair<const char*, const wchar_t*> kBuiltInTexts[] = {
    {"DIALOG_BUTTON_OK", L"OK"},
    {"DIALOG_BUTTON_CANCEL", L"CANCEL"},
    {"UPDATE_CHECK_TITLE", L"Update Check"},
    {"UPDATE_CHECK_BODY", L"Checking if there are any updates available for this product ..."},
    {"UP_TO_DATE_TITLE", L"Up to Date"},
    {"UP_TO_DATE_BODY", L"There are no updates available for this product at this time."},
    {"NEW_VERSION_TITLE", L"New Version"},
    {"NEW_VERSION_BODY",
     L"There is an update available for this product.  Would you like to visit the web site to download it?"},
};

}  // namespace

LumoAppBase::LumoAppBase() : LumoAppBase(nullptr) {}

LumoAppBase::LumoAppBase(Clock& clock) : LumoAppBase(&clock) {}

LumoAppBase::LumoAppBase(Clock* clock)
    : clock_(clock ? *clock : desktopClock_),
      images_([this](const std::string& path) { return LoadImageFile(path, false); }) {
  gAppInstance = this;

  const std::string executable = Platform::ExecutablePath();
  productVersion = ReadFileProductVersion(executable);
  startFolder = Platform::ExecutableFolder();

  constructionTick = ClockNow();
  timing_.lastPresentTick = constructionTick;
  timing_.nextDrawTick = constructionTick;

  for (std::size_t i = 0; i < additiveSaturation.size(); ++i) {
    additiveSaturation[i] = static_cast<std::uint8_t>(i < 256 ? i : 255);
  }
  for (const auto& [key, text] : kBuiltInTexts) properties.strings[key] = text;

  widgetManager = std::make_unique<WidgetManager>(this);
  resourceHost_ = std::make_unique<AppResourceHost>(*this);
  resourceManager = std::make_unique<ResourceManager>(resourceHost_.get());
  imageFontFactory_ = std::make_unique<ImageFontFactory>(this);
  resourceManager->SetImageFontMaker(imageFontFactory_.get());
  imageFileDecoder = DecodeImageFile;
  SetCrashReportSource(*this);
}

LumoAppBase::~LumoAppBase() {
  // Nothing may go while the loading thread could still be using it.
  WaitForLoadingThread();
  ShutDownApp();
  cursorThread_.Stop();
  // An end asked from outside while the game saved its files spares the questions too. From
  // the questions on, such a request ends the process at once: all but their answers is saved.
  if (stopSignals_ && stopSignals_->Asked()) endAskedFromOutside_ = true;
  stopSignals_.reset();
  // Before the demo is written: a recorded run keeps the registry records of the choice.
  KeepHardwareChoice();
  SaveDemoFile();

  for (Dialog* dialog : dialogs_.InAttachOrder()) widgetManager->DetachChild(dialog);
  dialogs_.Clear();
  safeDeletes_.clear();
  widgetManager.reset();
  developerOverlay_.reset();

  // Its handles go before the shared images they count.
  resourceManager.reset();
  images_.Clear();
  images_.UseDisplay(nullptr);
  display_.reset();
  musicInterface.reset();
  soundManager.reset();
  soundOutput_.reset();
  soundOutputMixer_.reset();
  // The pointers live on the window's desktop connection: they go first.
  overrideCursor_ = nullptr;
  for (auto& cursor : builtInCursors_) cursor.reset();
  // Its listener wakes the window's loop: it ends before the window does.
  instanceLock_.reset();
  desktopClock_.Watch(nullptr);
  mainWindow_.reset();

  WithdrawCrashReportSource(*this);
  if (gAppInstance == this) gAppInstance = nullptr;
}

void LumoAppBase::BeginBackgroundLoading() {
  if (loadingStarted_) return;
  extraSleepWhileLoading = true;
  loadingStarted_ = true;
  loadingThread_ = std::thread([this] {
    RunLoadingThread();
    SendToDebugger(FormatText("Resource Loading Time: %d\r\n", static_cast<int>(ClockNow() - constructionTick)));
    loadingFinished = true;
  });
}

void LumoAppBase::WaitForLoadingThread() {
  if (loadingThread_.joinable()) loadingThread_.join();
}

void LumoAppBase::WaitForPictureThreads() { WaitForLoadingThread(); }

double LumoAppBase::LoadingProgress() const {
  if (loadingEndNoticed_) return 1.0;
  if (!loadingStarted_) return 0.0;
  const int total = progressTotal;
  if (total == 0) return 0.0;
  const double progress = static_cast<double>(progressDone) / total;
  return progress > 1.0 ? 1.0 : progress;
}

}  // namespace Lumo
