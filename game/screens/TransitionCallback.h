#pragma once

namespace Lumo {

// What the screen switch tells the incoming screen before it hides, resizes and shows it.
// Every screen leaves it empty; deleting a screen through this interface deletes the whole
// screen.
class TransitionCallback {
 public:
  virtual ~TransitionCallback() = default;
  virtual void OnTransitionStart(int /*transition*/) {}
};

}  // namespace Lumo
