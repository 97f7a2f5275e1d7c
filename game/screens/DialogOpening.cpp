#include "game/screens/DialogOpening.h"

#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/GameContext.h"

namespace Lumo {

Dialog* OpenThroughApplication(std::unique_ptr<Dialog> dialog, DialogListener* listener) {
  dialog->dialogListener = listener;
  if (!GameContext::Current().AttachDialog(dialog.get())) return nullptr;
  Dialog* opened = dialog.release();
  if (opened->Manager()) opened->Manager()->MoveFocusTo(opened);
  return opened;
}

}  // namespace Lumo
