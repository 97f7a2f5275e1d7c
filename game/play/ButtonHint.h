#pragma once

#include "engine/widgets/ButtonWidget.h"

namespace Lumo {

// The hint button: a click uses the hint and disables the button until it has recharged.
// While recharging its face fills from left to right, the normal face over the part already
// charged and the disabled face over the rest.
class ButtonHint : public ButtonWidget {
 public:
  ButtonHint(int buttonId, ButtonListener* listener);

  // Takes over the look of the UI file's "Hint" control: bounds, the four face rectangles
  // and images, the hand cursor, the label colours, font and label. The images stay the
  // control's, which must outlive this button.
  void CopyLookFrom(const ButtonWidget& control);

  // Counts the recharge down while counting is on and the button is disabled; at 0 the
  // listener hears OnButtonTimeout and the button is enabled again.
  void Tick() override;
  // Recharging, the face holds until the charged part grows by a pixel or the count runs out.
  int QuietUpdates() const override;
  // Recharging, the updates before the one that tells the listener.
  int PlainUpdates() const override;
  void Paint(Graphics& graphics) override;
  // A click on the enabled button starts the recharge, then reaches the listener as usual.
  void OnClickUp(int px, int py, int clickCode) override;
  // Charged at once.
  void Reset();

  // The x where the normal face gives way to the disabled face while recharging.
  int ChargedWidth() const { return ChargedWidthAt(countdown); }

  bool countingOn = true;
  int countdown = 6000;
  int rechargeLength = 6000;

 private:
  // A release over the button while the application has the focus: a click.
  bool ReleaseIsClick() const;
  int ChargedWidthAt(int remaining) const;
  void PaintRechargingFace(Graphics& graphics);
};

}  // namespace Lumo
