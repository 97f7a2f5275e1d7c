#pragma once

#include "engine/widgets/Widget.h"

namespace Lumo {

// What the viewer asks of its screen, whichever it shows: the updates it has had, so that
// a screenshot run can tell that its frame is the one asked for.
class ViewerScreen : public Widget {
 public:
  virtual int Updates() const = 0;
  bool TakesFocus() const override { return true; }
};

}  // namespace Lumo
