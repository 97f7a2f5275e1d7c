#pragma once

#include <memory>

#include "engine/app/LumoAppBase.h"
#include "fx/EffectHost.h"

namespace Lumo::Testing {

// The application the effects load images through: a display that is never opened, the
// image library as its decoder, and software drawing unless a test asks for 3-D.
class FxTestApp : public LumoAppBase {
 public:
  FxTestApp();
  bool HardwareRenderingActive() const override { return hardware; }
  std::unique_ptr<Platform::ScreenPresenter> MakeScreenPresenter() override;

  // The effects' host over this application: its frame facts and image files; no resource
  // table and no cue.
  EffectHost& Effects() { return effects_; }

  bool hardware = false;
  // The images manager the effects' sprites load their pictures through; null for none.
  ImagesManager* spriteImages = nullptr;

 private:
  class AppEffects : public EffectHost {
   public:
    explicit AppEffects(FxTestApp& app) : app_(app) {}
    bool HardwareRenderingActive() const override { return app_.hardware; }
    IntPoint FrameSize() const override { return {app_.ScreenModeState().width, app_.ScreenModeState().height}; }
    std::unique_ptr<DDImage> LoadImageFile(const std::string& path) const override;
    ImagesManager* SpriteImages() const override { return app_.spriteImages; }

   private:
    FxTestApp& app_;
  };

  AppEffects effects_{*this};
};

}  // namespace Lumo::Testing
