#pragma once

#include <memory>

#include "engine/app/LumoAppBase.h"
#include "fx/EffectContext.h"

namespace Lumo::Testing {

// The application the effects load images through: a display that is never opened, the
// image library as its decoder, and software drawing unless a test asks for 3-D. Its
// context is installed for its lifetime, then the one before it again.
class FxTestApp : public LumoAppBase {
 public:
  FxTestApp();
  ~FxTestApp() override;
  bool HardwareRenderingActive() const override { return hardware; }
  std::unique_ptr<Platform::ScreenPresenter> MakeScreenPresenter() override;

  bool hardware = false;

 private:
  // The application's frame facts and image files. The resource table and the cues are
  // those of the context installed before it (a test's fake made before the application),
  // none without one.
  class Context : public EffectContext {
   public:
    explicit Context(FxTestApp& app) : app_(app) {}
    bool HardwareRenderingActive() const override { return app_.hardware; }
    IntPoint FrameSize() const override { return {app_.ScreenModeState().width, app_.ScreenModeState().height}; }
    std::unique_ptr<DDImage> LoadImageFile(const std::string& path) const override;
    int ResourceIdFromName(const std::string& name) const override { return Outer().ResourceIdFromName(name); }
    MemoryImage* ImageFromId(int id) const override { return Outer().ImageFromId(id); }
    Font* FontFromId(int id) const override { return Outer().FontFromId(id); }
    int PlayCue(const std::string& cue, bool waveName) override { return Outer().PlayCue(cue, waveName); }
    bool IsSoundPlaying(int id) const override { return Outer().IsSoundPlaying(id); }

    EffectContext* outer = nullptr;

   private:
    EffectContext& Outer() const { return outer ? *outer : noApplication_; }

    FxTestApp& app_;
    mutable EffectContext noApplication_;
  };

  Context context_{*this};
};

}  // namespace Lumo::Testing
