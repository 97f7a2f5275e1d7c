#include "game/screens/NewUserDialog.h"

#include "engine/widgets/ListWidget.h"
#include "engine/widgets/ScrollbarWidget.h"
#include "game/app/DialogId.h"
#include "game/app/LocaleStrings.h"
#include "game/app/MessageKind.h"
#include "game/app/ResourceIds.h"
#include "game/app/ResourceSlots.h"
#include "game/app/UserProfiles.h"
#include "game/screens/DialogOpening.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SoundHost.h"
#include "game/screens/UiHost.h"
#include "game/screens/UserNameDialog.h"

namespace Lumo {
namespace {

IntPoint NewUserPointOr(const UIDescription_t& description, const char* name) {
  const IntPoint* point = description.FindPoint(name);
  return point ? *point : IntPoint{};
}

}  // namespace

NewUserDialog::NewUserDialog(const std::string& path, const ScreenServices& services)
    : FlyWidget_t(path, 0, true, services) {
  UIDescription_t& description = *GetUIDescription();
  delete_ = description.FindControl("Delete");
  select_ = description.FindControl("Select");
  cancel_ = description.FindControl("Cancel");
  // Needs only the player count and the two buttons found above, so it can run before the list
  // exists.
  UpdateButtons();

  list_ = std::make_unique<ListWidget>(kListId, ResourceFontFromId(ResourceId::FONT_DEFAULT), this);
  // The scrollbar first: the list tells it its page length when it gets its bounds.
  scrollbar_ = std::make_unique<ScrollbarWidget>(1, list_.get());
  scrollbar_->SetHideWhenNoScroll(true);
  list_->scrollbar = scrollbar_.get();
  const IntPoint position = NewUserPointOr(description, "LBPos");
  const IntPoint size = NewUserPointOr(description, "LBSize");
  list_->SetBounds(position.x, position.y, size.x, size.y);
  list_->outline = false;
  const RgbaColor colours[] = {{255, 255, 255, 0}, {255, 0, 0, 255},  {90, 60, 40, 255},
                               {55, 36, 23, 255},  {90, 60, 40, 127}, {90, 60, 40, 255}};
  // The loop's count must match the number of colours above.
  for (int entry = 0; entry < 6; ++entry) list_->SetPaletteEntry(entry, colours[entry]);
  // The bar takes its place from the list's bounds, so those must be set first: a list at x 100
  // that is 200 wide puts the bar at x 300.
  scrollbar_->SetBoundsWithButtons(list_->x + list_->width, list_->y, kScrollbarWidth, list_->height);
  AttachChild(list_.get());
  AttachChild(scrollbar_.get());
  FillList();
}

// The list and its scrollbar are the dialog's own: they leave the tree before they go, and
// only the dialog frees them.
NewUserDialog::~NewUserDialog() {
  for (Widget* child : {static_cast<Widget*>(scrollbar_.get()), static_cast<Widget*>(list_.get())}) {
    if (IsChild(child)) DetachChild(child);
  }
}

NewUserDialog* NewUserDialog::Open(const ScreenServices& services, DialogListener* listener) {
  // The cast fits because the widget handed over is a NewUserDialog; a null result stays null
  // through it.
  return static_cast<NewUserDialog*>(
      OpenThroughApplication(services.ui, std::make_unique<NewUserDialog>(kFile, services), listener));
}

void NewUserDialog::FillList() {
  const UserProfiles& profiles = services_.profiles;
  list_->DeleteAllLines();
  list_->InsertLine(services_.strings.Lookup("CreateNewUser"), false);
  for (int index = 0; index < profiles.UserCount(); ++index) list_->InsertLine(profiles.UserAt(index)->name, false);
  list_->SelectLine(profiles.CurrentUser() ? profiles.CurrentUserIndex() + 1 : -1);
}

void NewUserDialog::UpdateButtons() {
  const bool players = services_.profiles.UserCount() > 0;
  for (Widget* button : {select_, delete_}) {
    if (button) button->SetInactive(!players);
  }
}

void NewUserDialog::OnListLineClicked(int listId, int line, int clicks) {
  if (listId != kListId) return;
  if (clicks >= 2) {
    list_->SelectLine(line);
    if (line != 0) OnButtonClicked(kSelectButtonId);
    return;
  }
  if (line != 0) {
    list_->SelectLine(line);
    return;
  }
  ScreenFlow& flow = services_.flow;
  if (services_.profiles.UserCount() >= kMostPlayers) {
    flow.ShowMessageDialog(MessageKind::kNoMorePlayers);
  } else {
    flow.OpenUserNameDialog(this, 0);
  }
}

void NewUserDialog::OnButtonClicked(int buttonId) {
  switch (buttonId) {
    case kDeleteButtonId:
      DeleteSelectedPlayer();
      break;
    case kSelectButtonId:
      SelectSelectedPlayer();
      // Runs whatever SelectSelectedPlayer did, so the dialog leaves even when no player line was
      // selected.
      state = kFlyingOut;
      break;
    case kCancelButtonId:
      state = kFlyingOut;
      break;
    default:
      break;
  }
}

void NewUserDialog::DeleteSelectedPlayer() {
  const int line = list_->selection;
  // Line 0 names no player: nothing to delete.
  if (list_->LineCount() <= 1 || line < 1) return;
  // The selection was read before this box, and nothing has changed yet: any answer but yes leaves
  // store and list as they were.
  if (!services_.flow.ShowMessageDialog(MessageKind::kDeleteWarning)) return;
  UserProfiles& profiles = services_.profiles;
  const int deleted = line - 1;
  // Taken before the removal, since the comparison below needs the index from the old order.
  const int current = profiles.CurrentUserIndex();
  profiles.DeleteUser(deleted);
  list_->DeleteLine(line);
  const bool playersLeft = list_->LineCount() > 1;
  list_->SelectLine(playersLeft ? 1 : -1);
  // The same player stays current, on his new index; when he was the one deleted, the
  // newly selected line's player takes over with his own record, so that the next save
  // does not write start values over it.
  if (current > deleted) {
    // The players behind the deleted one move up by one: with player 3 current and player 1
    // deleted, index 2 is now the same player. A current index below the deleted one needs no
    // change.
    profiles.SetCurrentUser(current - 1);
  } else if (current == deleted) {
    profiles.SetCurrentUser(playersLeft ? 0 : -1);
    if (playersLeft) profiles.LoadCurrentUser();
  }
  // Saved last, once the current index fits the shortened store again.
  profiles.Save();
  UpdateButtons();
}

void NewUserDialog::SelectSelectedPlayer() {
  const int line = list_->selection;
  if (line < 1) return;
  UserProfiles& profiles = services_.profiles;
  // The order matters: the index says whose record is loaded, and loading before the save keeps
  // start values from being written over that record.
  profiles.SetCurrentUser(line - 1);
  profiles.LoadCurrentUser();
  profiles.Save();
}

void NewUserDialog::AddPlayer(const std::wstring& name) {
  const SoundHost& sound = services_.sound;
  auto player = std::make_unique<UserProfile>();
  player->name = name;
  // A new player starts with the volumes in force now, not with a profile's defaults.
  player->effectsVolume = static_cast<float>(sound.EffectsVolume());
  player->musicVolume = static_cast<float>(sound.MusicVolume());
  // When the store refuses the player, the list must not gain a line, or lines and store indices
  // would no longer match.
  if (!services_.profiles.AddUser(std::move(player))) return;
  // The new line is selected, but the current player stays who he was until "Select" is used.
  list_->SelectLine(list_->InsertLine(name, false));
  UpdateButtons();
}

void NewUserDialog::OnDialogButtonClicked(int dialogId, int buttonId) {
  ScreenFlow& flow = services_.flow;
  if (dialogId == DialogId::kUserName && buttonId == 1) {
    const UserNameDialog* dialog = flow.OpenedUserNameDialog();
    // The name is copied while the dialog is still open, because it is used after the dialog has
    // been closed.
    const std::wstring name = dialog ? dialog->Name() : std::wstring();
    if (!name.empty() && services_.profiles.HasUser(name)) {
      // The answered dialog goes first: the new one has the same id.
      services_.ui.CloseDialog(dialogId);
      flow.ShowMessageDialog(MessageKind::kEnterCorrectName);
      flow.OpenUserNameDialog(this, 0);
      // Going on to the close below would hit the dialog just opened, which carries the same id.
      return;
    }
    // An empty name adds nobody; the dialog just closes.
    if (!name.empty()) AddPlayer(name);
  }
  services_.ui.CloseDialog(dialogId);
}

}  // namespace Lumo
