#pragma once

#include "engine/graphics/Graphics.h"

namespace Lumo {

// Restores a context's saved state when drawing is left by an exception. On the normal path
// the caller releases the guard and restores the state itself.
class GraphicsStateGuard {
 public:
  explicit GraphicsStateGuard(Graphics& graphics) : graphics_(&graphics) {}
  ~GraphicsStateGuard() {
    if (graphics_) graphics_->RestoreState();
  }
  GraphicsStateGuard(const GraphicsStateGuard&) = delete;
  GraphicsStateGuard& operator=(const GraphicsStateGuard&) = delete;

  void Release() { graphics_ = nullptr; }

 private:
  Graphics* graphics_;
};

}  // namespace Lumo
