#pragma once

#include <string>

namespace Lumo {

class DialogListener;

// What the toolkit needs of the application that runs it. The application object
// implements it and hands itself to the widget manager it makes; tests hand in a fake. The
// toolkit never links the application: everything it asks of it goes through here, from
// the manager a widget belongs to.
class WidgetHost {
 public:
  virtual ~WidgetHost() = default;

  // Sets and shows the pointer's cursor: 0 arrow, 1 hand, 2 dragging, 3 text beam.
  virtual void ChooseCursor(int cursor) = 0;
  // True while the display draws through the 3-D renderer.
  virtual bool HardwareRenderingActive() const = 0;
  // Runs the frame loop until at least one update has run: true then, false when the
  // application is leaving its loop.
  virtual bool PumpUntilUpdate() = 0;
  // Closes the open dialog with that id: out of the tables, detached, its modal layer
  // popped, deleted after the current update. Nothing when none is open.
  virtual void CloseDialog(int id) = 0;
  // The listener a new dialog reports to once it joins the manager, unless its owner set
  // another before.
  virtual DialogListener* DefaultDialogListener() = 0;

  // Clipboard text, narrow (one byte per character).
  virtual void PutTextOnClipboard(const std::string& text) = 0;
  virtual std::string TakeTextFromClipboard() = 0;

  // The system reports a pen computer: edit fields then drive a system caret.
  virtual bool TabletMode() const = 0;
  // Edit fields accept characters beyond 127 (on by default).
  virtual bool ExtendedCharacters() const = 0;
  // The system caret of the main window, in window coordinates.
  virtual void ShowSystemCaret(int x, int y) = 0;
  virtual void PlaceSystemCaret(int x, int y) = 0;
  virtual void HideSystemCaret() = 0;
};

}  // namespace Lumo
