/*
 * Fills its controls from the current player, the sound host and the display host, then carries
 * each change back to them. Slider moves reach the sound host and the profile in memory at once.
 * Of the boxes, only the cursor one is applied on toggling; the screen mode is read from the boxes
 * when the confirm button is clicked. That click also saves the profiles, which is when the slider
 * values are stored.
 */
#include "game/screens/OptionsDialog.h"

#include "engine/widgets/Checkbox.h"
#include "engine/widgets/Slider.h"
#include "fx/EffectHost.h"
#include "game/app/MessageKind.h"
#include "game/app/UserProfiles.h"
#include "game/screens/DialogOpening.h"
#include "game/screens/DisplaySettingsHost.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SoundHost.h"

namespace Lumo {
namespace {

// Turns a fraction into whole percent by cutting off the rest: 0.755 gives 75.
int Percent(double volume) { return static_cast<int>(volume * 100); }

}  // namespace

OptionsDialog::OptionsDialog(const std::string& path, const ScreenServices& services)
    : FlyWidget_t(path, 0, true, services) {
  SoundHost& sound = services_.sound;
  UIDescription_t& description = *GetUIDescription();
  // The cast gives null when the control is missing or of another kind, so each use of these
  // pointers is guarded.
  music_ = dynamic_cast<Slider*>(description.FindControl("MusicVolume"));
  effects_ = dynamic_cast<Slider*>(description.FindControl("EffectVolume"));
  const UserProfile* player = services_.profiles.CurrentUser();
  // The player's own volume has precedence; the sound host's stands in when there is no current
  // player.
  if (music_) music_->SetFraction(player ? player->musicVolume : sound.MusicVolume());
  if (effects_) effects_->SetFraction(player ? player->effectsVolume : sound.EffectsVolume());
  sound.SetSoundGroupVolume(kEffectGroup, Percent(sound.EffectsVolume()));
  sound.SetSoundGroupVolume(kMusicGroup, Percent(sound.MusicVolume()));

  hardware_ = dynamic_cast<Checkbox*>(description.FindControl("3DMode"));
  fullScreen_ = dynamic_cast<Checkbox*>(description.FindControl("FullScreen"));
  cursors_ = dynamic_cast<Checkbox*>(description.FindControl("CustomCursor"));
  const DisplaySettingsHost& display = services_.display;
  if (hardware_) hardware_->SetTicked(services_.effects.HardwareRenderingActive(), false);
  if (fullScreen_) fullScreen_->SetTicked(!display.Windowed(), false);
  if (cursors_) cursors_->SetTicked(display.CustomCursorsEnabled(), false);
}

OptionsDialog* OptionsDialog::Open(const ScreenServices& services, DialogListener* listener) {
  return static_cast<OptionsDialog*>(
      OpenThroughApplication(services.ui, std::make_unique<OptionsDialog>(kFile, services), listener));
}

// Without a current player the change still sounds but is kept in no profile.
void OptionsDialog::OnSliderMoved(int sliderId, double value) {
  SoundHost& sound = services_.sound;
  UserProfile* player = services_.profiles.CurrentUser();
  if (sliderId == kMusicSliderId) {
    if (player) player->musicVolume = static_cast<float>(value);
    sound.ChangeMusicVolume(value);
    // The group volume is read back from the host, so it must follow the change above.
    sound.SetSoundGroupVolume(kMusicGroup, Percent(sound.MusicVolume()));
  } else if (sliderId == kEffectsSliderId) {
    if (player) player->effectsVolume = static_cast<float>(value);
    sound.ChangeEffectsVolume(value);
    sound.SetSoundGroupVolume(kEffectGroup, Percent(sound.EffectsVolume()));
    // A click on the track plays the new level; a drag would rattle.
    if (effects_ && !effects_->dragging) services_.effects.PlayCue("MouseDown", true);
  }
}

void OptionsDialog::OnCheckboxToggled(int checkboxId, bool checked) {
  DisplaySettingsHost& display = services_.display;
  ScreenFlow& flow = services_.flow;
  services_.effects.PlayCue("MouseDown", true);
  // Unsupported hardware takes the tick back; hardware that is merely not recommended brings a
  // message and leaves the tick. Unticking this box, or ticking full screen, matches no branch and
  // waits for the confirm button.
  if (checkboxId == kHardwareBoxId && checked) {
    if (!display.HardwareRenderingSupported()) {
      if (hardware_) hardware_->SetTicked(false, true);
      flow.ShowMessageDialog(MessageKind::kHardwareNotSupported);
    } else if (!display.HardwareRenderingRecommended()) {
      flow.ShowMessageDialog(MessageKind::kHardwareNotRecommended);
    }
  } else if (checkboxId == kFullScreenBoxId && !checked && display.WindowedModeUnavailable()) {
    flow.ShowMessageDialog(MessageKind::kNoWindowedMode);
    // The refused choice is undone on the box itself, because the confirm button reads the box and
    // not this event.
    if (fullScreen_) fullScreen_->SetTicked(true, true);
  } else if (checkboxId == kCursorBoxId) {
    display.SetCustomCursorsEnabled(checked);
  }
}

void OptionsDialog::OnButtonClicked(int buttonId) {
  DisplaySettingsHost& display = services_.display;
  services_.effects.PlayCue("MouseDown", true);
  // Other buttons get the click sound and nothing more.
  if (buttonId != kConfirmButtonId) return;
  // The first argument means windowed, hence the negation. A missing box counts as unticked:
  // without a full-screen box the game goes windowed, without a hardware box it runs without
  // hardware rendering.
  display.ChangeScreenMode(!(fullScreen_ && fullScreen_->IsTicked()), hardware_ && hardware_->IsTicked());
  display.SetCustomCursorsEnabled(cursors_ && cursors_->IsTicked());
  answer = kConfirmButtonId;
  state = kFlyingOut;
  // Writes out the volumes that OnSliderMoved left in the current player's profile.
  services_.profiles.Save();
}

}  // namespace Lumo
