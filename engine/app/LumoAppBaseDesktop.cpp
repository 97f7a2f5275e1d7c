/*
 * Opens web pages and moves clipboard text through the platform layer, keeping the pending address
 * and the shutdown choice until OnUrlOpened or OnUrlOpenFailed ends the request.
 */
#include "engine/app/LumoAppBase.h"
#include "platform/Desktop.h"

namespace Lumo {

bool LumoAppBase::OpenWebPage(const std::string& url, bool shutDownAfter) {
  // A repeat of the address still being opened counts as success and leaves the first call's
  // shutdown choice and tick alone.
  if (urlOpenInProgress && url == openedUrl_) return true;
  shutDownAfterUrl_ = shutDownAfter;
  urlOpenInProgress = true;
  openedUrl_ = url;
  urlOpenedTick = ClockNow();
  if (Platform::OpenUrl(url)) return true;
  OnUrlOpenFailed(url);
  return false;
}

void LumoAppBase::OnUrlOpenFailed(const std::string&) { urlOpenInProgress = false; }

void LumoAppBase::OnUrlOpened(const std::string&) {
  urlOpenInProgress = false;
  if (shutDownAfterUrl_) ShutDownApp();
}

std::string LumoAppBase::ReadFileProductVersion(const std::string&) { return ""; }

void LumoAppBase::PutTextOnClipboard(const std::string& text) {
  if (!demo_.playing) Platform::PutClipboardText(text);
}

std::string LumoAppBase::TakeTextFromClipboard() {
  std::string text;
  if (!demo_.playing) text = Platform::TakeClipboardText();
  DemoSyncText(text);
  return text;
}

}  // namespace Lumo
