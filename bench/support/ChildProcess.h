// A program started for one measurement, in a process group of its own so that the helpers it
// starts end with it. The destructor always ends the whole group and reaps the program.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts `program` (searched in PATH when it has no slash) in `folder`. `inherited_fd`, when
  // not -1, is handed to the program as its descriptor 3.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, const std::string& folder, int inherited_fd = -1);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};
