#pragma once

#include "engine/widgets/ButtonWidget.h"

namespace Lumo {

// An arrow button of a scrollbar: a grey bevelled face with a small arrow.
class ScrollbuttonWidget : public ButtonWidget {
 public:
  // Arrow kinds that fix the direction; 0 lets the id and the layout decide.
  enum : int {
    kArrowByLayout = 0,
    kArrowUp = 1,
    kArrowLeft = 3,
    kArrowHorizontal = 4,
  };

  ScrollbuttonWidget(int id, ButtonListener* listener);

  void Paint(Graphics& graphics) override;

  bool horizontal = false;
  int arrowKind = kArrowByLayout;
};

}  // namespace Lumo
