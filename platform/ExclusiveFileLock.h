#pragma once

#include <string>

#include "platform/UniqueFd.h"

namespace Platform {

// An exclusive lock on a file kept for it alone, taken when made (waiting for whoever holds
// it, in this process or another) and given up when gone; the lock goes with a process that
// ends. The file is made (0644 less the umask) when it is missing and never removed: removing
// it would let a copy that still waits on the removed file and one that makes it again hold
// the lock together, and a file left behind holds no lock.
//
// The lock is advisory (only those who take it wait for it) and best effort: where the file
// cannot be made (a folder that cannot be written, where the change that wanted it fails
// anyway) or the file system keeps no locks, the holder goes on without it.
class ExclusiveFileLock {
 public:
  explicit ExclusiveFileLock(const std::string& path);
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

 private:
  UniqueFd file_;
};

}  // namespace Platform
