#pragma once

#include <string>

namespace Lumo {

// How a result from outside the program passes through a demo: recorded while a demo
// records, replaced by the recorded value while one plays, and left as it is otherwise.
// The application provides it; lower layers that take outside results (the hardware
// tester) are given it.
class DemoSync {
 public:
  virtual ~DemoSync() = default;

  // While a demo plays, the world is not asked: the values come from the demo.
  virtual bool DemoPlaying() const = 0;
  virtual void DemoSyncText(std::string& text) = 0;
  virtual void DemoSyncFlag(bool& flag) = 0;
};

}  // namespace Lumo
