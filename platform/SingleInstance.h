#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/ReadableWatch.h"
#include "platform/UniqueFd.h"

namespace Platform {

// One running copy of the program per user: a lock file named product + "Mutex" and a
// local socket named product + "Notify", both in the user's runtime folder. A second copy
// finds the lock taken, knocks on the socket so the running copy comes to the front, and
// ends. Only knocks from the same user are heard.
class SingleInstance {
 public:
  // The lock for this product, or null when another copy holds it. Knocks that come before
  // HearKnocks wait on the socket for it.
  static std::unique_ptr<SingleInstance> Acquire(const std::string& productName);
  // Asks the running copy to come forward; false when nobody listens.
  static bool NotifyRunning(const std::string& productName);

  // Ends the listening (waiting for it), then gives up the socket and the lock.
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // From now on a thread of its own takes each knock as it comes and calls onKnock there,
  // which should only wake whoever calls TakeNotification. Called once; the thread it starts
  // should come after what the program forks as it starts (a helper of the desktop's).
  void HearKnocks(std::function<void()> onKnock);
  // True when another copy knocked since the last call; never blocks.
  bool TakeNotification();

 private:
  SingleInstance(UniqueFd lock, UniqueFd listener, std::string socketPath);
  // Takes every knock waiting on the socket, on the watch's thread; true when one came from
  // this user.
  bool TakeKnocks();

  UniqueFd lock_;
  UniqueFd listener_;
  std::string socketPath_;
  std::atomic<bool> knocked_{false};
  ReadableWatch knocks_;
};

}  // namespace Platform
