#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/DialogListener.h"
#include "engine/widgets/WidgetHost.h"

namespace Lumo::Testing {

// The application as the toolkit sees it, scripted by the test: the host of the test's
// widget manager. Each pump step runs the test's step function, which returns false to
// make the application leave its loop.
class FakeWidgetHost : public WidgetHost, public DialogListener {
 public:
  void ChooseCursor(int cursor) override { cursors.push_back(cursor); }
  bool HardwareRenderingActive() const override { return false; }
  bool PumpUntilUpdate() override {
    ++pumpSteps;
    return pumpStep ? pumpStep() : false;
  }
  void CloseDialog(int id) override { closedDialogs.push_back(id); }
  DialogListener* DefaultDialogListener() override { return this; }
  void PutTextOnClipboard(const std::string& text) override { clipboard = text; }
  std::string TakeTextFromClipboard() override { return clipboard; }
  bool TabletMode() const override { return tablet; }
  bool ExtendedCharacters() const override { return extendedCharacters; }
  void ShowSystemCaret(int x, int y) override {
    caretEvents.push_back("show " + std::to_string(x) + "," + std::to_string(y));
  }
  void PlaceSystemCaret(int x, int y) override {
    caretEvents.push_back("place " + std::to_string(x) + "," + std::to_string(y));
  }
  void HideSystemCaret() override { caretEvents.push_back("hide"); }

  void OnDialogButtonPressed(int dialogId, int buttonId) override {
    dialogEvents.push_back("pressed " + std::to_string(dialogId) + " " + std::to_string(buttonId));
  }
  void OnDialogButtonClicked(int dialogId, int buttonId) override {
    dialogEvents.push_back("clicked " + std::to_string(dialogId) + " " + std::to_string(buttonId));
  }

  std::vector<int> cursors;
  std::function<bool()> pumpStep;
  int pumpSteps = 0;
  std::vector<int> closedDialogs;
  std::string clipboard;
  bool tablet = false;
  bool extendedCharacters = true;
  std::vector<std::string> caretEvents;
  std::vector<std::string> dialogEvents;
};

}  // namespace Lumo::Testing
