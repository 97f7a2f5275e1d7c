#pragma once

#include <array>

#include "engine/widgets/CheckboxListener.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/DialogListener.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/ListListener.h"
#include "engine/widgets/SliderListener.h"
#include "game/screens/TransitionCallback.h"

namespace Lumo {

// The base of every game screen and of the game's dialogs: a Dialog without frame image,
// texts or built-in buttons that listens to every kind of control a UI file can make, so a
// screen overrides only the callbacks it uses. By default it reacts to nothing (list clicks,
// checkbox toggles, slider moves and dialog answers are ignored) and accepts every edit
// key, character and text.
class BaseDialogWidget : public Dialog,
                         public TransitionCallback,
                         public ListListener,
                         public CheckboxListener,
                         public SliderListener,
                         public EditListener,
                         public DialogListener {
 public:
  BaseDialogWidget(int dialogId, bool isModal);

  // The application's screen switch made the screen visible and added it to the tree.
  virtual void OnScreenShown() {}
  // The screen switch hid the screen; it is removed from the tree next.
  virtual void OnScreenHidden() {}

  // Written by the screen switch when it shows the screen (the first two); their meaning
  // belongs to the screen that reads them.
  std::array<int, 6> screenParameters{};
};

}  // namespace Lumo
