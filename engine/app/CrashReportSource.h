#pragma once

#include <string>

#include "engine/base/Clock.h"

namespace Lumo {

class HTTPDemoLink;
struct CrashReportForm;

// What the crash reporter asks of the application when the program faults. The application
// gives itself to the reporter when it is made and takes itself back when it goes.
class CrashReportSource {
 public:
  virtual ~CrashReportSource() = default;

  // First step of a crash report: silence, hide the window, the plain arrow.
  virtual void OnCrash() = 0;
  // The crash report's application lines; empty: none.
  virtual std::string CrashReportText() = 0;
  // Saves the demo being recorded, ended by an idle record, and gives the saved file's name
  // (empty when no demo records); from then on no demo records or plays.
  virtual std::string SaveDemoForCrashReport() = 0;
  // The application's fields of a submitted report: product, version and its own.
  virtual void FillCrashReportFields(CrashReportForm& form) = 0;
  // The clock a report's transfer polls on, and the demo its result passes through.
  virtual Clock& AppClock() = 0;
  virtual HTTPDemoLink* TransferDemoLink() = 0;
};

}  // namespace Lumo
