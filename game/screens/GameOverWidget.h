#pragma once

#include <memory>

#include "game/app/DialogId.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/StoryPages.h"

namespace Lumo {

class UIDescription_t;
struct ScreenServices;

// The screen after the adventure's last level (id 999, modal): the closing story of
// "data/gameover.txt" on black, advanced with the "Done" button (id 1 of "UI/gameover.txt"),
// a click anywhere or Escape. A click while a page runs completes its item or ends its hold;
// on a finished page it turns the page, and after the last page it leads to the high-score
// screen when the final score entered the table, else to the main menu.
class GameOverWidget : public BaseDialogWidget {
 public:
  static constexpr int kDialogId = DialogId::kGameOver;
  static constexpr int kDoneButtonId = 1;
  static constexpr const char* kUiFile = "UI/gameover.txt";
  static constexpr const char* kStoryFile = "data/gameover.txt";

  // The services outlive the screen.
  explicit GameOverWidget(const ScreenServices& services);
  ~GameOverWidget() override;

  // The story is read anew at every showing and freed at every hiding.
  void OnScreenShown() override;
  void OnScreenHidden() override;
  void Tick() override;
  // Its pages follow one another by their timers.
  int PlainUpdates() const override { return 0; }
  void Paint(Graphics& graphics) override;
  // A press on the screen itself acts as "Done".
  void OnClickDown(int px, int py, int clickCode) override;
  // Escape acts as "Done".
  void OnKeyReleased(int keyCode) override;
  void OnButtonHover(int buttonId) override;
  void OnButtonClicked(int buttonId) override;

  const StoryPages_t& Pages() const { return pages_; }
  Widget* DoneButton() const { return done_; }
  UIDescription_t* Description() const { return description_.get(); }

 private:
  // "HelpNext" while a further page follows, else "HelpDone".
  void UpdateButtonCaption();

  const ScreenServices& services_;
  std::unique_ptr<UIDescription_t> description_;
  Widget* done_ = nullptr;
  StoryPages_t pages_;
};

}  // namespace Lumo
