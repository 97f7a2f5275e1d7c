#pragma once

#include "engine/widgets/ButtonWidget.h"

namespace Lumo {

// A text link: its own colours, an optional shadow, underlines, optional word wrapping and
// an opacity that fades from a value toward a target.
class HyperlinkWidget : public ButtonWidget {
 public:
  HyperlinkWidget(int id, ButtonListener* listener);

  // Sets the fade: the opacity (0..255) moves from the value toward the target by the
  // step on every tick.
  void StartFade(float value, float target, float step);

  void Tick() override;
  int QuietUpdates() const override;
  void Paint(Graphics& graphics) override;
  void OnPointerEnter() override;
  void OnPointerLeave() override;

  RgbaColor colour{255, 255, 255, 255};
  RgbaColor hoverColour{255, 255, 255, 255};
  RgbaColor shadowColour;
  // The shadow is drawn only when both offsets are above 0.
  int shadowOffsetX = 0;
  int shadowOffsetY = 0;
  // Lines drawn under the text, and their distance from the text position.
  int underlineCount = 1;
  int underlineOffset = 3;
  // 0 left, 1 centred, 2 right.
  int alignment = 1;
  // The label is word-wrapped into the widget.
  bool wrapped = false;
  float fadeValue = 255.0f;
  float fadeTarget = 255.0f;
  float fadeStep = 0.0f;
};

}  // namespace Lumo
