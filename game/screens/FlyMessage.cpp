/*
 * Adds a timed rest to the fly-in dialog: Tick counts the updates spent in kShown, then starts the
 * flight out.
 */
#include "game/screens/FlyMessage.h"

#include <algorithm>

#include "engine/widgets/ButtonWidget.h"

namespace Lumo {
namespace {

constexpr int kMessageDialogId = 555;
constexpr int kMessageAnswer = 1000;

}  // namespace

FlyMessage::FlyMessage(const std::string& path, const std::wstring& text, const ScreenServices& services)
    : FlyWidget_t(path, kMessageDialogId, true, services) {
  // A missing "Label", or one that is no ButtonWidget, casts to null and the text is dropped.
  if (auto* label = dynamic_cast<ButtonWidget*>(GetUIDescription()->FindControl("Label"))) label->label = text;
  modal = true;
}

int FlyMessage::PlainUpdates() const {
  // With displayTime 100 and shownCounter 0 this gives 99; the 100th update starts the departure.
  return state == kShown ? std::max(0, displayTime - shownCounter - 1) : FlyWidget_t::PlainUpdates();
}

void FlyMessage::Tick() {
  FlyWidget_t::Tick();
  if (state == kShown && ++shownCounter >= displayTime) {
    answer = kMessageAnswer;
    state = kFlyingOut;
  } else if (state == kDone) {
    result = kMessageAnswer;
  }
}

}  // namespace Lumo
