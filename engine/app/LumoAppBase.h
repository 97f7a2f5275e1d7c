#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/AppDisplayHost.h"
#include "engine/app/AppStates.h"
#include "engine/app/CrashReportSource.h"
#include "engine/app/CursorThread.h"
#include "engine/app/DemoSession.h"
#include "engine/app/DesktopClock.h"
#include "engine/app/DialogRegistry.h"
#include "engine/app/FrameTiming.h"
#include "engine/app/HTTPTransfer.h"
#include "engine/app/IdlePause.h"
#include "engine/app/InputQueue.h"
#include "engine/app/RegistryAccess.h"
#include "engine/app/ScreenMode.h"
#include "engine/app/ScreensaverFilter.h"
#include "engine/app/ScreensaverLog.h"
#include "engine/app/SharedImageCache.h"
#include "engine/app/SoundVolumes.h"
#include "engine/base/DemoSync.h"
#include "engine/base/PropertyTables.h"
#include "engine/graphics/ImageHandle.h"
#include "engine/graphics/IntPoint.h"
#include "engine/graphics/IntRect.h"
#include "engine/graphics/Test3DRendererAnswers.h"
#include "engine/graphics/Test3DSettings.h"
#include "engine/resources/FontHost.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/DialogListener.h"
#include "engine/widgets/WidgetHost.h"
#include "platform/SettingsStore.h"
#include "platform/WindowMessage.h"

namespace Platform {
class CustomCursor;
class ScreenPresenter;
class SingleInstance;
class SoundDevice;
class StopSignals;
class Window;
}  // namespace Platform

namespace Lumo {

class AppResourceHost;
class SoundMixer;
class DeveloperOverlay;
class ImageFontFactory;
class Buffer;
class DDImage;
class DDInterface;
class Dialog;
class Image;
class MemoryImage;
class MusicInterface;
class ResourceManager;
class SoundManager;
class Widget;
class WidgetManager;

// The engine's one application object. It owns the main window, the display, the widget
// manager, the sound manager and the music interface, runs the frame loop, turns the
// window's messages into widget input, keeps the registry settings and the program's images,
// reads the command line, keeps the open dialogs and serves message boxes, web pages, the
// clipboard and the text tables to the rest of the program. The game derives its
// application from it and overrides the hooks.
//
// Threads: everything runs on the main thread except the loading thread (RunLoadingThread),
// the cursor thread (it only stores the pointer position and wakes the main loop) and
// ShutDownApp called from elsewhere (it only raises a request). Images may be made and
// shared on the loading thread, and on the threads a derived class runs beside it: whatever
// opens the display anew, changes how it draws or walks the registered images waits for them
// first (WaitForPictureThreads).
//
// A derived class whose loading thread runs its own code must wait for that thread
// (WaitForLoadingThread) in its own destructor: by the time this destructor runs, the
// derived part is gone.
class LumoAppBase : public ButtonListener,
                    public DialogListener,
                    public WidgetHost,
                    public FontHost,
                    public DemoSync,
                    public HTTPDemoLink,
                    public CrashReportSource {
 public:
  // The standard dialog's buttons report to the button side as dialog id + these.
  static constexpr int kFirstButtonIdOffset = 2000;
  static constexpr int kSecondButtonIdOffset = 3000;

  // On the desktop's clock.
  LumoAppBase();
  // Every tick of the run comes from that clock (not owned; it outlives the application).
  explicit LumoAppBase(Clock& clock);
  ~LumoAppBase() override;
  LumoAppBase(const LumoAppBase&) = delete;
  LumoAppBase& operator=(const LumoAppBase&) = delete;

  // Ends the process at once with that exit code. The engine's own threads are stopped
  // first, so that none of them runs while static destructors do.
  [[noreturn]] static void TerminateNow(int exitCode);

  // Start-up: settings, command line, single-instance lock, window, display, sound.
  void SetUpApplication();
  // What the crash reporter asks of the application (CrashReportSource.h). The report's
  // application lines: product, version, time since start, screen mode, the primary thread.
  void OnCrash() override;
  std::string CrashReportText() override;
  std::string SaveDemoForCrashReport() override;
  // The product's name and version.
  void FillCrashReportFields(CrashReportForm& form) override;
  HTTPDemoLink* TransferDemoLink() override { return this; }

  // Orderly end of a run; safe to call more than once. From another thread than the main
  // one it only raises the request that the main thread acts on.
  void ShutDownApp();

  // The frame loop. RunApplication returns what SaveSettings returned.
  bool RunApplication();
  // One step: pump and input, or timing. False only when the loop is to be left.
  virtual bool PumpStep(bool& updated);
  bool TryAdvanceFrame();
  virtual void AdvanceFrame();
  void AdvanceFractional(double fraction);
  // Presents the frame and recovers a display that was lost.
  virtual void PresentFrame();
  // The clock itself, for the parts the application hands it to.
  Clock& AppClock() override { return clock_; }
  // The frame loop's timing, pacing and run counts.
  FrameTiming& Timing() { return timing_; }
  const FrameTiming& Timing() const { return timing_; }

  // The window procedure: answers at once what needs an answer and queues the rest.
  intptr_t MainWindowProc(const Platform::WindowMessage& message);
  // A developer key (Ctrl+Alt+D turns them on; while a demo plays they are always on): true
  // when the key is consumed and the widgets do not see it.
  bool HandleDebugKey(int key);

  // Main window and screen modes.
  // The frame's size, the window's place and the display's choices.
  ScreenMode& ScreenModeState() { return screen_; }
  void ChangeScreenMode(bool toWindowed, bool hardware, bool force);
  void ChangeScreenMode(bool toWindowed);
  void SwitchHardwareRendering(bool on, bool reinitialise);
  bool HardwareRenderingActive() const override;
  // The hardware tester's verdicts; false while the display has none.
  bool HardwareRenderingSupported() const;
  bool HardwareRenderingRecommended() const;

  // The presenter the display shows frames through: the desktop's renderer, the answer of its
  // probe kept in the settings.
  virtual std::unique_ptr<Platform::ScreenPresenter> MakeScreenPresenter();
  Platform::Window* MainWindow() const { return mainWindow_.get(); }
  DDInterface* DisplayInterface() const { return display_.get(); }

  // Loading thread: runs RunLoadingThread once, beside the main thread.
  void BeginBackgroundLoading();
  void WaitForLoadingThread();
  // 0 before loading started, done / total (at most 1) while it runs, 1 once its end was
  // noticed.
  double LoadingProgress() const;

  bool StoreRegistryText(const std::string& name, const std::string& text);
  bool DeleteRegistryKey(const std::wstring& name);
  virtual void LoadSettings();
  // True when every value was written.
  bool SaveSettings();

  // Command line: the program's arguments after its name, as the entry received them.
  void SetCommandLine(int argc, const char* const argv[]);

  // Dialogs, kept by id; the application owns every attached dialog.
  virtual std::unique_ptr<Dialog> MakeDialog(int id, bool modal, const std::wstring& header, const std::wstring& lines,
                                             const std::wstring& footer, int buttonMode);
  Dialog* ShowDialog(int id, bool modal, const std::wstring& header, const std::wstring& lines,
                             const std::wstring& footer, int buttonMode);
  Dialog* FindDialog(int id);
  // Takes the dialog over; an older dialog of the same id is closed and deleted.
  void AttachDialog(Dialog* dialog);
  void AttachDialog(int id, Dialog* dialog);
  bool CloseDialog(Dialog* dialog);
  void CloseDialog(int id) override;
  // Without removal and deletion the caller takes the dialog back.
  bool CloseDialog(int id, bool removeWidget, bool deleteWidget);
  int OpenDialogCount();
  void OnDialogButtonClicked(int dialogId, int buttonId) override;

  // Widgets removed while an event is handled are deleted once the loop has unwound to the
  // depth at which they were queued.
  void DeferWidgetDeletion(Widget* widget);

  // Message boxes (Win32 flags and answers, Platform::MessageBoxFlags). In screensaver
  // mode they become lines of "ScrError.txt" and answer OK.
  int ShowMessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags);
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);
  void ShowFatalError(const std::wstring& text);
  void ShowFatalError(const std::string& text);

  // Web pages: http and https only, through the desktop's opener.
  bool OpenWebPage(const std::string& url, bool shutDownAfter);

  // Text and property tables, filled by the constructor and by properties files.
  std::wstring LookupText(const std::string& key) const;
  std::wstring LookupTextOr(const std::string& key, const std::wstring& fallback) const;
  bool LoadPropertiesFile(const std::string& path, bool required, bool checkSignature);

  // Whole files: read through the archive layer; written atomically, folders made first.
  // These and the existence test pass their results through a demo, unless asked to
  // bypass it or called from another thread than the main one. A played demo's writes are
  // made too, their result still the recorded one.
  bool LoadFileIntoBuffer(const std::string& path, Buffer& buffer, bool bypassDemo = false);
  bool CheckFileExists(const std::string& path);
  bool SaveBytesToFile(const std::string& path, const void* bytes, std::size_t count);
  bool SaveBufferToFile(const std::string& path, const Buffer& buffer);

  void DemoSyncText(std::string& text) override;
  void DemoSyncFlag(bool& flag) override;
  // The demo being recorded or played, its stream and its fast-forward.
  DemoSession& Demo() { return demo_; }
  const DemoSession& Demo() const { return demo_; }

  // Cursors: numbers 0..12 (CursorChoice.h), pictures in 13 slots (not owned), an override
  // pointer (not owned). Without a display nothing changes.
  void ChooseCursor(int cursor) override;
  void ApplyCursor();
  void AssignCursorImage(int index, MemoryImage* image);
  void SetCustomCursorsEnabled(bool enabled);
  static constexpr int kCursorSlots = 13;

  // Sound. Volumes are 0..1; while muted the players get 0 and the stored values stay.
  // The music player the application holds: the silent one without sound, else the
  // FMOD or the BASS player on the sound output.
  std::unique_ptr<MusicInterface> MakeMusicPlayer();
  virtual void PlaySoundEffect(int soundId, int pan);
  virtual void PlaySoundEffect(int soundId);
  double MasterVolume();
  double MusicVolume() { return volumes_.musicVolume; }
  double EffectsVolume() { return volumes_.effectsVolume; }
  SoundVolumes& Volumes() { return volumes_; }
  void ChangeMasterVolume(double volume);
  void ChangeMusicVolume(double volume);
  void ChangeEffectsVolume(double volume);

  // The program's images (SharedImageCache.h): every memory image registers itself, and
  // images shared by file name are kept until the update after their last handle let go.
  SharedImageCache& Images() { return images_; }
  void RegisterMemoryImage(MemoryImage& image) { images_.RegisterMemoryImage(image); }
  void UnregisterMemoryImage(MemoryImage& image) { images_.UnregisterMemoryImage(image); }
  void ReleaseImageTexture(MemoryImage& image) { images_.ReleaseImageTexture(image); }
  // As SharedImageCache::Acquire, which loads through LoadImageFile.
  ImageHandle AcquireSharedImage(const std::string& path, const std::string& variant, bool* isNew);
  void ReleaseUnusedSharedImages() { images_.ReleaseUnused(); }
  // A new display image with the file's pixels, or null.
  std::unique_ptr<DDImage> LoadImageFile(const std::string& path, bool rescanAlpha);
  // Builds now what the image's first draw in software would: its alpha runs and its copy in
  // the display's layout. For a full-screen picture they take a good part of a frame, and
  // made at its first showing they hold that frame back. Nothing while drawing in 3-D.
  void PrepareImageForDrawing(MemoryImage& image) const;
  std::unique_ptr<DDImage> DuplicateImageRect(Image& image, const IntRect& rect);
  std::unique_ptr<DDImage> DuplicateImage(Image& image);
  // Decodes an image file into 0xAARRGGBB pixels; the image library installs it.
  struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
  };
  using ImageFileDecoder = std::function<bool(const std::string& path, DecodedImage& decoded)>;
  ImageFileDecoder imageFileDecoder;
  // Decodes the image file now, on the calling thread, so that LoadImageFile later takes its
  // pixels in place of decoding it then: a file soon needed, decoded while the program has
  // time to spare. Each file decoded ahead serves one load; DropDecodedAhead lets go of those
  // no load took. Any thread.
  void DecodeAhead(const std::string& path);
  void DropDecodedAhead();

  // Run identity.
  std::string companyName;
  std::string productName = "Product";
  std::wstring windowTitle = L"LumoApp";
  std::string registryKey;
  std::string startFolder;  // the executable's folder, or "-changedir"
  std::string productVersion;

  // Start-up.
  bool singleInstance = true;

  // Threads and state.
  std::atomic<bool> shuttingDown{false};
  std::atomic<bool> shutDownRequested{false};  // by another thread, for the main one

  // Owned objects.
  std::unique_ptr<WidgetManager> widgetManager;
  std::unique_ptr<MusicInterface> musicInterface;
  std::unique_ptr<SoundManager> soundManager;
  // The application's images, sounds and fonts by id; made by the constructor.
  std::unique_ptr<ResourceManager> resourceManager;

  // Window state.
  bool inMainLoop = false;

  // Loading thread; the flags it shares with the main thread are atomic.
  bool loadingAutoStart = true;
  std::atomic<bool> loadingFinished{false};
  std::atomic<int> progressDone{0};
  std::atomic<int> progressTotal{0};

  // Cursors.
  bool imageCursorsOn = false;

  // Developer switches.
  bool developerKeys = false;

 protected:
  // On that clock, or the desktop's for null.
  explicit LumoAppBase(Clock* clock);

  // Run and window state the application and its derived classes keep to themselves.
  std::uint32_t randomSeed = 0;
  std::uint32_t constructionTick = 0;
  bool commandLineRead = false;
  bool settingsRead = false;
  bool setUpComplete = false;
  // Additive drawing: entry i is min(i, 255), so a sum of two channels indexes its clamp.
  std::array<std::uint8_t, 512> additiveSaturation{};
  std::thread::id mainThreadId;  // unset until set-up
  bool crashed = false;
  bool screensaverMode = false;
  bool tabletPc = false;
  bool extendedCharacters = true;
  // Opening a web page.
  bool urlOpenInProgress = false;
  std::uint32_t urlOpenedTick = 0;
  bool mouseInside = false;
  bool active = true;
  bool disabled = false;
  bool ctrlHeld = false;
  std::atomic<bool> extraSleepWhileLoading{false};
  bool overlayShown = false;
  OverlayKind overlayKind = OverlayKind::kFrameRate;
  // Texts, flags and numbers by key.
  PropertyTables properties;

  // False: the engine changes into the start folder itself.
  virtual bool HandleStartDirectory(const std::string& /*folder*/) { return false; }
  // The archive is mounted and the window is about to be made: the files are there to read,
  // but nothing can be made for the display yet.
  virtual void OnBeforeWindowCreated() {}
  virtual void OnInitialised() {}
  // Another copy holds the lock: it is asked to come forward and this copy ends (exit 0).
  // Returns false when several copies are allowed.
  bool OnAlreadyRunning();
  // Another copy knocked: restore and raise the window.
  virtual void OnNotifyMessage(uintptr_t wParam, intptr_t lParam);
  virtual void OnShuttingDown() {}
  void RunMessageLoop();
  bool PumpUntilUpdate() override;
  // False only when it would sleep and sleeping is not allowed.
  bool RunFrameTiming(bool allowSleep);
  // Paints and presents when something changed; true when a frame was presented.
  bool DrawIfNeeded();
  virtual void OnLoadingFinished() {}
  // The application's clock, now.
  std::uint32_t ClockNow() { return clock_.Now(); }
  // Hands queued messages to the widgets (one only when asked); true when some remain.
  bool DrainInputQueue(bool oneOnly);
  std::size_t QueuedInputCount() const { return inputQueue_.Size(); }
  void ApplyFocusState();
  void ClearKeyState();
  // A key the application takes before it is queued; the widgets never see it.
  virtual bool HandleKeyImmediately(int /*key*/, bool /*ctrl*/, bool /*alt*/) { return false; }
  // A queued key, character, button or wheel turn of the player's, or a change of the
  // window's size, the display, the system colours or the activation, is about to be handled,
  // once this returns: each may reach the screens, the display or the pictures. Pointer moves,
  // timer ticks, moves of the window and the close do not come here.
  virtual void BeforeInputOrWindowChange() {}
  // Other threads may be making and filling images: the loading thread until it has ended, and
  // those of a derived class (which adds them). This returns once none runs any more, so that
  // what follows may open the display anew, switch between 2-D and 3-D or walk the registered
  // images. Main thread.
  virtual void WaitForPictureThreads();
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  bool MayRestoreWindow() { return !disabled; }
  void CreateMainWindow();
  // The display's result code (0 opened).
  int ReinitialiseDisplay();
  void ReapplyScreenMode();
  void SetVideoMemoryFrame(bool inVideoMemory);
  // The stored 3-D choice goes when the hardware test ran now: the machine has changed.
  void ForgetChoiceAfterNewHardwareTest();
  // Makes the display object (not yet opened) when there is none.
  void EnsureDisplay();
  // The system caret of a pen computer's edit fields: the desktop's input method is told
  // where it is.
  void ShowSystemCaret(int x, int y) override;
  void PlaceSystemCaret(int x, int y) override;
  void HideSystemCaret() override;
  // Screensaver mode and the idle pause.
  ScreensaverFilter::Verdict FilterScreensaverMessage(const Platform::WindowMessage& message);
  void CheckIdlePause(std::uint32_t now);
  bool IdlePaused() const { return idlePause_.Paused(); }
  IdlePause& IdlePauseState() { return idlePause_; }
  virtual void RunLoadingThread() {}
  // The cursor thread (CursorThread.h) starts with the frame loop and ends at shut-down.
  bool CursorThreadRunning() const { return cursorThread_.Running(); }
  // Registry layer (values under "SOFTWARE\" + registry key; a "\" in a value name leads
  // to a subkey).
  bool WriteRegistryValue(const std::string& name, Platform::SettingType type, const void* data,
                          std::uint32_t byteCount);
  // Copies the value into the buffer; false when it is missing or does not fit. The count
  // comes back as the value's size.
  bool ReadRegistryValue(const std::string& name, Platform::SettingType& type, void* buffer, std::uint32_t& byteCount);
  // True only when the value exists with the asked type.
  bool ReadRegistryInteger(const std::string& name, std::int32_t& value);
  bool ReadRegistryBoolean(const std::string& name, bool& flag);
  bool ReadRegistryBinary(const std::string& name, void* buffer, std::uint32_t& byteCount);
  void DeleteRegistryValue(const std::wstring& name);
  void ReadCommandLine();
  void SplitCommandLine(const std::string& text);
  virtual void ApplyCommandLineOption(const std::string& name, const std::string& value);
  virtual void OnModalDialogOpened() {}
  virtual void OnModalDialogClosed() {}
  void OnDialogButtonPressed(int dialogId, int buttonId) override;
  DialogListener* DefaultDialogListener() override { return this; }
  void ProcessSafeDeletes();
  void LogScreensaverMessage(const std::string& text);
  // Make room for a system box over a full-screen display and put things right after it.
  void PrepareNativePopup();
  void ResetAfterNativePopup();
  void OnUrlOpenFailed(const std::string& url);
  void OnUrlOpened(const std::string& url);
  // A file's product version; empty when it has none, which is every file here.
  std::string ReadFileProductVersion(const std::string& file);
  void PutTextOnClipboard(const std::string& text) override;
  std::string TakeTextFromClipboard() override;
  void SetStringProperty(const std::string& key, const std::wstring& text);
  void SetBooleanProperty(const std::string& key, bool value);
  void SetIntegerProperty(const std::string& key, int value);
  void SetDoubleProperty(const std::string& key, double value);
  virtual bool VerifyBufferSignature(const Buffer& /*buffer*/, const std::string& /*fileName*/) { return false; }
  // Demos (DemoStream.h, DemoFile.h). While recording, input and every outside result the
  // program takes are written with the update count they came at; while playing, they come
  // from the demo instead and the world is not asked.
  void WriteDemoGap();
  // The header of a record at the current update; its payload goes into the demo's records.
  void WriteDemoRecordHeader(bool mouse, int command);
  // True when the pending header belongs to the current update.
  bool ReadDemoHeader();
  // Acts on the input and state records due at the current update.
  void ReplayDemoRecords();
  // Updates wait while the demo still has records at the current update to replay, and
  // for good at its end.
  bool DemoHoldsUpdate() const;
  // Writes the demo file when recording.
  void SaveDemoFile();
  // Reads the demo file; false with the text to show.
  bool LoadDemoFile(std::string& error);
  void DemoSyncBytes(Buffer& buffer);
  // The whole-file calls of the main thread (or of any thread before set-up) pass through a
  // demo; those of other threads cannot be placed at an update.
  bool FileCallsTakePartInDemo() const;
  bool DemoPlaying() const override { return demo_.playing; }
  // The display's refresh rate becomes the pacing's; recorded while a demo records.
  void DemoSyncRefreshRate();
  // HTTP results pass through the demo: recorded while one records, taken from it (for the
  // transfer whose record is due now) while one plays.
  bool Playing() override { return demo_.playing; }
  bool Recording() override { return demo_.recording; }
  bool TakeRecordedResult(std::int32_t transferId, int& result, std::string& content) override;
  void RecordResult(std::int32_t transferId, int result, const std::string& content) override;
  // A key typed while a demo plays: true when it is one of the playback keys.
  bool HandlePlaybackKey(wchar_t key);
  // The playback dialogs: the markers ahead, and a jump to a time before the end.
  void ShowMarkerListDialog();
  void ShowJumpToTimeDialog();
  // Developer operations: the frame as a numbered picture under the data folder, the dump of
  // every registered image, the video statistics.
  void TakeScreenshot();
  void DumpProgramInfo();
  void ShowMemoryUsage();
  // The overlays the draw pass shows while the developer overlay is on.
  void PrepareDeveloperOverlay();
  void DrawDeveloperOverlay();
  void SetOverrideCursor(Platform::CustomCursor* cursor);
  bool IsSoundMuted() { return volumes_.Muted(); }
  // Automatic mutes (focus, minimising) are not saved as the user's choice.
  void MuteSound(bool automatic);
  void UnmuteSound(bool automatic);
  // The mixer of the audio output the sound manager and the music player play into; null
  // without an output. Other sound players share it rather than opening the device again.
  std::shared_ptr<SoundMixer> SoundOutputMixer() const;
  void RebuildImageData();
  void FreeImageExtraData();
  void FreeImageNativeData();
  // Image fonts: layer images load as display images. An error in a font description found
  // on another thread than the main one waits there until the main thread's next update
  // shows it, so no thread but the main one opens a message box.
  std::unique_ptr<MemoryImage> LoadFontImage(const std::string& path) override;
  void ReportFontError(const std::wstring& message) override;
  void ShowPendingFontErrors();
  bool TabletMode() const override { return tabletPc; }
  bool ExtendedCharacters() const override { return extendedCharacters; }

 private:
  // Run and window state only the application itself reads.
  std::string titlePrefix_;
  unsigned notifyMessageId_ = 0;
  bool leaveLoopRequested_ = false;
  bool monitorPowerOffAllowed_ = true;
  bool shutDownAfterUrl_ = false;
  // The end was asked from outside (a signal): nobody is asked anything on the way out.
  bool endAskedFromOutside_ = false;
  std::string openedUrl_;
  bool minimised_ = false;
  bool minimisedSeen_ = false;
  bool focusApplied_ = true;
  bool altHeld_ = false;
  bool shiftHeld_ = false;
  std::atomic<bool> loadingStarted_{false};
  bool loadingEndNoticed_ = false;
  int cursorNumber_ = 0;
  std::array<MemoryImage*, kCursorSlots> cursorImages_{};
  Platform::CustomCursor* overrideCursor_ = nullptr;
  bool systemCursorShown_ = false;

  std::vector<std::string> commandLineArguments_;
  RegistryAccess registry_;
  DialogRegistry dialogs_;
  std::vector<std::pair<int, std::unique_ptr<Widget>>> safeDeletes_;  // (pump depth, widget)
  std::thread loadingThread_;
  std::unique_ptr<AppResourceHost> resourceHost_;
  std::unique_ptr<ImageFontFactory> imageFontFactory_;

  void NoticeLoadingEnd();
  // A played demo's fast-forward up to its target: true once it is reached, false when the
  // timing step is to end here (a draw was due, or the demo holds the update).
  bool RunFastForward(double updatesPerStep);
  // After a step's first update: the further updates the step owes and its fractional tick.
  // False while a played demo waits there for its loading; the step goes on with the next call.
  bool FinishStep(double updatesPerStep);
  // A played demo has come to the update at which the recording noticed the end of loading,
  // and the loading has not ended here yet.
  bool PlayedLoadingBehind() const;
  // Ends the timing step of a played demo that waits for its loading; false when it would
  // sleep and sleeping is not allowed.
  bool WaitForPlayedLoading(bool allowSleep);
  // The most updates that run between two draw attempts once loading has ended, plus one.
  int BurstLimit() const;
  // Whether the loop may sleep through several steps now: the screen has stood still for a
  // rest's length, and neither a played demo, the loading, single-stepping nor queued input
  // needs it awake.
  bool MayRest(bool paced) const;
  // How many updates a rest sleeps through: until the one the tree said may change its picture
  // when it said so, at most a second's, else as many as may run before a draw attempt; and
  // never past the first update that does more than paint (PlainUpdatesAhead), which the rest
  // ends with, so that it runs on time. Fewer than two is no rest.
  int RestUpdates() const;
  // How many coming updates do nothing but move the picture: nothing the widget tree does
  // besides painting (WidgetContainer::PlainUpdates), no fade step of the music that is heard,
  // and no song played once ends meanwhile, which whoever waits for its end would hear of late.
  int PlainUpdatesAhead() const;
  // Whether this step's draw attempt may wait: the screen is seen still, though the tree said
  // nothing of its picture, and a rest would not have drawn yet; the updates still run at
  // their time, for what they do besides painting.
  bool DrawMayWait(bool paced) const;
  // The tree keeps its picture as last painted through the current update.
  bool PictureQuiet() const;
  // The record an operation asks for (its command), and the one-bit answer of one.
  void TakeDemoRecord(int command);
  bool TakeDemoBit(int command);
  // Says once, on the error output, that and where the played run left its recording.
  void ReportDemoDeparture(const std::string& what);
  void RecordDemoBit(int command, bool bit);
  void ReplayDemoRecord();
  void RecordInputMessage(const Platform::WindowMessage& message);
  void ReadDemoVideoRecord();
  // The payload of a video record: the windowed flag and the refresh rate.
  void TakeDemoVideoState();
  // Runs a playback dialog until it is finished, with real input and without updates; the
  // focus goes to the widget given.
  void RunPlaybackDialog(Widget& dialog, const bool& finished, Widget* focus);
  // Which button a mouse message is about: false for a move.
  static bool MouseButtonOf(std::uint32_t message, bool& down, int& clickCode);
  void PumpWindowMessages();
  // An end asked from outside the program (a signal) shuts it down as a close of the window
  // does, and marks that nobody is to be asked anything on the way out.
  void EndAskedFromOutside();
  void HandleQueuedMessage(const Platform::WindowMessage& message);
  void HandleMouseMessage(const Platform::WindowMessage& message);
  intptr_t DefaultWindowProc(const Platform::WindowMessage& message);
  void RecoverDisplay();
  void GiveFrameToWidgets();
  void ShowInitFailure(int result);
  void FollowPointer();
  void MakeBuiltInCursors();
  void ApplyVolumes();
  // At exit: the 3-D choice of this run is stored for the next start, asking the user where
  // the tester did not recommend 3-D or a 3-D frame could not start.
  void KeepHardwareChoice();
  // False when the choice was stored without a question, or there was nothing to keep.
  bool ConfirmedSwitchedHardware();
  // The Yes/No question of that text id (the text is the default), with the 3-D caption; 0
  // when it went unanswered.
  int AskAboutHardware(const char* textId, const wchar_t* text);
  void StoreHardwareChoice(bool on);

  DesktopClock desktopClock_;
  DemoSession demo_;
  FrameTiming timing_;
  ScreenMode screen_;
  SoundVolumes volumes_;
  Clock& clock_;
  SharedImageCache images_;
  // What the display reads of the application.
  AppDisplayHost displayHost_{screen_, timing_, registry_, registryKey, *this, images_};
  // The renderer probe's answers, kept with the hardware tester's results.
  Test3DRendererAnswers rendererAnswers_{*displayHost_.HardwareTestSettings()};
  InputQueue inputQueue_;
  ScreensaverFilter screensaverFilter_;
  ScreensaverLog screensaverLog_;
  IdlePause idlePause_;
  std::unique_ptr<Platform::Window> mainWindow_;
  std::unique_ptr<DDInterface> display_;
  // The audio output the sound manager and the music player share, and the mixer it plays;
  // both null without an output.
  std::unique_ptr<Platform::SoundDevice> soundOutput_;
  std::shared_ptr<SoundMixer> soundOutputMixer_;
  std::unique_ptr<Platform::SingleInstance> instanceLock_;
  // The signals that ask the program to end from outside; caught from set-up until the exit's
  // last question.
  std::unique_ptr<Platform::StopSignals> stopSignals_;
  std::array<std::unique_ptr<Platform::CustomCursor>, 2> builtInCursors_;
  CursorThread cursorThread_;
  std::unique_ptr<DeveloperOverlay> developerOverlay_;

  std::mutex fontErrorMutex_;
  // Files decoded ahead, by upper-cased path, until a load takes them.
  std::mutex decodedAheadMutex_;
  std::map<std::string, DecodedImage> decodedAhead_;
  std::vector<std::wstring> pendingFontErrors_;
};

// The one application, set by its constructor and cleared by its destructor.
extern LumoAppBase* gAppInstance;

}  // namespace Lumo
