#pragma once

#include <map>
#include <string>

#include "engine/base/Clock.h"

namespace Lumo {

class HTTPDemoLink;

// What a submitted crash report holds, as form fields of a multipart/form-data POST.
struct CrashReportForm {
  std::map<std::string, std::string> extraFields;  // the application's own, sent first, in name order
  std::string product;
  std::string version;
  std::string userText;
  std::string errorTitle;
  std::string errorText;
  bool attach = false;     // a recorded demo goes with the report
  std::string attachment;  // its bytes
};

// The request body: one part per field, the attachment as "zelmor.dmo", the closing boundary.
std::string CrashReportBody(const CrashReportForm& form);
// The whole POST to "/vortan_error.php" of the host, body included.
std::string CrashReportRequest(const std::string& host, const std::string& body);

// Sends the report to the host ("name" or "name:port") and waits for the transfer to end,
// polling on the clock, its result passing through the demo link (null: none). When it
// fails, "Connection Failed" offers to try again (a new transfer of the same request).
void SubmitCrashReport(const std::string& host, const CrashReportForm& form, Clock& clock, HTTPDemoLink* demoLink);

}  // namespace Lumo
