// What the application makes of the hardware tester and the 3-D renderer: its verdicts, and
// the settings they keep their results in.
#include "engine/app/LumoAppBase.h"
#include "engine/app/RegistryTest3DSettings.h"
#include "engine/graphics/DDInterface.h"

namespace Lumo {

bool LumoAppBase::HardwareRenderingSupported() const {
  const D3DTester* tester = display_ ? display_->Tester() : nullptr;
  return tester && tester->FailureReason().empty();
}

bool LumoAppBase::HardwareRenderingRecommended() const {
  const D3DTester* tester = display_ ? display_->Tester() : nullptr;
  return tester && tester->FailureReason().empty() && tester->Warning().empty();
}

Test3DSettings* LumoAppBase::HardwareTestSettings() {
  if (!test3DSettings_) test3DSettings_ = std::make_unique<RegistryTest3DSettings>(registry_, registryKey);
  return test3DSettings_.get();
}

void LumoAppBase::ForgetChoiceAfterNewHardwareTest() {
  const D3DTester* tester = display_ ? display_->Tester() : nullptr;
  if (tester && tester->NewResults()) DeleteRegistryValue(L"Is3D");
}

}  // namespace Lumo
