/*
 * Ties the name dialog to its edit field, which the constructor looks up once and the other
 * methods can do without. Enter is passed on as button 1, so both ways of confirming go through
 * the same check.
 */
#include "game/screens/UserNameDialog.h"

#include "engine/base/TextConversion.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/PlayerNameRule.h"

namespace Lumo {

UserNameDialog::UserNameDialog(const std::string& path, const ScreenServices& services)
    : FlyWidget_t(path, 0, true, services) {
  edit_ = dynamic_cast<EditWidget*>(GetUIDescription()->FindControl("Edit"));
  if (edit_) edit_->maxCharacters = kMaxNameLength;
}

std::wstring UserNameDialog::Name() const { return edit_ ? edit_->text : std::wstring(); }

void UserNameDialog::Tick() {
  // Moving the focus needs a manager, so the request waits for the first tick that finds one.
  if (focusPending_ && Manager()) {
    focusPending_ = false;
    if (edit_) Manager()->MoveFocusTo(edit_);
  }
  FlyWidget_t::Tick();
}

void UserNameDialog::Paint(Graphics& graphics) {
  FlyWidget_t::Paint(graphics);
  GetUIDescription()->PaintImages(graphics, 0);
}

bool UserNameDialog::AcceptsEditChar(int /*editId*/, wchar_t character) { return IsPlayerNameCharacter(character); }

void UserNameDialog::OnEditTextEntered(int /*editId*/, const std::wstring& /*text*/) { OnButtonClicked(1); }

void UserNameDialog::OnButtonClicked(int buttonId) {
  // Trimming comes before the test, so a name of blanks counts as empty.
  if (edit_) edit_->ReplaceText(TrimWhitespaceW(edit_->text), true);
  if (buttonId == 1 && Name().empty()) return;
  FlyWidget_t::OnButtonClicked(buttonId);
}

}  // namespace Lumo
