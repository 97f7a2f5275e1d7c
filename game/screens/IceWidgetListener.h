#pragma once

namespace Lumo {

// Told by the screen-change curtain when it covers the window and when it has gone.
class IceWidgetListener {
 public:
  virtual ~IceWidgetListener() = default;
  // The curtain is fully dark: swap the screens underneath now.
  virtual void OnCurtainClosed() {}
  // The curtain has cleared again.
  virtual void OnCurtainOpened() {}
};

}  // namespace Lumo
