#pragma once

#include <sys/inotify.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// The changes the kernel reports in one folder (not below it), read one at a time as they come:
// the files made, opened, written, closed and renamed there.
class DataFolderWatch {
 public:
  struct Change {
    std::uint32_t mask = 0;  // one IN_* bit
    std::string name;        // the entry in the folder
    std::chrono::steady_clock::time_point seen;
  };

  // Watches the folder, which must exist.
  explicit DataFolderWatch(const std::string& folder);
  ~DataFolderWatch();
  DataFolderWatch(const DataFolderWatch&) = delete;
  DataFolderWatch& operator=(const DataFolderWatch&) = delete;

  bool Watching() const { return watch_ >= 0; }
  // The next change, waiting until the deadline at most; nothing when none came by then.
  std::optional<Change> Next(std::chrono::steady_clock::time_point deadline);

 private:
  int fd_ = -1;
  int watch_ = -1;
  // Changes read from the kernel that Next has not handed out yet.
  std::string pending_;
};
