#include "engine/app/CrashReporter.h"

#include <string>
#include <string_view>

#include "engine/app/CrashReport.h"
#include "engine/app/CrashWindow.h"
#include "engine/app/FixedText.h"
#include "engine/app/LumoAppBase.h"
#include "engine/app/MapFileSymbols.h"
#include "platform/Crash.h"
#include "platform/FileSystem.h"

namespace Lumo {
namespace {

constexpr const char* kCrashFileName = "crash.txt";
constexpr unsigned kBestEffortSeconds = 10;
constexpr std::size_t kSafeReportCapacity = 64 * 1024;

// The first report is made here, without allocating.
char gSafeReport[kSafeReportCapacity];

void WriteSafeCrashFile(const Platform::FaultRecord& fault) {
  FixedText report(gSafeReport, sizeof gSafeReport - 1);
  WriteFaultReport(fault, SymbolNames::kStored, report);
  const std::size_t length = report.View().size();
  gSafeReport[length] = '\n';
  Platform::WriteWholeFileNow(kCrashFileName, gSafeReport, length + 1);
}

// The whole report replaces the first one only once it is complete on disk.
void WriteCrashFile(const std::string& report) {
  const auto file = Platform::File::OpenForReplacing(kCrashFileName);
  if (!file) return;
  const std::string text = report + "\n";
  if (file->Write(text.data(), text.size())) file->Close();
}

// The demo recorded up to the crash, then the application's own attachment; no demo is
// recorded or played any more.
CrashAttachment SaveAttachment() {
  CrashAttachment attachment;
  if (!gCrashApp) return attachment;
  attachment.fileName = gCrashApp->SaveDemoForCrashReport();
  attachment.attach = !attachment.fileName.empty();
  const std::string ownFile = gCrashApp->CrashAttachmentFileName();
  if (!ownFile.empty()) attachment = {ownFile, true};
  gCrashApp->Demo().recording = false;
  gCrashApp->Demo().playing = false;
  return attachment;
}

void OnFatalFault(const Platform::FaultRecord& fault) {
  WriteSafeCrashFile(fault);

  // From here on the steps may need what the fault broke (the heap, a lock it held).
  Platform::EndProcessAfter(kBestEffortSeconds);
  if (gCrashApp) gCrashApp->OnCrash();
  const std::string report = EnrichWithMapFile(BuildCrashReport(fault, gCrashApp));
  WriteCrashFile(report);
  const CrashAttachment attachment = SaveAttachment();
  Platform::EndProcessAfter(0);  // the window waits for the user
  ShowCrashDialog(CrashReportTitle(fault), report, attachment);
}

}  // namespace

void InstallCrashHandler() { Platform::InstallFatalFaultHandler(OnFatalFault); }

void RemoveCrashHandler() { Platform::RemoveFatalFaultHandler(); }

}  // namespace Lumo
