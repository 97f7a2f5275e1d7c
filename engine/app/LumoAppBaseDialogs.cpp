/*
 * Opens, finds and closes dialogs by id, with one open dialog to an id. Attaching registers a
 * dialog, puts it in the widget tree and, if modal, on the modal stack; closing undoes this. A
 * closed dialog is queued rather than deleted at once, and ProcessSafeDeletes frees it when the
 * message pump is no deeper than it was at queuing. Button events are passed on under the dialog's
 * id plus an offset for the button.
 */
#include "engine/app/LumoAppBase.h"
#include "engine/base/BusyDepth.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"

namespace Lumo {

std::unique_ptr<Dialog> LumoAppBase::MakeDialog(int id, bool modal, const std::wstring& header,
                                                const std::wstring& lines, const std::wstring& footer, int buttonMode) {
  return std::make_unique<Dialog>(nullptr, nullptr, id, modal, header, lines, footer, buttonMode);
}

Dialog* LumoAppBase::ShowDialog(int id, bool modal, const std::wstring& header, const std::wstring& lines,
                                const std::wstring& footer, int buttonMode) {
  CloseDialog(id);
  // Ownership leaves the unique_ptr here; safeDeletes_ takes it up again when the dialog is closed
  // with deleteWidget.
  Dialog* dialog = MakeDialog(id, modal, header, lines, footer, buttonMode).release();
  AttachDialog(id, dialog);
  return dialog;
}

Dialog* LumoAppBase::FindDialog(int id) { return dialogs_.Find(id); }

void LumoAppBase::AttachDialog(Dialog* dialog) { AttachDialog(dialog->id, dialog); }

void LumoAppBase::AttachDialog(int id, Dialog* dialog) {
  // Attaching the open dialog again under its id must not close (and delete) it first.
  if (FindDialog(id) == dialog) return;
  CloseDialog(id);
  // A width of zero means not yet placed: on an 800 by 600 screen it gets width 400 at x 200, y
  // 120.
  if (dialog->width == 0) {
    const int dialogWidth = screen_.width / 2;
    dialog->SetBounds((screen_.width - dialogWidth) / 2, screen_.height / 5, dialogWidth,
                      dialog->NeededHeight(dialogWidth));
  }
  dialogs_.Add(id, dialog);
  widgetManager->AttachChild(dialog);
  if (dialog->IsModalDialog()) {
    widgetManager->PushModal(dialog);
    OnModalDialogOpened();
  }
}

bool LumoAppBase::CloseDialog(Dialog* dialog) { return CloseDialog(dialog->id, true, true); }

void LumoAppBase::CloseDialog(int id) { CloseDialog(id, true, true); }

bool LumoAppBase::CloseDialog(int id, bool removeWidget, bool deleteWidget) {
  // Released first, so a second close of the same id, from OnModalDialogClosed say, finds nothing
  // and returns false.
  Dialog* dialog = dialogs_.Release(id);
  if (!dialog) return false;
  if (dialog->result == Dialog::kUnanswered) dialog->result = 0;
  // A widget about to be deleted must leave the tree even if removeWidget is false.
  if (removeWidget || deleteWidget) widgetManager->DetachChild(dialog);
  if (dialog->IsModalDialog()) {
    OnModalDialogClosed();
    widgetManager->PopModal(dialog);
  }
  if (deleteWidget) DeferWidgetDeletion(dialog);
  return true;
}

int LumoAppBase::OpenDialogCount() { return dialogs_.Count(); }

void LumoAppBase::OnDialogButtonPressed(int dialogId, int buttonId) {
  if (buttonId == Dialog::kFirstButtonId) OnButtonPressed(dialogId + kFirstButtonIdOffset);
  if (buttonId == Dialog::kSecondButtonId) OnButtonPressed(dialogId + kSecondButtonIdOffset);
}

void LumoAppBase::OnDialogButtonClicked(int dialogId, int buttonId) {
  if (buttonId == Dialog::kFirstButtonId) OnButtonClicked(dialogId + kFirstButtonIdOffset);
  if (buttonId == Dialog::kSecondButtonId) OnButtonClicked(dialogId + kSecondButtonIdOffset);
}

void LumoAppBase::DeferWidgetDeletion(Widget* widget) { safeDeletes_.emplace_back(timing_.pumpDepth, widget); }

void LumoAppBase::ProcessSafeDeletes() {
  AdjustBusyDepth(false);
  // Taken out first: a widget's destructor may queue further deletions.
  std::vector<std::unique_ptr<Widget>> due;
  for (auto record = safeDeletes_.begin(); record != safeDeletes_.end();) {
    // Queued at depth 2, a widget outlives a nested pump at depth 3, since the code that queued it
    // may still be running, and goes at depth 2 or less.
    if (record->first >= timing_.pumpDepth) {
      due.push_back(std::move(record->second));
      record = safeDeletes_.erase(record);
    } else {
      ++record;
    }
  }
  due.clear();
  AdjustBusyDepth(true);
}

}  // namespace Lumo
