#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/PropertyTables.h"
#include "engine/app/RegistryAccess.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/DialogListener.h"
#include "engine/widgets/WidgetHost.h"
#include "platform/SettingsStore.h"

namespace Lumo {

class Buffer;
class Dialog;
class MusicInterface;
class SoundManager;
class Widget;
class WidgetManager;

// The engine's one application object. It owns the widget manager, the sound manager and
// the music interface, keeps the registry settings, reads the command line, keeps the open
// dialogs and serves message boxes, web pages, the clipboard and the text tables to the
// rest of the program. The game derives its application from it and overrides the hooks.
// The frame loop, the main window's caret and the display's answer to HardwareRenderingActive
// are what the window and display add to it.
//
// A derived class whose loading thread runs its own code must wait for that thread
// (WaitForLoadingThread) in its own destructor: by the time this destructor runs, the
// derived part is gone.
class LumoAppBase : public ButtonListener, public DialogListener, public WidgetHost {
 public:
  // The standard dialog's buttons report to the button side as dialog id + these.
  static constexpr int kFirstButtonIdOffset = 2000;
  static constexpr int kSecondButtonIdOffset = 3000;

  LumoAppBase();
  ~LumoAppBase() override;
  LumoAppBase(const LumoAppBase&) = delete;
  LumoAppBase& operator=(const LumoAppBase&) = delete;

  // Ends the process at once with that exit code (static destructors run).
  [[noreturn]] static void TerminateNow(int exitCode);

  // Orderly end of a run; safe to call more than once. From another thread than the main
  // one it only raises the request that the main thread acts on.
  virtual void ShutDownApp();
  virtual void OnShuttingDown() {}

  // Loading thread: runs RunLoadingThread once, beside the main thread.
  void BeginBackgroundLoading();
  virtual void RunLoadingThread() {}
  void WaitForLoadingThread();
  // 0 before loading started, done / total (at most 1) while it runs, 1 once its end was
  // noticed.
  double LoadingProgress() const;

  // Registry layer (values under "SOFTWARE\" + registry key; a "\" in a value name leads
  // to a subkey).
  bool WriteRegistryValue(const std::string& name, Platform::SettingType type, const void* data,
                          std::uint32_t byteCount);
  bool StoreRegistryText(const std::string& name, const std::string& text);
  // Copies the value into the buffer; false when it is missing or does not fit. The count
  // comes back as the value's size.
  bool ReadRegistryValue(const std::string& name, Platform::SettingType& type, void* buffer,
                         std::uint32_t& byteCount);
  // True only when the value exists with the asked type.
  bool ReadRegistryInteger(const std::string& name, std::int32_t& value);
  bool ReadRegistryBoolean(const std::string& name, bool& flag);
  bool ReadRegistryBinary(const std::string& name, void* buffer, std::uint32_t& byteCount);
  bool DeleteRegistryKey(const std::wstring& name);
  void DeleteRegistryValue(const std::wstring& name);
  virtual void LoadSettings();
  // True when every value was written.
  virtual bool SaveSettings();

  // Command line: the program's arguments after its name, as the entry received them.
  void SetCommandLine(int argc, const char* const argv[]);
  virtual void ReadCommandLine();
  virtual void SplitCommandLine(const std::string& text);
  virtual void ApplyCommandLineOption(const std::string& name, const std::string& value);

  // Dialogs, kept by id; the application owns every attached dialog.
  virtual std::unique_ptr<Dialog> MakeDialog(int id, bool modal, const std::wstring& header,
                                             const std::wstring& lines, const std::wstring& footer, int buttonMode);
  virtual Dialog* ShowDialog(int id, bool modal, const std::wstring& header, const std::wstring& lines,
                             const std::wstring& footer, int buttonMode);
  virtual Dialog* FindDialog(int id);
  // Takes the dialog over; an older dialog of the same id is closed and deleted.
  virtual void AttachDialog(Dialog* dialog);
  virtual void AttachDialog(int id, Dialog* dialog);
  virtual bool CloseDialog(Dialog* dialog);
  void CloseDialog(int id) override;
  // Without removal and deletion the caller takes the dialog back.
  virtual bool CloseDialog(int id, bool removeWidget, bool deleteWidget);
  virtual int OpenDialogCount();
  virtual void OnModalDialogOpened() {}
  virtual void OnModalDialogClosed() {}
  void OnDialogButtonPressed(int dialogId, int buttonId) override;
  void OnDialogButtonClicked(int dialogId, int buttonId) override;
  DialogListener* DefaultDialogListener() override { return this; }

  // Widgets removed while an event is handled are deleted once the loop has unwound to the
  // depth at which they were queued.
  virtual void DeferWidgetDeletion(Widget* widget);
  void ProcessSafeDeletes();

  // Message boxes (Win32 flags and answers, Platform::MessageBoxFlags). In screensaver
  // mode they become lines of "ScrError.txt" and answer OK.
  virtual int ShowMessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags);
  virtual int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);
  virtual void ShowFatalError(const std::wstring& text);
  virtual void ShowFatalError(const std::string& text);
  virtual void LogScreensaverMessage(const std::string& text);
  // Make room for a system box over a full-screen display and put things right after it.
  virtual void PrepareNativePopup() {}
  virtual void ResetAfterNativePopup();

  // Web pages: http and https only, through the desktop's opener.
  virtual bool OpenWebPage(const std::string& url, bool shutDownAfter);
  virtual void OnUrlOpenFailed(const std::string& url);
  virtual void OnUrlOpened(const std::string& url);

  // A file's product version; empty when it has none, which is every file here.
  virtual std::string ReadFileProductVersion(const std::string& file);

  void PutTextOnClipboard(const std::string& text) override;
  std::string TakeTextFromClipboard() override;

  // Text and property tables, filled by the constructor and by properties files.
  std::wstring LookupText(const std::string& key) const;
  std::wstring LookupTextOr(const std::string& key, const std::wstring& fallback) const;
  void SetStringProperty(const std::string& key, const std::wstring& text);
  void SetBooleanProperty(const std::string& key, bool value);
  void SetIntegerProperty(const std::string& key, int value);
  void SetDoubleProperty(const std::string& key, double value);
  bool LoadPropertiesFile(const std::string& path, bool required, bool checkSignature);
  virtual bool VerifyBufferSignature(const Buffer& /*buffer*/, const std::string& /*fileName*/) { return false; }

  // Whole files: read through the archive layer; written atomically, folders made first.
  bool LoadFileIntoBuffer(const std::string& path, Buffer& buffer);
  bool SaveBytesToFile(const std::string& path, const void* bytes, std::size_t count);
  bool SaveBufferToFile(const std::string& path, const Buffer& buffer);

  // Cursors: the display shows them; without one there is nothing to change.
  void ChooseCursor(int cursor) override;
  virtual void ApplyCursor() {}

  // The music player the application holds: the silent one until a mixer plays music.
  virtual std::unique_ptr<MusicInterface> MakeMusicPlayer();

  bool TabletMode() const override { return tabletPc; }
  bool ExtendedCharacters() const override { return extendedCharacters; }

  // Run identity.
  std::uint32_t randomSeed = 0;
  std::string titlePrefix;
  std::string companyName;
  std::string productName = "Product";
  std::wstring windowTitle = L"LumoApp";
  std::string registryKey;
  std::string startFolder;  // the executable's folder, or "-changedir"
  std::string productVersion;
  std::uint32_t constructionTick = 0;

  // Window geometry.
  int preferredX = -1;  // -1: centred
  int preferredY = -1;
  int width = 640;
  int height = 480;
  int fullScreenBitDepth = 16;

  // Volumes 0..1; the parked pair holds the live volumes while a demo key silences them.
  double musicVolume = 0.85;
  double effectsVolume = 0.85;
  double parkedMusicVolume = 0.0;
  double parkedEffectsVolume = 0.0;
  int muteCount = 0;
  int automaticMuteCount = 0;
  bool muteWhileInactive = true;
  bool noSound = false;
  bool useFmod = false;

  // Start-up.
  bool commandLineRead = false;
  bool singleInstance = true;
  unsigned notifyMessageId = 0;
  bool settingsRead = false;
  bool setUpComplete = false;

  // Additive drawing: entry i is min(i, 255), so a sum of two channels indexes its clamp.
  std::array<std::uint8_t, 512> additiveSaturation{};

  // Threads and state.
  std::thread::id mainThreadId;  // unset until set-up
  std::atomic<bool> shuttingDown{false};
  std::atomic<bool> shutDownRequested{false};  // by another thread, for the main one
  bool leaveLoopRequested = false;
  bool crashed = false;
  bool windowed = true;
  bool framedWindow = true;
  bool forcedFullScreen = false;
  bool fellBackToWindowed = false;
  bool screensaverMode = false;
  bool monitorPowerOffAllowed = true;
  bool nativePopupShown = false;
  bool pageFlip = true;
  bool tabletPc = false;
  bool extendedCharacters = true;
  int minimumVideoMemory = 6;  // megabytes, for the hardware tester
  int recommendedVideoMemory = 14;

  // Owned objects.
  std::unique_ptr<WidgetManager> widgetManager;
  std::unique_ptr<MusicInterface> musicInterface;
  std::unique_ptr<SoundManager> soundManager;

  // Opening a web page.
  bool urlOpenInProgress = false;
  bool shutDownAfterUrl = false;
  std::string openedUrl;
  std::uint32_t urlOpenedTick = 0;

  // Idle tracking.
  std::uint32_t lastInputTick = 0;
  std::uint32_t lastTimerTick = 0;
  std::uint32_t timerResumeTick = 0;

  // Frame timing.
  int frameTime = 10;  // milliseconds per logic update
  double updateMultiplier = 1.0;
  double timeBank = 0.0;  // milliseconds not yet spent on updates
  double fractionalAccumulator = 0.0;
  std::uint32_t lastTimingTick = 0;  // 0: not yet set
  std::uint32_t lastPresentTick = 0;
  std::uint32_t nextDrawTick = 0;
  int pumpState = 0;
  int pumpDepth = 0;
  int stepMode = 0;
  int consecutiveUpdates = 0;
  bool paused = false;
  bool drawPending = true;
  bool drewNothing = false;
  bool drawingInProgress = false;
  int fastForwardTarget = 0;
  bool fastForwardToEnd = false;
  bool fastForwardDrawNext = false;
  bool mutedForFastForward = false;
  bool vsyncPacedUpdates = false;
  int vsyncRefreshRate = 100;
  bool vsyncBroken = false;
  int vsyncCheckUpdates = 0;
  std::uint32_t vsyncLastCheckTick = 0;
  int vsyncStreak = 0;
  bool waitForVSync = false;
  bool softVSync = true;

  // Run statistics.
  int sleepCount = 0;
  int updateCount = 0;
  int drawCount = 0;
  int changedUpdateCount = 0;
  int drawTimeTotal = 0;
  int lastPresentDuration = 0;

  // Window state.
  bool mouseInside = false;
  bool inMainLoop = false;
  bool active = true;
  bool minimised = false;
  bool minimisedSeen = false;
  bool disabled = false;
  bool focusApplied = true;
  bool ctrlHeld = false;
  bool altHeld = false;

  // Loading thread; the flags it shares with the main thread are atomic.
  bool loadingAutoStart = true;
  std::atomic<bool> loadingStarted{false};
  std::atomic<bool> loadingFinished{false};
  bool loadingEndNoticed = false;
  std::atomic<bool> extraSleepWhileLoading{false};
  std::atomic<bool> cursorThreadRunning{false};
  std::atomic<int> progressDone{0};
  std::atomic<int> progressTotal{0};

  // Cursors.
  bool imageCursorsOn = false;
  int cursorNumber = 0;
  bool systemCursorShown = false;
  bool forceDraw = false;

  // Demo choice.
  bool recording = false;
  bool playing = false;
  bool playbackClosed = false;
  std::string demoBaseName = "lumoapp";
  std::string demoFileName = "lumoapp.dmo";

  // Developer switches.
  bool developerKeys = false;
  bool overlayShown = false;
  int overlayKind = 0;
  bool maximiseBoxAllowed = false;
  bool hardwareSwitchedThisRun = false;
  bool askAboutHardware = false;
  bool hardwareChoiceMade = false;
  bool videoMemoryFrame = false;

  // Texts, flags and numbers by key.
  PropertyTables properties;

 private:
  std::vector<std::string> commandLineArguments_;
  RegistryAccess registry_;
  std::map<int, std::unique_ptr<Dialog>> dialogs_;
  std::list<Dialog*> openDialogs_;  // in attach order
  std::vector<std::pair<int, std::unique_ptr<Widget>>> safeDeletes_;  // (pump depth, widget)
  std::thread loadingThread_;
};

// The one application, set by its constructor and cleared by its destructor.
extern LumoAppBase* gAppInstance;
// The same object, for the crash reporter: set as the constructor's last step.
extern LumoAppBase* gCrashApp;

}  // namespace Lumo
