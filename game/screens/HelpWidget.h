#pragma once

#include <memory>

#include "game/app/DialogId.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/HelpPages.h"

namespace Lumo {

class UIDescription_t;
struct ScreenServices;

// The modal help dialog (id 333) of "UI/Help.txt" over the pages of "data/help.txt": "Next"
// (1), "Close" (2) and "Prev" (3). Close reports (333, 2) to the dialog listener, which
// closes it; Next with no page at all reports (333, 1) instead. The main menu opens it on
// page 0 with every page, the play screen on one page alone.
class HelpWidget_t : public BaseDialogWidget {
 public:
  static constexpr int kDialogId = DialogId::kHelp;
  static constexpr int kNextButtonId = 1;
  static constexpr int kCloseButtonId = 2;
  static constexpr int kPrevButtonId = 3;
  static constexpr int kClosedResult = 1000;

  // The "DontShow" box and its label show only when asked for. The services outlive the
  // dialog.
  HelpWidget_t(bool showDontShow, const ScreenServices& services);
  // Every page from the first, over the whole window, answering to the listener (which
  // closes it); null without an application.
  static HelpWidget_t* Open(const ScreenServices& services, DialogListener* listener);
  ~HelpWidget_t() override;

  // Page n of a fresh dialog, never beyond the last.
  void GoToPage(int n);
  // One page alone: "Close" shown, "Next" and "Prev" hidden.
  void SetSinglePage(bool single);
  void UpdateButtons();

  void Paint(Graphics& graphics) override;
  // Escape acts as "Next", or as "Close" on a page shown alone.
  void OnKeyReleased(int keyCode) override;
  void OnButtonHover(int buttonId) override;
  void OnButtonClicked(int buttonId) override;
  // The current player's "do not show the help again" mark.
  void OnCheckboxToggled(int checkboxId, bool checked) override;

  const HelpPages_t& Pages() const { return pages_; }
  Widget* NextButton() const { return next_; }
  Widget* PrevButton() const { return prev_; }
  Widget* CloseButton() const { return close_; }
  UIDescription_t* Description() const { return description_.get(); }

 private:
  const ScreenServices& services_;
  bool singlePage_ = false;
  std::unique_ptr<UIDescription_t> description_;
  HelpPages_t pages_;
  Widget* next_ = nullptr;
  Widget* prev_ = nullptr;
  Widget* close_ = nullptr;
};

}  // namespace Lumo
