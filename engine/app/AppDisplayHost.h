#pragma once

#include <string>

#include "engine/app/FrameTiming.h"
#include "engine/app/RegistryAccess.h"
#include "engine/app/RegistryTest3DSettings.h"
#include "engine/app/ScreenMode.h"
#include "engine/base/DemoSync.h"
#include "engine/graphics/DisplayHost.h"
#include "engine/graphics/ImageRegistry.h"

namespace Lumo {

// The application's side of its display: the frame's size, depth and full-screen choices
// come from its screen mode, the vertical-blank pacing from its frame timing, the hardware
// tester keeps its results under the settings' "Test3D" key and passes its outcome through
// the application's demo, and the display's own images join the application's images.
class AppDisplayHost : public DisplayHost {
 public:
  // All of them are the application's and outlive this object.
  AppDisplayHost(ScreenMode& screen, FrameTiming& timing, RegistryAccess& registry, const std::string& registryKey,
                 DemoSync& demo, ImageRegistry& images)
      : screen_(screen), timing_(timing), hardwareTestSettings_(registry, registryKey), demo_(demo), images_(images) {}

  int FrameWidth() const override { return screen_.width; }
  int FrameHeight() const override { return screen_.height; }
  int FullScreenColourDepth() const override { return screen_.fullScreenBitDepth; }
  void MarkVSyncBroken() override { timing_.vsyncBroken = true; }
  bool WaitForVSync() const override { return timing_.waitForVSync; }
  bool SoftVSync() const override { return timing_.softVSync; }
  bool NativePopupShown() const override { return screen_.nativePopupShown; }
  bool PageFlip() const override { return screen_.pageFlip; }
  bool AskAbout3D() const override { return screen_.askAboutHardware; }
  bool ThreeDChoiceMade() const override { return screen_.hardwareChoiceMade; }
  void OnHardwareTestRun() override {}
  Test3DSettings* HardwareTestSettings() override { return &hardwareTestSettings_; }
  int MinimumVideoMemory() const override { return screen_.minimumVideoMemory; }
  int RecommendedVideoMemory() const override { return screen_.recommendedVideoMemory; }
  DemoSync* DemoChannel() override { return &demo_; }
  ImageRegistry* DisplayImagesRegistry() override { return &images_; }

 private:
  ScreenMode& screen_;
  FrameTiming& timing_;
  RegistryTest3DSettings hardwareTestSettings_;
  DemoSync& demo_;
  ImageRegistry& images_;
};

}  // namespace Lumo
