#include "FxTestApp.h"

#include "platform/ScreenPresenter.h"

namespace Lumo::Testing {

std::unique_ptr<Platform::ScreenPresenter> FxTestApp::MakeScreenPresenter() {
  return std::make_unique<Platform::HeadlessPresenter>();
}

}  // namespace Lumo::Testing
