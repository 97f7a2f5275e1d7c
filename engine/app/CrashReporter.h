#pragma once

namespace Lumo {

class CrashReportSource;

// The crash reporter: on a fatal signal it writes "crash.txt" in the current folder, first
// with only async-signal-safe calls (names as the loader stores them, no application lines),
// then, as best it can, the whole report (readable names, the application's lines, names
// from a map file) in its place. It saves a demo being recorded through the application's
// hook, and shows the report in the crash window. The report is not put on the clipboard:
// the clipboard's toolkit is no place to be inside a fault. A second fault ends the process
// at once, and so does a best-effort step that hangs for ten seconds.
//
// Every program with an application object installs it before its entry runs.
void InstallCrashHandler();
void RemoveCrashHandler();

// The application whose lines, demo and fields go into a report: given by the application
// object when it is made, withdrawn when it goes (nothing when another was given since);
// without one a report has only the fault's part. A fatal signal's handler is given nothing
// but the fault, so the reporter keeps this one pointer for the whole process; nothing
// else reaches the application through it.
void SetCrashReportSource(CrashReportSource& source);
void WithdrawCrashReportSource(CrashReportSource& source);

}  // namespace Lumo
