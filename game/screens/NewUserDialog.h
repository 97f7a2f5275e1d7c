#pragma once

#include <memory>
#include <string>

#include "game/screens/FlyWidget.h"

namespace Lumo {

class ListWidget;
class ScrollbarWidget;

// The fly-in dialog in which the player picks the current player, creates one or deletes
// one ("UI/ChangeUser.txt", id 12: while it is open the main menu's check for a first
// player waits). Line 0 of its list asks for a new player's name; line i is player i - 1.
// "Delete" (1) and "Select" (2) act on the selected player line, "Cancel" (3) flies out;
// at most six players exist.
class NewUserDialog : public FlyWidget_t {
 public:
  static constexpr int kListId = 0;
  static constexpr int kDeleteButtonId = 1;
  static constexpr int kSelectButtonId = 2;
  static constexpr int kCancelButtonId = 3;
  static constexpr int kMostPlayers = 6;
  static constexpr int kScrollbarWidth = 25;

  static constexpr const char* kFile = "UI/ChangeUser.txt";

  NewUserDialog(const std::string& path, const ScreenServices& services);
  // The dialog of "UI/ChangeUser.txt", answering to the listener (which closes it); null
  // without an application.
  static NewUserDialog* Open(const ScreenServices& services, DialogListener* listener);
  ~NewUserDialog() override;

  // Line 0 and the players' names in store order, the current player's line selected.
  void FillList();
  // "Select" and "Delete" only while a player exists.
  void UpdateButtons();

  void OnListLineClicked(int listId, int line, int clicks) override;
  void OnButtonClicked(int buttonId) override;
  void OnDialogButtonClicked(int dialogId, int buttonId) override;

  ListWidget* List() const { return list_.get(); }
  Widget* DeleteButton() const { return delete_; }
  Widget* SelectButton() const { return select_; }
  Widget* CancelButton() const { return cancel_; }

 private:
  void DeleteSelectedPlayer();
  void SelectSelectedPlayer();
  void AddPlayer(const std::wstring& name);

  std::unique_ptr<ListWidget> list_;
  std::unique_ptr<ScrollbarWidget> scrollbar_;
  Widget* delete_ = nullptr;
  Widget* select_ = nullptr;
  Widget* cancel_ = nullptr;
};

}  // namespace Lumo
