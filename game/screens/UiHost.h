#pragma once

#include <string>

namespace Lumo {

class Dialog;
class FontHost;

// What the screen framework asks of the application: the dialogs it holds, the files and
// fonts the UI descriptions name, and how updates are paced. The application implements it;
// this base answers as no application would: no dialog is held, no file exists, no font
// loads, the framework steps its fractions itself and the developer keys are off.
class UiHost {
 public:
  virtual ~UiHost() = default;

  // Opens the dialog under its id (closing another of that id first): true when the
  // application took it over and owns it from then on; false leaves it with the caller.
  virtual bool AttachDialog(Dialog* /*dialog*/) { return false; }
  // The open dialog with that id, or null; closing removes it at once and deletes it later.
  virtual Dialog* FindDialog(int /*id*/) { return nullptr; }
  virtual void CloseDialog(int /*id*/) {}
  // Through the archive layer and the demo: while a demo plays the answer comes from it.
  virtual bool CheckFileExists(const std::string& /*path*/) { return false; }
  // Loads the layer pictures of image fonts and shows their errors; null without one.
  virtual FontHost* ApplicationFontHost() { return nullptr; }
  // The application hands the widget tree fractions of an update itself.
  virtual bool FractionalUpdatesOn() const { return false; }
  // Ctrl+Alt+D has switched the developer keys on.
  virtual bool DeveloperKeysOn() const { return false; }
};

}  // namespace Lumo
