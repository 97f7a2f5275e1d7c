#pragma once

#include "engine/base/Clock.h"

namespace Lumo {

// The system's monotonic clock. It holds nothing, so every owner may have its own.
class SystemClock : public Clock {
 public:
  std::uint64_t Nanoseconds() override;
  void Sleep(std::uint32_t milliseconds) override;
};

}  // namespace Lumo
