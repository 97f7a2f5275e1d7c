/*
 * Closes the descriptor, clearing the field first so it is closed once.
 */
#include "platform/UniqueFd.h"

#include <unistd.h>

namespace Platform {

bool UniqueFd::Reset() { return fd_ < 0 || ::close(std::exchange(fd_, -1)) == 0; }

}  // namespace Platform
