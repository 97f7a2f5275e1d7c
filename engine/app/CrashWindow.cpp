/*
 * Shows the crash report in a message box and, if the user chooses so, sends it. ShowCrashDialog
 * cuts the text down for the screen only; the form for the server gets the full report. Sending
 * needs a host, permission and an application, and takes place after the box has closed.
 */
#include "engine/app/CrashWindow.h"

#include <algorithm>
#include <vector>

#include "engine/app/CrashReportSubmission.h"
#include "engine/app/CrashReportSource.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"

namespace Lumo {
namespace {

constexpr const char* kHeaderText = "An unexpected error has occured!";
// A box larger than the screen would hide its button; "crash.txt" keeps the whole report.
constexpr std::size_t kShownLines = 40;
// The dots count towards the length: a longer line keeps 97 characters and gets "..." behind them.
constexpr std::size_t kShownLineLength = 100;

// The report as the box shows it: line feeds only, no more lines than fit on a screen, and
// long lines (C++ names can be very long) cut.
std::string ShownReport(const std::string& report) {
  std::string shown;
  std::size_t lines = 0;
  for (std::size_t start = 0; start < report.size();) {
    // The last line may lack a line feed; find then gives npos, and the minimum turns that into
    // the end of the text.
    const std::size_t end = std::min(report.find('\n', start), report.size());
    std::string line = report.substr(start, end - start);
    // The carriage return goes first, so that it does not count towards the line's length.
    if (line.ends_with('\r')) line.pop_back();
    if (line.size() > kShownLineLength) line = line.substr(0, kShownLineLength - 3) + "...";
    // With 41 lines or more, the first 40 are shown and "..." takes the place of the rest.
    if (++lines > kShownLines) return shown + "...";
    shown += line + (end < report.size() ? "\n" : "");
    start = end + 1;
  }
  return shown;
}

// Gives an empty string when the file cannot be opened, measured or read in full, so a failed read
// does not leave a block of zero bytes.
std::string ReadWholeFile(const std::string& path) {
  const auto file = Platform::File::OpenForReading(path);
  const auto size = file ? file->Size() : std::nullopt;
  std::string bytes(size.value_or(0), '\0');
  if (size && !file->ReadExactly(bytes.data(), bytes.size())) bytes.clear();
  return bytes;
}

CrashReportForm FormFor(const std::string& title, const std::string& report, const CrashAttachment& attachment,
                        CrashReportSource& application) {
  CrashReportForm form;
  // The application fills the form first; the title, text and attachment mark set afterwards
  // replace whatever it put there.
  application.FillCrashReportFields(form);
  form.errorTitle = title;
  form.errorText = report;
  form.attach = attachment.attach;
  if (attachment.attach) form.attachment = ReadWholeFile(attachment.fileName);
  return form;
}

}  // namespace

// One settings object for the whole program, made on the first call. Changes through the reference
// take effect the next time the crash window is shown.
CrashSubmissionSettings& CrashSubmission() {
  static CrashSubmissionSettings settings;
  return settings;
}

void ShowCrashDialog(const std::string& title, const std::string& report, const CrashAttachment& attachment,
                     CrashReportSource* application) {
  const CrashSubmissionSettings& settings = CrashSubmission();
  // The application must be there because it supplies the form's fields, the clock and the demo
  // link.
  const bool offerSending = settings.submissionAllowed && !settings.reportServerHost.empty() && application;
  const std::vector<std::string> buttons =
      offerSending ? std::vector<std::string>{"Send Report", "Close Now"} : std::vector<std::string>{"Close Now"};
  const int answer = Platform::ShowChoiceBox(std::string(kHeaderText) + "\n\n" + ShownReport(report), "Fatal Error!",
                                             Platform::kMbIconError, buttons);
  // The answer is the button's position. Without "Send Report", "Close Now" is itself number 0, so
  // offerSending has to be tested again.
  if (offerSending && answer == 0) {
    SubmitCrashReport(settings.reportServerHost, FormFor(title, report, attachment, *application),
                      application->AppClock(), application->TransferDemoLink());
  }
}

}  // namespace Lumo
