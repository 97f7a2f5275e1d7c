/*
 * Moves a value toward a target once per Tick and writes the result into the inherited label text.
 * The setters only store numbers, so nothing shows until the next Tick. Value and target being
 * equal is the idle state, which both Tick and the update counts test.
 */
#include "game/screens/NumberLabelWidget.h"

#include <climits>

#include "engine/base/NumberText.h"
#include "game/screens/NumberLabelListener.h"

namespace Lumo {
namespace {

// Truncated toward zero; a value beyond the int range counts as its nearest bound.
int TruncatedToInt(float value) {
  // Written as a negated comparison so that a NaN also ends here instead of reaching the cast.
  if (!(value > static_cast<float>(INT_MIN))) return INT_MIN;
  // INT_MAX rounds up to 2147483648 as a float, so whatever passes this test fits an int.
  if (!(value < static_cast<float>(INT_MAX))) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace

NumberLabelWidget::NumberLabelWidget(int labelId, ButtonListener* buttonListener)
    : HyperlinkWidget(labelId, buttonListener) {
  label.clear();
}

void NumberLabelWidget::SetValue(float newValue) { value_ = newValue; }

// Set while the value is still kUnset, a target is counted to from -100000000, so a count usually
// needs SetValue too.
void NumberLabelWidget::SetTarget(float newTarget) { target_ = newTarget; }

void NumberLabelWidget::SetStep(float newStep) { step_ = newStep; }

void NumberLabelWidget::SetListener(NumberLabelListener* newListener) { listener_ = newListener; }

void NumberLabelWidget::Tick() {
  HyperlinkWidget::Tick();
  if (value_ == target_) return;
  value_ += step_;
  // With step 15, 90 becomes 105 and is cut back to a target of 100. A step pointing away from the
  // target counts as reached at once, and a step of 0 never does.
  const bool reached = (step_ > 0.0f && value_ >= target_) || (step_ < 0.0f && value_ <= target_);
  // The exact target is stored so that the equality test above stops the next Tick.
  if (reached) value_ = target_;
  label = GroupThousands(TruncatedToInt(value_));
  Invalidate();
  // Told last, when value and text are final, so a new target set from inside the call stands.
  if (reached && listener_) listener_->OnTargetReached(this);
}

// Uses the same test as Tick; the two must agree, or a running count would be reported as idle.
int NumberLabelWidget::PlainUpdates() const { return value_ != target_ ? 0 : HyperlinkWidget::PlainUpdates(); }
int NumberLabelWidget::QuietUpdates() const { return value_ != target_ ? 0 : HyperlinkWidget::QuietUpdates(); }

}  // namespace Lumo
