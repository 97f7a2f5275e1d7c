#pragma once

namespace Lumo {

// Told how a story runs: each text item as it starts and as its time is over, and the end of
// the last page.
class HistoryListener {
 public:
  virtual ~HistoryListener() = default;
  virtual void OnItemStarted(int /*itemIndex*/) {}
  virtual void OnItemFinished(int /*itemIndex*/) {}
  virtual void OnPagesFinished() {}
};

}  // namespace Lumo
