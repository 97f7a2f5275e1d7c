#include "engine/app/CrashReportSubmission.h"
#include "engine/app/CrashReporter.h"
#include "engine/app/LumoAppBase.h"
#include "engine/base/FormatText.h"
#include "platform/Crash.h"

namespace Lumo {
namespace {

// The crash reporter is installed while the program's static objects are made, before its
// entry runs. This file holds members of the application object, so every program that has
// one links it.
struct CrashHandlerInstallation {
  CrashHandlerInstallation() { InstallCrashHandler(); }
  ~CrashHandlerInstallation() { RemoveCrashHandler(); }
  CrashHandlerInstallation(const CrashHandlerInstallation&) = delete;
  CrashHandlerInstallation& operator=(const CrashHandlerInstallation&) = delete;
};
const CrashHandlerInstallation gCrashHandlerInstallation;

}  // namespace

std::string LumoAppBase::CrashReportText() {
  const std::uint32_t loaded = ClockNow() - constructionTick;
  return "Product: " + productName + "\r\nVersion: " + productVersion +
         "\r\nTime Loaded: " + FormatText("%02u:%02u:%02u", loaded / 3600000, loaded / 60000 % 60, loaded / 1000 % 60) +
         "\r\nFullscreen: " + (screen_.windowed ? "No" : "Yes") +
         "\r\nPrimary ThreadId: " + FormatText("%lX", Platform::MainThreadId()) + "\r\n";
}

void LumoAppBase::FillCrashReportFields(CrashReportForm& form) {
  form.product = productName;
  form.version = productVersion;
}

}  // namespace Lumo
