#include <array>

#include "engine/widgets/WidgetManager.h"
#include "game/app/DialogId.h"
#include "game/app/LocaleStrings.h"
#include "game/app/UserProfiles.h"
#include "game/main/GameApp.h"
#include "game/main/GameAppContext.h"
#include "game/play/BoardWidjet.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/IceWidget.h"
#include "game/screens/MessageDialog.h"
#include "game/screens/TipWidget.h"
#include "game/screens/UserNameDialog.h"

namespace Lumo {
namespace {

struct MessageKind {
  const char* messageKey;
  const char* captionKey;  // empty: no caption
  const char* uiFile;
};

constexpr std::array<MessageKind, 8> kMessageKinds{{
    {"SureExit", "Quit", "UI/messageboxOKC.txt"},
    {"EnterCorrectName", "Warning", "UI/messagebox.txt"},
    {"DeleteWarning", "", "UI/messageboxOKC.txt"},
    {"ResetHighScores", "", "UI/messageboxOKC.txt"},
    {"Error1", "NotSupported", "UI/messagebox.txt"},
    {"Error2", "NotRecommended", "UI/messagebox.txt"},
    {"Error3", "NoWindowedMode", "UI/messagebox.txt"},
    {"NoMorePlayersAvalible", "Warning", "UI/messagebox.txt"},
}};

constexpr int kTipKeepYoungUpdates = 500;

std::wstring LookupOrEmpty(const LocaleStrings& strings, const char* key) {
  return *key ? strings.Lookup(key) : std::wstring();
}

}  // namespace

void GameApp::SwitchScreen(int transition) {
  // Every screen but the title and the main menu is the rest of the loading's.
  WaitForTheRest();
  BaseDialogWidget* shown = newScreen_;
  BaseDialogWidget* hidden = oldScreen_;
  bool withCurtain = true;
  if (transition == kBackTransition) {
    shown = oldScreen_;
    hidden = newScreen_;
  } else if (const std::optional<ScreenTransition> found = FindScreenTransition(transition)) {
    shown = Screen(found->newScreen);
    hidden = Screen(found->oldScreen);
    withCurtain = found->withCurtain;
    // A transition to a screen that is not there does nothing, not even its parameters.
    if (shown && found->parameterScreen) {
      if (BaseDialogWidget* written = Screen(*found->parameterScreen)) {
        written->screenParameters[0] = found->firstParameter;
        if (found->clearsSecondParameter) written->screenParameters[1] = 0;
      }
    }
  }
  if (!shown) return;
  newScreen_ = shown;
  oldScreen_ = hidden;

  shown->OnTransitionStart(0);
  shown->SetShown(false);
  shown->SetBounds(0, 0, ScreenModeState().width, ScreenModeState().height);
  if (withCurtain && curtain_) {
    curtain_->SetShown(true);
    widgetManager->AttachChild(curtain_.get());
    curtain_->Start();
  } else {
    OnCurtainClosed();
    OnCurtainOpened();
  }
  if (hidden && hidden != shown) {
    hidden->SetShown(false);
    hidden->OnScreenHidden();
    if (widgetManager->IsChild(hidden)) widgetManager->DetachChild(hidden);
  }
}

void GameApp::SetCurtain(std::unique_ptr<IceWidget> curtain) { curtain_ = std::move(curtain); }

void GameApp::OnCurtainClosed() {
  if (!newScreen_) return;
  newScreen_->SetShown(true);
  if (!widgetManager->IsChild(newScreen_)) widgetManager->AttachChild(newScreen_);
  if (curtain_ && widgetManager->IsChild(curtain_.get())) widgetManager->RaiseChild(curtain_.get());
  newScreen_->OnScreenShown();
  // A failure to save met before any screen could show it.
  saveFailures_->TellPending();
}

bool GameApp::ShowSaveFailure(const std::wstring& text) {
  if (shuttingDown || !widgetManager || !newScreen_ || !widgetManager->IsChild(newScreen_)) return false;
  auto dialog = std::make_unique<MessageDialog>(kSaveFailureFile, strings_.Lookup("Warning"), text, *services_);
  dialog->id = DialogId::kSaveFailure;
  dialog->zOrder = kNoticeZOrder;
  // Answered, it goes: the application closes the dialogs it listens to.
  dialog->dialogListener = this;
  MessageDialog* shown = dialog.release();
  AttachDialog(shown);
  widgetManager->MoveFocusTo(shown);
  if (auto* board = dynamic_cast<BoardWidjet_t*>(newScreen_)) board->HoldForNotice(true);
  return true;
}

void GameApp::OnCurtainOpened() {
  if (curtain_) {
    curtain_->SetShown(false);
    if (widgetManager->IsChild(curtain_.get())) widgetManager->DetachChild(curtain_.get());
  }
  // A notice up in front keeps the keys until it is answered; the screen has them then.
  if (newScreen_ && !FindDialog(DialogId::kSaveFailure)) widgetManager->MoveFocusTo(newScreen_);
}

bool GameApp::ShowMessageDialog(int kind) {
  if (kind < 1 || kind > static_cast<int>(kMessageKinds.size())) return false;
  const MessageKind& message = kMessageKinds[kind - 1];
  auto* dialog = new MessageDialog(message.uiFile, LookupOrEmpty(strings_, message.captionKey),
                                   LookupOrEmpty(strings_, message.messageKey), *services_);
  // The answer is read from the wait; nobody else is told.
  dialog->dialogListener = nullptr;
  const int dialogId = dialog->id;
  AttachDialog(dialog);
  widgetManager->MoveFocusTo(dialog);
  const int result = dialog->RunUntilAnswered(false);
  // Closed meanwhile by someone else: it is no longer ours to read.
  if (FindDialog(dialogId) != dialog) return false;
  const bool confirmed = result != Dialog::kUnanswered && dialog->answer == 1;
  CloseDialog(dialogId);
  return confirmed;
}

void GameApp::OpenUserNameDialog(DialogListener* listener, int purpose) {
  // The main menu asks for it as soon as it shows, without a player: built here while the
  // rest's thread builds screens, it would share their pictures and fonts. It opens once the
  // rest has loaded (WaitForTheRest).
  if (LoadingTheRest()) {
    pendingNameDialog_ = NameDialogRequest{listener, purpose};
    return;
  }
  userNameDialog_.Open(*services_, listener, purpose);
}

UserNameDialog* GameApp::OpenedUserNameDialog() const { return userNameDialog_.Opened(*context_); }

void GameApp::OnDialogButtonClicked(int dialogId, int /*buttonId*/) {
  CloseDialog(dialogId);
  if (dialogId != DialogId::kSaveFailure) return;
  if (auto* board = dynamic_cast<BoardWidjet_t*>(Screen(kPlayScreen))) board->HoldForNotice(false);
  if (!widgetManager->FocusWidget() && newScreen_) widgetManager->MoveFocusTo(newScreen_);
}

void GameApp::CloseTipDialog(bool keepYoung) {
  auto* tip = dynamic_cast<TipWidget*>(FindDialog(TipWidget::kTipDialogId));
  if (!tip) return;
  if (keepYoung && tip->age <= kTipKeepYoungUpdates) return;
  if (ModeProgress* progress = profiles_.CurrentProgress();
      progress && tip->tipNumber >= 0 && tip->tipNumber < ModeProgress::kTipCount) {
    progress->tipShown[tip->tipNumber] = true;
  }
  CloseDialog(TipWidget::kTipDialogId);
}

}  // namespace Lumo
