#include "game/screens/MainScreen.h"

#include "engine/base/FileFacts.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "game/app/GameContext.h"
#include "game/app/MessageKind.h"
#include "game/app/UserProfiles.h"
#include "game/screens/ButtonLayout.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UserNameDialog.h"
#include "platform/KeyCodes.h"

namespace Lumo {
namespace {

constexpr int kHelpButtonId = 3;

}  // namespace

bool PartnerLogosExist() { return PathExists("fsdata\\logo_a.png") && PathExists("fsdata\\logo_na.png"); }

MainScreen::MainScreen() : BaseDialogWidget(DialogId::kScreen, false) {
  description_ = std::make_unique<UIDescription_t>(PartnerLogosExist() ? "ui/main2.txt" : "ui/main.txt", this);
  flagAdjust.add |= kFlagTick | kFlagInvalidate;
  nameLabel_ = dynamic_cast<HyperlinkWidget*>(description_->FindControl("NameLbl"));

  const IntPoint* corner = description_->FindPoint("ButtonsXY");
  const IntPoint* size = description_->FindPoint("ButtonsWH");
  ButtonLayout_t layout(
      IntRect(corner ? corner->x : 0, corner ? corner->y : 0, size ? size->x : 0, size ? size->y : 0));
  for (const char* name : {"Game_Adventure", "Game_Simple", "Scores", "Help", "Options", "Exit"}) {
    layout.Add(description_->FindControl(name));
  }
  layout.Arrange(true, true, true, true);
}

MainScreen::~MainScreen() = default;

void MainScreen::Tick() {
  BaseDialogWidget::Tick();
  if (!GameContext::Current().FractionalUpdatesOn()) TickFraction(1.0f);
}

void MainScreen::TickFraction(float /*fraction*/) {
  UserProfiles& profiles = UserProfiles::Get();
  if (nameLabel_) {
    const UserProfile* player = profiles.CurrentUser();
    const std::wstring name = player ? player->name : std::wstring();
    if (nameLabel_->label != name) {
      nameLabel_->label = name;
      nameLabel_->Invalidate();
    }
  }
  GameContext* game = GameContext::Installed();
  if (playerCheck_ && game && profiles.UserCount() == 0 && !game->FindDialog(kMessageBoxDialogId)) {
    playerCheck_ = false;
    game->OpenUserNameDialog(this, 0);
  }
}

void MainScreen::Paint(Graphics& graphics) {
  graphics.SetPaintColor(RgbaColor(0, 0, 0, 255));
  graphics.PaintBox(0, 0, width, height);
  description_->PaintImages(graphics, 0);
  description_->PaintImages(graphics, 1);
}

void MainScreen::OnKeyReleased(int keyCode) {
  if (keyCode == Platform::kVkEscape) {
    OnButtonClicked(kExitButtonId);
  } else if (keyCode == Platform::kVkF1) {
    OnButtonClicked(kHelpButtonId);
  }
}

void MainScreen::OnButtonClicked(int buttonId) {
  GameContext& game = GameContext::Current();
  game.PlayCue("MouseDown", true);
  if (buttonId != kExitButtonId) return;
  if (game.ShowMessageDialog(MessageKind::kSureExit)) game.ShutDownApp();
}

void MainScreen::OnDialogButtonClicked(int dialogId, int buttonId) {
  if (Manager()) Manager()->MoveFocusTo(this);
  GameContext& game = GameContext::Current();
  if (dialogId == kUserNameDialogId && buttonId == 1) {
    if (const UserNameDialog* dialog = game.OpenedUserNameDialog(); dialog && !dialog->Name().empty()) {
      auto player = std::make_unique<UserProfile>();
      player->name = dialog->Name();
      player->effectsVolume = static_cast<float>(game.EffectsVolume());
      player->musicVolume = static_cast<float>(game.MusicVolume());
      UserProfiles::Get().AddUser(std::move(player));
    }
  }
  game.CloseDialog(dialogId);
}

}  // namespace Lumo
