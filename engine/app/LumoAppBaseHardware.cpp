// What the application makes of the hardware tester: its verdicts, and the stored choice
// that new results make void.
#include "engine/app/LumoAppBase.h"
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

void LumoAppBase::ForgetChoiceAfterNewHardwareTest() {
  const D3DTester* tester = display_ ? display_->Tester() : nullptr;
  if (tester && tester->NewResults()) DeleteRegistryValue(L"Is3D");
}

}  // namespace Lumo
