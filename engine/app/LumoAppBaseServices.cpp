/*
 * Gives the application its contact with the desktop and with files: message boxes, web pages, the
 * clipboard, text properties and whole-file reads and writes. Boxes are bracketed by a prepare and
 * a reset step, so that the game's timing and held input start afresh afterwards; in screensaver
 * mode the text goes to a log instead. Property files pass through the buffer loader, an optional
 * signature check and the parser, and the looked-up texts also word the error boxes.
 */
#include <ctime>
#include <string_view>

#include "engine/app/LumoAppBase.h"
#include "engine/base/Buffer.h"
#include "engine/base/FormatText.h"
#include "engine/base/PathText.h"
#include "engine/base/PropertiesParser.h"
#include "engine/base/TextConversion.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/ArchiveFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/PlainFile.h"
#include "platform/Window.h"

namespace Lumo {
namespace {

// The first screensaver message of a run replaces the log; later ones are appended.
bool gFirstScreensaverMessage = true;

}  // namespace

// In screensaver mode nobody is asked and the answer is kIdOk whatever buttons the flags name, so
// a caller with a yes/no question must expect that value too.
int LumoAppBase::ShowMessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags) {
  if (screensaverMode) {
    LogScreensaverMessage(NarrowString(text));
    return Platform::kIdOk;
  }
  PrepareNativePopup();
  const int answer = Platform::ShowMessageBox(EncodeUtf8(text), EncodeUtf8(caption), flags);
  ResetAfterNativePopup();
  return answer;
}

int LumoAppBase::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return ShowMessageBox(WidenString(text), WidenString(caption), flags);
}

// Only reports the error: ending the application is left to the caller. Once shutdown has begun no
// box appears, though the popup state is still prepared and reset.
void LumoAppBase::ShowFatalError(const std::wstring& text) {
  if (screensaverMode) {
    LogScreensaverMessage(NarrowString(text));
    return;
  }
  PrepareNativePopup();
  if (!shuttingDown) {
    Platform::ShowMessageBox(EncodeUtf8(text), EncodeUtf8(LookupTextOr("FATAL_ERROR", L"FATAL ERROR")),
                             Platform::kMbOk | Platform::kMbIconError);
  }
  ResetAfterNativePopup();
}

void LumoAppBase::ShowFatalError(const std::string& text) { ShowFatalError(WidenString(text)); }

void LumoAppBase::LogScreensaverMessage(const std::string& text) {
  const auto log = Platform::PlainFile::Open("ScrError.txt", gFirstScreensaverMessage ? "w" : "a");
  if (!log) return;
  // Cleared only after the log has opened, so a failed first attempt leaves the next message to
  // start the file anew.
  gFirstScreensaverMessage = false;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // A message "Stopped" at five past nine gives "Stopped 09:05:00 " followed by the tick count.
  const std::string line = FormatText("%s %02d:%02d:%02d %u\n", text.c_str(), local.tm_hour, local.tm_min, local.tm_sec,
                                      Platform::TickCount());
  log->Write(line.data(), 1, line.size());
}

// Over the full-screen window the box shows on top; input meanwhile is the box's.
void LumoAppBase::PrepareNativePopup() {
  if (!framedWindow && MainWindow()) nativePopupShown = true;
}

void LumoAppBase::ResetAfterNativePopup() {
  if (!windowed) nativePopupShown = false;
  // The time the box was up is not owed to the updates, and the key-ups and button-ups it
  // swallowed must not leave anything held.
  lastTimingTick = Platform::TickCount();
  // Left-over time in the bank would otherwise still be there for the updates after the box
  // closes.
  timeBank = 0.0;
  widgetManager->keyTable.fill(false);
  ctrlHeld = false;
  altHeld = false;
  // The button-up went to the box, so the pressed widget is released here and the window gives up
  // the mouse capture.
  if (widgetManager->buttonsOnPressedWidget != 0) {
    widgetManager->ReleaseHeldButtons();
    if (MainWindow()) MainWindow()->CaptureMouse(false);
  }
}

// True means the page was handed to the desktop, or that the same address is already being opened;
// such a repeat starts nothing and leaves the earlier shutDownAfter in force. The progress flag
// stays set after a successful hand-over until OnUrlOpened or OnUrlOpenFailed clears it.
bool LumoAppBase::OpenWebPage(const std::string& url, bool shutDownAfter) {
  if (urlOpenInProgress && url == openedUrl) return true;
  shutDownAfterUrl = shutDownAfter;
  urlOpenInProgress = true;
  openedUrl = url;
  urlOpenedTick = Platform::TickCount();
  if (Platform::OpenUrl(url)) return true;
  OnUrlOpenFailed(url);
  return false;
}

void LumoAppBase::OnUrlOpenFailed(const std::string&) { urlOpenInProgress = false; }

void LumoAppBase::OnUrlOpened(const std::string&) {
  urlOpenInProgress = false;
  if (shutDownAfterUrl) ShutDownApp();
}

std::string LumoAppBase::ReadFileProductVersion(const std::string&) { return ""; }

void LumoAppBase::PutTextOnClipboard(const std::string& text) { Platform::PutClipboardText(text); }

std::string LumoAppBase::TakeTextFromClipboard() { return Platform::TakeClipboardText(); }

// An unknown key gives an empty text, which the caller cannot tell from a key stored with an empty
// one.
std::wstring LumoAppBase::LookupText(const std::string& key) const { return LookupTextOr(key, L""); }

std::wstring LumoAppBase::LookupTextOr(const std::string& key, const std::wstring& fallback) const {
  // Uses find because indexing the map would insert an entry for each missing key, which a const
  // method cannot do.
  const auto found = properties.strings.find(key);
  return found == properties.strings.end() ? fallback : found->second;
}

void LumoAppBase::SetStringProperty(const std::string& key, const std::wstring& text) {
  properties.strings[key] = text;
}

void LumoAppBase::SetBooleanProperty(const std::string& key, bool value) { properties.booleans[key] = value; }

void LumoAppBase::SetIntegerProperty(const std::string& key, int value) { properties.integers[key] = value; }

void LumoAppBase::SetDoubleProperty(const std::string& key, double value) { properties.doubles[key] = value; }

// An optional file may be absent and still count as success, but once it can be read, a failed
// signature check or parse fails the load whether or not it was required.
bool LumoAppBase::LoadPropertiesFile(const std::string& path, bool required, bool checkSignature) {
  Buffer buffer;
  if (!LoadFileIntoBuffer(path, buffer)) {
    if (!required) return true;
    ShowFatalError(LookupTextOr("UNABLE_OPEN_PROPERTIES", L"Unable to open properties file ") + WidenString(path));
    return false;
  }
  // The check comes before the parser is given the properties, so a file that fails it changes
  // none of them.
  if (checkSignature && !VerifyBufferSignature(buffer, path)) {
    ShowFatalError(LookupTextOr("PROPERTIES_SIG_FAILED", L"Signature check failed on ") + WidenString(path));
    return false;
  }
  PropertiesParser parser(properties);
  if (!parser.ParseBuffer(buffer)) {
    ShowFatalError(parser.ErrorMessage());
    return false;
  }
  return true;
}

// Measures the file by seeking to its end, then reads it whole. The handle closes itself on every
// return. A failure to open or measure returns before the wipe, so the buffer keeps its old
// contents; an empty file succeeds and leaves it empty.
bool LumoAppBase::LoadFileIntoBuffer(const std::string& path, Buffer& buffer) {
  using PakFile = std::unique_ptr<Platform::PakFileHandle, int (*)(Platform::PakFileHandle*)>;
  const PakFile file(Platform::PakFileOpen(path.c_str(), "rb"), Platform::PakFileClose);
  if (!file) return false;
  Platform::PakFileSeek(file.get(), 0, SEEK_END);
  const long size = Platform::PakFileTell(file.get());
  Platform::PakFileSeek(file.get(), 0, SEEK_SET);
  if (size < 0) return false;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  const std::size_t read = size == 0 ? 0 : Platform::PakFileRead(bytes.data(), 1, bytes.size(), file.get());
  buffer.Wipe();
  // Takes the count actually read, not the measured size, so a short read adds no zero padding.
  buffer.AssignBytes(bytes.data(), read);
  return true;
}

bool LumoAppBase::SaveBytesToFile(const std::string& path, const void* bytes, std::size_t count) {
  const std::string folder = DirectoryPart(path, false);
  // A bare file name has no folder to make. The result of making folders is not looked at: success
  // is judged by the write alone.
  if (!folder.empty()) Platform::MakeDirectories(folder);
  return Platform::WriteFileAtomically(path, std::string_view(static_cast<const char*>(bytes), count));
}

bool LumoAppBase::SaveBufferToFile(const std::string& path, const Buffer& buffer) {
  return SaveBytesToFile(path, buffer.DataPointer(), static_cast<std::size_t>(buffer.ByteLength()));
}

}  // namespace Lumo
