#include "game/screens/OptionsDialog.h"

#include "engine/widgets/Checkbox.h"
#include "engine/widgets/Slider.h"
#include "game/app/GameContext.h"
#include "game/app/MessageKind.h"
#include "game/app/UserProfiles.h"
#include "game/screens/DialogOpening.h"

namespace Lumo {
namespace {

int Percent(double volume) { return static_cast<int>(volume * 100); }

}  // namespace

OptionsDialog::OptionsDialog(const std::string& path) : FlyWidget_t(path, 0, true) {
  GameContext& game = GameContext::Current();
  UIDescription_t& description = *GetUIDescription();
  music_ = dynamic_cast<Slider*>(description.FindControl("MusicVolume"));
  effects_ = dynamic_cast<Slider*>(description.FindControl("EffectVolume"));
  const UserProfile* player = UserProfiles::Get().CurrentUser();
  if (music_) music_->SetFraction(player ? player->musicVolume : game.MusicVolume());
  if (effects_) effects_->SetFraction(player ? player->effectsVolume : game.EffectsVolume());
  game.SetSoundGroupVolume(kEffectGroup, Percent(game.EffectsVolume()));
  game.SetSoundGroupVolume(kMusicGroup, Percent(game.MusicVolume()));

  hardware_ = dynamic_cast<Checkbox*>(description.FindControl("3DMode"));
  fullScreen_ = dynamic_cast<Checkbox*>(description.FindControl("FullScreen"));
  cursors_ = dynamic_cast<Checkbox*>(description.FindControl("CustomCursor"));
  if (hardware_) hardware_->SetTicked(game.HardwareRenderingActive(), false);
  if (fullScreen_) fullScreen_->SetTicked(!game.Windowed(), false);
  if (cursors_) cursors_->SetTicked(game.CustomCursorsEnabled(), false);
}

OptionsDialog* OptionsDialog::Open(DialogListener* listener) {
  return static_cast<OptionsDialog*>(OpenThroughApplication(std::make_unique<OptionsDialog>(kFile), listener));
}

void OptionsDialog::OnSliderMoved(int sliderId, double value) {
  GameContext& game = GameContext::Current();
  UserProfile* player = UserProfiles::Get().CurrentUser();
  if (sliderId == kMusicSliderId) {
    if (player) player->musicVolume = static_cast<float>(value);
    game.ChangeMusicVolume(value);
    game.SetSoundGroupVolume(kMusicGroup, Percent(game.MusicVolume()));
  } else if (sliderId == kEffectsSliderId) {
    if (player) player->effectsVolume = static_cast<float>(value);
    game.ChangeEffectsVolume(value);
    game.SetSoundGroupVolume(kEffectGroup, Percent(game.EffectsVolume()));
    // A click on the track plays the new level; a drag would rattle.
    if (effects_ && !effects_->dragging) game.PlayCue("MouseDown", true);
  }
}

void OptionsDialog::OnCheckboxToggled(int checkboxId, bool checked) {
  GameContext& game = GameContext::Current();
  game.PlayCue("MouseDown", true);
  if (checkboxId == kHardwareBoxId && checked) {
    if (!game.HardwareRenderingSupported()) {
      if (hardware_) hardware_->SetTicked(false, true);
      game.ShowMessageDialog(MessageKind::kHardwareNotSupported);
    } else if (!game.HardwareRenderingRecommended()) {
      game.ShowMessageDialog(MessageKind::kHardwareNotRecommended);
    }
  } else if (checkboxId == kFullScreenBoxId && !checked && game.WindowedModeUnavailable()) {
    game.ShowMessageDialog(MessageKind::kNoWindowedMode);
    if (fullScreen_) fullScreen_->SetTicked(true, true);
  } else if (checkboxId == kCursorBoxId) {
    game.SetCustomCursorsEnabled(checked);
  }
}

void OptionsDialog::OnButtonClicked(int buttonId) {
  GameContext& game = GameContext::Current();
  game.PlayCue("MouseDown", true);
  if (buttonId != kConfirmButtonId) return;
  game.ChangeScreenMode(!(fullScreen_ && fullScreen_->IsTicked()), hardware_ && hardware_->IsTicked());
  game.SetCustomCursorsEnabled(cursors_ && cursors_->IsTicked());
  answer = kConfirmButtonId;
  state = kFlyingOut;
  UserProfiles::Get().Save();
}

}  // namespace Lumo
