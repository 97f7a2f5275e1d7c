/*
 * Hands Dialog just the id and modality, leaving the rest empty.
 */
#include "game/screens/BaseDialogWidget.h"

namespace Lumo {

BaseDialogWidget::BaseDialogWidget(int dialogId, bool isModal)
    : Dialog(nullptr, nullptr, dialogId, isModal, L"", L"", L"", kNoButtons) {}

}  // namespace Lumo
