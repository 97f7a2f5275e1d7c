#include "engine/app/CursorThread.h"

#include <chrono>
#include <climits>
#include <cstdint>

#include "engine/graphics/DDInterface.h"
#include "platform/PointerNews.h"
#include "platform/ThreadName.h"
#include "platform/Window.h"

namespace Lumo {

namespace {

constexpr auto kPointerSamplePeriod = std::chrono::milliseconds(10);

}  // namespace

void CursorThread::Start(DDInterface& display) {
  if (thread_.joinable()) return;
  running_ = true;
  stop_ = false;
  thread_ = std::thread([this, &display] { Run(display); });
}

void CursorThread::Run(DDInterface& display) {
  Platform::NameThisThread("Cursor");
  int lastX = INT_MIN;
  int lastY = INT_MIN;
  // The place sampled changes only when the main thread's pump brings pointer news: the
  // thread samples every 10 ms while news comes and sleeps while the pointer rests.
  std::uint64_t seen = Platform::PointerNews::Count();
  while (!stop_) {
    int x = 0;
    int y = 0;
    if (Platform::Window::PointerPosition(x, y) && (x != lastX || y != lastY)) {
      lastX = x;
      lastY = y;
      display.PlaceCursor(x, y);
      moved_ = true;
      Platform::Window::WakeUp();
    }
    std::this_thread::sleep_for(kPointerSamplePeriod);
    seen = Platform::PointerNews::WaitPast(seen);
  }
  running_ = false;
}

void CursorThread::Stop() {
  stop_ = true;
  Platform::PointerNews::Post();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

}  // namespace Lumo
