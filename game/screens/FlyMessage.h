#pragma once

#include <string>

#include "game/screens/FlyWidget.h"

namespace Lumo {

// A modal fly-in dialog that shows one text in its "Label" control and, after its display
// time on screen, flies away by itself with the answer 1000.
class FlyMessage : public FlyWidget_t {
 public:
  // Dialog id 555 unless the file's "ID" gives another; always modal.
  FlyMessage(const std::string& path, const std::wstring& text, const ScreenServices& services);

  void Tick() override;
  // At rest, the updates before the one that sends it away.
  int PlainUpdates() const override;

  // Updates spent resting.
  int shownCounter = 0;
  // Updates it rests before it leaves.
  int displayTime = 100;
};

}  // namespace Lumo
