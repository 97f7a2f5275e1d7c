#pragma once

#include <functional>
#include <thread>

#include "platform/UniqueFd.h"

namespace Platform {

// A thread of its own asleep on one descriptor: each time the descriptor turns readable it
// calls onReadable there, which must take what came (or it is called again at once). What comes
// is heard at once, whatever the rest of the program is doing, and nothing is spent while
// nothing comes. The watch ends, waiting for its thread, when the descriptor fails or when it is
// stopped.
class ReadableWatch {
 public:
  ReadableWatch() = default;
  ~ReadableWatch() { Stop(); }
  ReadableWatch(const ReadableWatch&) = delete;
  ReadableWatch& operator=(const ReadableWatch&) = delete;

  // False when the watch runs already or its thread could not be made ready.
  bool Start(int fd, std::function<void()> onReadable);
  // Ends the thread and waits for it; the descriptor stays open. Not from onReadable.
  void Stop();

 private:
  void Run();

  int fd_ = -1;
  // Made readable to end the watch.
  UniqueFd stop_;
  std::function<void()> onReadable_;
  std::thread thread_;
};

}  // namespace Platform
