#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// How a test starts a program of the project: where, where its standard output goes and what
// it finds in its environment beyond the test's own.
struct ProgramRun {
  std::string folder = {};                    // its working folder; empty: the test's own
  std::string outputFile = {};                // its standard output, written afresh; empty: the test's
  std::string errorFile = {};                 // its standard error, likewise
  std::vector<std::string> environment = {};  // "NAME=value" entries that replace the test's own of that name
};

// Starts the program (no shell) with the arguments and waits for it to end: its exit code, or
// -1 when it did not start or did not exit by itself.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments, const ProgramRun& run = {});

// Starts the program as RunProgram does without waiting for it: its process id, or -1 when it
// did not start.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments, const ProgramRun& run = {});
// Waits for a started program to end while it works: its exit code, or -1 when it did not exit
// by itself. One whose processor time (with that of the processes it started) stands still for
// the stall limit is given up on, a failure that names it as `what` and the limit: it is killed
// then, so it never outlives the test.
int WaitForProgram(pid_t child, const std::string& what = "the program's end");
// Ends a started program at once unless it has ended by itself: its exit code, or -1 when it
// was still running (or did not exit by itself).
int StopProgram(pid_t child);
