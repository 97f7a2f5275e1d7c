#pragma once

#include <string>

namespace Lumo {

class CrashReportSource;

// The file that goes with a submitted report: the demo recorded up to the crash, or the one
// the application names.
struct CrashAttachment {
  std::string fileName;
  bool attach = false;
};

// Where crash reports may be sent. Nothing in this program names a report server, so the
// crash window offers only "Close Now". A build that has a server sets its host here from a
// setting of its own, never from an address written into the code.
struct CrashSubmissionSettings {
  std::string reportServerHost;
  bool submissionAllowed = true;
};
CrashSubmissionSettings& CrashSubmission();

// Shows "Fatal Error!" with the report through the desktop's message box and returns when it
// was closed, by "Close Now" or by its close box. With a report server and an application,
// "Send Report" comes first and sends the report before the window ends.
void ShowCrashDialog(const std::string& title, const std::string& report, const CrashAttachment& attachment,
                     CrashReportSource* application);

}  // namespace Lumo
