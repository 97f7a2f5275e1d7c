#pragma once

#include <cstdint>
#include <string>

namespace Lumo {

// How an HTTP transfer's results pass through a demo. The transfer calls PassHttpResult on
// the main thread each time before its result is read:
// - while a demo records, a result that differs from the last one passed is written as the
//   transfer's record (its id, the result code, and the content, or an empty text while the
//   result is 2, "in progress");
// - while a demo plays, the record that is due now is taken when it is this transfer's: the
//   result and the content become the recorded ones. A record of another transfer is left
//   for that one, and nothing else is read. A played transfer starts no worker
//   (DemoPlaying) and stays in progress until its record comes.
// Either way `lastReported` follows what passed through the demo.
class DemoHttpResults {
 public:
  virtual ~DemoHttpResults() = default;

  virtual bool DemoPlaying() const = 0;
  virtual void PassHttpResult(std::int32_t transferId, int& result, std::string& content, int& lastReported) = 0;
};

}  // namespace Lumo
