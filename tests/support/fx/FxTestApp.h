#pragma once

#include <memory>

#include "engine/app/LumoAppBase.h"

namespace Lumo::Testing {

// The application the effects load images through: a display that is never opened, the
// image library as its decoder, and software drawing unless a test asks for 3-D.
class FxTestApp : public LumoAppBase {
 public:
  FxTestApp() { EnsureDisplay(); }
  bool HardwareRenderingActive() const override { return hardware; }
  std::unique_ptr<Platform::ScreenPresenter> MakeScreenPresenter() override;

  bool hardware = false;
};

}  // namespace Lumo::Testing
