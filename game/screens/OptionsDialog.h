#pragma once

#include <string>

#include "game/screens/FlyWidget.h"

namespace Lumo {

class Checkbox;
class Slider;

// The fly-in dialog of the sound volumes, 3-D rendering, full screen and the custom cursors
// ("ui/options.txt"). The sliders act at once on what plays and on the current player's
// profile in memory; the confirm button (1) applies the display choices, saves the
// profiles and sends the dialog out. No other button closes it.
class OptionsDialog : public FlyWidget_t {
 public:
  static constexpr int kMusicSliderId = 1;
  static constexpr int kEffectsSliderId = 2;
  static constexpr int kHardwareBoxId = 1;
  static constexpr int kFullScreenBoxId = 2;
  static constexpr int kCursorBoxId = 3;
  static constexpr int kConfirmButtonId = 1;
  // The sound library's groups.
  static constexpr int kEffectGroup = 1;
  static constexpr int kMusicGroup = 3;

  static constexpr const char* kFile = "ui/options.txt";

  OptionsDialog(const std::string& path, const ScreenServices& services);
  // The dialog of "ui/options.txt", answering to the listener (which closes it); null
  // without an application.
  static OptionsDialog* Open(const ScreenServices& services, DialogListener* listener);

  void OnSliderMoved(int sliderId, double value) override;
  void OnCheckboxToggled(int checkboxId, bool checked) override;
  void OnButtonClicked(int buttonId) override;

  Slider* MusicSlider() const { return music_; }
  Slider* EffectsSlider() const { return effects_; }
  Checkbox* HardwareBox() const { return hardware_; }
  Checkbox* FullScreenBox() const { return fullScreen_; }
  Checkbox* CursorBox() const { return cursors_; }

 private:
  Slider* music_ = nullptr;
  Slider* effects_ = nullptr;
  Checkbox* hardware_ = nullptr;
  Checkbox* fullScreen_ = nullptr;
  Checkbox* cursors_ = nullptr;
};

}  // namespace Lumo
