#include "engine/app/CrashReporter.h"

#include <atomic>
#include <string>
#include <string_view>

#include "engine/app/CrashReport.h"
#include "engine/app/CrashWindow.h"
#include "engine/app/FixedText.h"
#include "engine/app/CrashReportSource.h"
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

// A signal handler receives only the fault: the application it reports on has to be at hand
// without an owner to hand it in. Read by the handler alone.
std::atomic<CrashReportSource*> gSource{nullptr};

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

// The demo recorded up to the crash; no demo is recorded or played any more.
CrashAttachment SaveAttachment(CrashReportSource* source) {
  CrashAttachment attachment;
  if (!source) return attachment;
  attachment.fileName = source->SaveDemoForCrashReport();
  attachment.attach = !attachment.fileName.empty();
  return attachment;
}

void OnFatalFault(const Platform::FaultRecord& fault) {
  WriteSafeCrashFile(fault);

  // From here on the steps may need what the fault broke (the heap, a lock it held).
  Platform::EndProcessAfter(kBestEffortSeconds);
  CrashReportSource* const source = gSource.load();
  if (source) source->OnCrash();
  const std::string report = EnrichWithMapFile(BuildCrashReport(fault, source));
  WriteCrashFile(report);
  const CrashAttachment attachment = SaveAttachment(source);
  Platform::EndProcessAfter(0);  // the window waits for the user
  ShowCrashDialog(CrashReportTitle(fault), report, attachment, source);
}

}  // namespace

void InstallCrashHandler() { Platform::InstallFatalFaultHandler(OnFatalFault); }

void RemoveCrashHandler() { Platform::RemoveFatalFaultHandler(); }

void SetCrashReportSource(CrashReportSource& source) { gSource.store(&source); }

void WithdrawCrashReportSource(CrashReportSource& source) {
  CrashReportSource* expected = &source;
  gSource.compare_exchange_strong(expected, nullptr);
}

}  // namespace Lumo
