/*
 * Opens or creates the file, then blocks in flock, asking again whenever a signal interrupts the
 * wait.
 */
#include "platform/ExclusiveFileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace Platform {

ExclusiveFileLock::ExclusiveFileLock(const std::string& path)
    : file_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
  while (file_ && ::flock(file_.Get(), LOCK_EX) != 0 && errno == EINTR) {
  }
}

}  // namespace Platform
