#pragma once

namespace Lumo {

class ListListener {
 public:
  virtual ~ListListener() = default;

  virtual void OnListLineClicked(int /*id*/, int /*line*/, int /*clicks*/) {}
  // The list left its widget manager.
  virtual void OnListClosed(int /*id*/) {}
  // The line under the pointer changed; -1 is none.
  virtual void OnListHiliteMoved(int /*id*/, int /*oldLine*/, int /*newLine*/) {}
};

}  // namespace Lumo
