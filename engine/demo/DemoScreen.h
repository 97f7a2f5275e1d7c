#pragma once

#include <memory>

#include "engine/graphics/DDImage.h"
#include "engine/graphics/ImageHandle.h"
#include "engine/graphics/IntRect.h"
#include "engine/resources/SysFont.h"
#include "engine/widgets/ButtonListener.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/Checkbox.h"
#include "engine/widgets/CheckboxListener.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/SliderListener.h"
#include "engine/widgets/Widget.h"

namespace Lumo {

class ImageRegistry;
class NativeDisplay;

// The engine's demo screen: a moving background drawn through Graphics (stretched, rotated,
// alpha and additive sprites, lines) under a panel of the toolkit's controls. The button
// switches the signal panel between blue and orange; the slider turns the spinning sprite's
// speed; the checkbox stops the background.
class DemoScreen : public Widget, public ButtonListener, public CheckboxListener, public SliderListener {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;
  static constexpr int kSwitchButtonId = 1;
  static constexpr int kFreezeCheckboxId = 2;
  static constexpr int kSpeedSliderId = 3;
  // The button, and the panel whose colour it switches.
  static constexpr IntRect kSwitchButtonRect{64, 600, 200, 40};
  static constexpr IntRect kSignalPanel{64, 660, 200, 60};
  static constexpr uint32_t kSignalOff = 0xFF2050C0;
  static constexpr uint32_t kSignalOn = 0xFFF08020;
  // Where the emblem picture from the demo's data is drawn.
  static constexpr int kEmblemX = 860;
  static constexpr int kEmblemY = 24;

  // Its pictures join the program's images (not owned).
  DemoScreen(NativeDisplay& display, ImageRegistry& images);
  ~DemoScreen() override;

  void Tick() override;
  void Paint(Graphics& graphics) override;

  void OnButtonClicked(int id) override;
  void OnCheckboxToggled(int id, bool checked) override;
  void OnSliderMoved(int id, double value) override;

  bool SignalOn() const { return signalOn_; }
  // The picture to show in the top right corner (none: nothing is drawn there).
  void ShowEmblem(const ImageHandle& emblem);

 private:
  void PaintBackground(Graphics& graphics);

  SysFont font_;
  SysFont titleFont_;
  std::unique_ptr<DDImage> glow_;  // a soft round sprite with partial alpha
  std::unique_ptr<DDImage> tile_;  // an opaque patterned square
  std::unique_ptr<DDImage> track_;
  std::unique_ptr<DDImage> thumb_;
  ImageHandle emblem_;
  std::unique_ptr<ButtonWidget> switchButton_;
  std::unique_ptr<Checkbox> freezeBox_;
  std::unique_ptr<Slider> speedSlider_;
  std::unique_ptr<ListWidget> list_;
  std::unique_ptr<EditWidget> edit_;
  int frame_ = 0;
  double speed_ = 0.5;
  bool frozen_ = false;
  bool signalOn_ = false;
};

}  // namespace Lumo
