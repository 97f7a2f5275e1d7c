#pragma once

#include <memory>
#include <string>

#include "platform/UniqueFd.h"

namespace Platform {

// One running copy of the program per user: a lock file named product + "Mutex" and a
// local socket named product + "Notify", both in the user's runtime folder. A second copy
// finds the lock taken, knocks on the socket so the running copy comes to the front, and
// ends. Only knocks from the same user are heard.
class SingleInstance {
 public:
  // The lock for this product, or null when another copy holds it.
  static std::unique_ptr<SingleInstance> Acquire(const std::string& productName);
  // Asks the running copy to come forward; false when nobody listens.
  static bool NotifyRunning(const std::string& productName);

  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another copy knocked since the last call; never blocks.
  bool TakeNotification();

 private:
  SingleInstance(UniqueFd lock, UniqueFd listener, std::string socketPath);

  UniqueFd lock_;
  UniqueFd listener_;
  std::string socketPath_;
};

}  // namespace Platform
