#pragma once

#include <functional>
#include <memory>

#include "platform/ReadableWatch.h"
#include "platform/UniqueFd.h"

namespace Platform {

// The requests to end the program that come from outside it, as signals: TERM (a service
// manager, a session that logs out, kill), HUP (the terminal or the session went away) and INT
// (Ctrl+C). While a catcher exists, the first of each only marks that an end was asked and
// wakes whoever listens; the program then ends in order, asking nobody anything. The same
// signal again takes its default action and ends the process at once, should that orderly end
// hang. A signal the program was started with ignored (nohup) stays ignored. SDL is told to
// leave these signals alone. One catcher at a time.
class StopSignals {
 public:
  // Null when a catcher exists already.
  static std::unique_ptr<StopSignals> Catch();

  // Ends the listening (waiting for it) and gives the signals back the handling they had.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // From now on a thread of its own calls onStop at each request as it comes, which should
  // only wake whoever calls Asked. Called once; the thread it starts should come after what
  // the program forks as it starts (a helper of the desktop's).
  void HearStops(std::function<void()> onStop);
  // True once an end was asked since Catch; never blocks.
  bool Asked() const;

 private:
  explicit StopSignals(UniqueFd news);

  // Written by the signal handler at each request.
  UniqueFd news_;
  ReadableWatch requests_;
};

}  // namespace Platform
