#pragma once

#include <string>
#include <vector>

// How a test starts a program of the project: where, where its standard output goes and what
// it finds in its environment beyond the test's own.
struct ProgramRun {
  std::string folder = {};                    // its working folder; empty: the test's own
  std::string outputFile = {};                // its standard output, written afresh; empty: the test's
  std::vector<std::string> environment = {};  // "NAME=value" entries that replace the test's own of that name
};

// Starts the program (no shell) with the arguments and waits for it to end: its exit code, or
// -1 when it did not start or did not exit by itself.
int RunProgram(const std::string& program, const std::vector<std::string>& arguments, const ProgramRun& run = {});
