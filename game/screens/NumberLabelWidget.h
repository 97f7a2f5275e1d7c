#pragma once

#include "engine/widgets/HyperlinkWidget.h"

namespace Lumo {

class NumberLabelListener;

// A link-style label that counts a number toward a target by a step per update and shows it
// with thousands separators ("1,234"; a negative number shows as nothing). It starts idle:
// value and target are equal, so a label keeps the text it is given until a target is set.
class NumberLabelWidget : public HyperlinkWidget {
 public:
  // The value at construction, meaning "not set".
  static constexpr float kUnset = -100000000.0f;

  NumberLabelWidget(int labelId, ButtonListener* buttonListener);

  // The value shown from the next update on, without counting.
  void SetValue(float newValue);
  // The number to count toward.
  void SetTarget(float newTarget);
  // The amount added per update; its sign gives the direction in which the target counts as
  // reached.
  void SetStep(float newStep);
  // May be null.
  void SetListener(NumberLabelListener* newListener);

  float Value() const { return value_; }
  float Target() const { return target_; }

  void Tick() override;
  // Counting, it tells its listener when it reaches the target.
  int PlainUpdates() const override;
  // Still only once the count has reached its target.
  int QuietUpdates() const override;

 private:
  NumberLabelListener* listener_ = nullptr;
  float value_ = kUnset;
  float target_ = kUnset;
  float step_ = 1.0f;
};

}  // namespace Lumo
