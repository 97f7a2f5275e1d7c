#pragma once

namespace Lumo {

// What a button reports, each call with the button's id first. A user class adds this as a
// further base and overrides what it needs; the base bodies do nothing.
class ButtonListener {
 public:
  virtual ~ButtonListener() = default;

  // Every press; the base turns it into OnButtonPressed.
  virtual void OnButtonPressedClicks(int id, int /*clicks*/) { OnButtonPressed(id); }
  virtual void OnButtonPressed(int /*id*/) {}
  // A release over the button while the application has the focus.
  virtual void OnButtonClicked(int /*id*/) {}
  // Every tick while the button is pressed and hovered.
  virtual void OnButtonHeld(int /*id*/) {}
  virtual void OnButtonHover(int /*id*/) {}
  virtual void OnButtonUnhover(int /*id*/) {}
  // The pointer moved over the button, in the button's coordinates.
  virtual void OnButtonPointerMove(int /*id*/, int /*x*/, int /*y*/) {}
  // Never called by the toolkit; buttons with a timer of their own report through it.
  virtual void OnButtonTimeout(int /*id*/) {}
};

}  // namespace Lumo
