/*
 * Brings up the display as soon as the application is constructed, presents through a headless
 * presenter, and passes the effects' image loading to the application's own loader.
 */
#include "FxTestApp.h"

#include "engine/graphics/DDImage.h"
#include "platform/headless/HeadlessPresenter.h"

namespace Lumo::Testing {

FxTestApp::FxTestApp() { EnsureDisplay(); }

std::unique_ptr<Platform::ScreenPresenter> FxTestApp::MakeScreenPresenter() {
  return std::make_unique<Platform::HeadlessPresenter>();
}

std::unique_ptr<DDImage> FxTestApp::AppEffects::LoadImageFile(const std::string& path) const {
  return app_.LoadImageFile(path, true);
}

}  // namespace Lumo::Testing
