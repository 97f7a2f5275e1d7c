/*
 * Packs a crash report into an HTTP POST and sends it while the caller waits. SubmitCrashReport
 * builds the request once, then makes one attempt per pass of its outer loop, while the inner loop
 * polls the transfer. It returns nothing, so the caller cannot tell a sent report from one given
 * up.
 */
#include "engine/app/CrashReportSubmission.h"

#include "engine/app/HTTPTransfer.h"
#include "platform/Desktop.h"

namespace Lumo {
namespace {

// The Content-Type header carries it as written here. In the body each part starts with two more
// hyphens before it, and the closing one has two behind it as well.
constexpr const char* kBoundary = "---------------------------7d3e1f30eec";
constexpr int kPollMs = 20;

// The empty line ends the part's headers; the last CR LF separates the value from the next
// boundary.
std::string Part(const std::string& name, const std::string& value) {
  return std::string("--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value +
         "\r\n";
}

}  // namespace

std::string CrashReportBody(const CrashReportForm& form) {
  std::string body;
  for (const auto& [name, value] : form.extraFields) body += Part(name, value);
  body += Part("prod", form.product);
  body += Part("version", form.version);
  body += Part("usertext", form.userText);
  body += Part("errortitle", form.errorTitle);
  body += Part("errortext", form.errorText);
  if (form.attach) {
    body += std::string("--") + kBoundary +
            "\r\nContent-Disposition: form-data; name=\"demofile\"; filename=\"zelmor.dmo\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n" +
            form.attachment + "\r\n";
  }
  body += std::string("--") + kBoundary + "--\r\n";
  return body;
}

std::string CrashReportRequest(const std::string& host, const std::string& body) {
  // Content-Length counts the bytes of the body alone, so the body has to be complete before the
  // headers are made.
  return std::string("POST /vortan_error.php HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=") + kBoundary +
         "\r\nUser-Agent: Mozilla/4.0 (compatible; zelmor)\r\nHost: " + host +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void SubmitCrashReport(const std::string& host, const CrashReportForm& form, Clock& clock, HTTPDemoLink* demoLink) {
  const std::string request = CrashReportRequest(host, CrashReportBody(form));
  HTTPTransfer transfer(clock, demoLink);
  for (;;) {
    transfer.SendRequest(host, request);
    int result = HTTPTransfer::kInProgress;
    for (;;) {
      transfer.UpdateStatus();
      result = transfer.Result();
      if (result != HTTPTransfer::kNotStarted && result != HTTPTransfer::kInProgress) break;
      clock.Sleep(kPollMs);
    }
    // An aborted transfer ends the matter like a finished one; any other result leads to the
    // question below.
    if (result == HTTPTransfer::kFinished || result == HTTPTransfer::kAborted) return;
    // The same transfer object serves the next attempt, so it is cleared before SendRequest is
    // called again.
    transfer.Reset();
    if (Platform::ShowMessageBox("Failed to connect to server.", "Connection Failed",
                                 Platform::kMbRetryCancel | Platform::kMbIconError) != Platform::kIdRetry) {
      return;
    }
  }
}

}  // namespace Lumo
